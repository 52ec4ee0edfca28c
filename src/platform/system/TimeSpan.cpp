/*
 * Converts between floating-point units and whole ticks, prints spans as text, and does arithmetic
 * that stops at the int64 limits. The From functions share FromUnits, which deals with NaN and
 * out-of-range input, and the binary operators share the saturating helpers, so no result wraps
 * around.
 */
#include "platform/system/TimeSpan.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace lancers {
namespace {

constexpr std::int64_t kMinTicks = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMaxTicks = std::numeric_limits<std::int64_t>::max();

// The range is tested on the double, before the cast, because casting a double that does not fit
// int64 is undefined. Example: 1.5 seconds is 1.5 * 10,000,000 = 15,000,000 ticks.
TimeSpan FromUnits(double units, std::int64_t ticksPerUnit) {
  if (std::isnan(units)) return TimeSpan();
  const double ticks = std::round(units * static_cast<double>(ticksPerUnit));
  // 2^63 itself is not an int64, so the upper test is >=.
  if (ticks >= 9223372036854775808.0) return TimeSpan::FromTicks(kMaxTicks);
  if (ticks <= -9223372036854775808.0) return TimeSpan::FromTicks(kMinTicks);
  return TimeSpan::FromTicks(static_cast<std::int64_t>(ticks));
}

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  // A sum overflows only when both operands have the same sign, so the sign of b alone tells which
  // end was passed.
  if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? kMaxTicks : kMinTicks;
  return sum;
}

std::int64_t SaturatingSubtract(std::int64_t a, std::int64_t b) {
  std::int64_t difference = 0;
  // Taking away a negative b can only run past the top, a positive b only past the bottom.
  if (__builtin_sub_overflow(a, b, &difference)) return b < 0 ? kMaxTicks : kMinTicks;
  return difference;
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
  return FromUnits(seconds, kTicksPerSecond);
}

TimeSpan TimeSpan::FromMinutes(double minutes) {
  return FromUnits(minutes, kTicksPerMinute);
}

TimeSpan TimeSpan::FromHours(double hours) {
  return FromUnits(hours, kTicksPerHour);
}

TimeSpan TimeSpan::FromDays(double days) {
  return FromUnits(days, kTicksPerDay);
}

// A double holds whole numbers exactly only up to 2^53, so very long spans lose single ticks here.
double TimeSpan::TotalSeconds() const {
  return static_cast<double>(ticks_) / static_cast<double>(kTicksPerSecond);
}

double TimeSpan::TotalMinutes() const {
  return static_cast<double>(ticks_) / static_cast<double>(kTicksPerMinute);
}

double TimeSpan::TotalHours() const {
  return static_cast<double>(ticks_) / static_cast<double>(kTicksPerHour);
}

double TimeSpan::TotalDays() const {
  return static_cast<double>(ticks_) / static_cast<double>(kTicksPerDay);
}

std::string TimeSpan::ToString() const {
  // Unsigned magnitude so the most negative span does not overflow on negation.
  const std::uint64_t magnitude =
      ticks_ < 0 ? 0 - static_cast<std::uint64_t>(ticks_) : static_cast<std::uint64_t>(ticks_);
  // Example: -100,000 seconds has the magnitude 100,000, which is 1 day, 3 hours, 46 minutes and
  // 40 seconds, printed as "-1.03:46:40".
  const std::uint64_t totalSeconds = magnitude / kTicksPerSecond;
  const bool negative = ticks_ < 0 && totalSeconds > 0;
  const std::uint64_t days = totalSeconds / 86400;
  const unsigned hours = static_cast<unsigned>(totalSeconds / 3600 % 24);
  const unsigned minutes = static_cast<unsigned>(totalSeconds / 60 % 60);
  const unsigned seconds = static_cast<unsigned>(totalSeconds % 60);

  char buffer[48];
  if (days > 0) {
    std::snprintf(buffer, sizeof buffer, "%s%llu.%02u:%02u:%02u", negative ? "-" : "",
                  static_cast<unsigned long long>(days), hours, minutes, seconds);
  } else {
    std::snprintf(buffer, sizeof buffer, "%s%02u:%02u:%02u", negative ? "-" : "", hours, minutes,
                  seconds);
  }
  return buffer;
}

// The most negative tick count has no positive counterpart in int64, so it becomes the largest
// value, one tick short.
TimeSpan TimeSpan::operator-() const {
  return TimeSpan(ticks_ == kMinTicks ? kMaxTicks : -ticks_);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
  return TimeSpan(SaturatingAdd(ticks_, other.ticks_));
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
  return TimeSpan(SaturatingSubtract(ticks_, other.ticks_));
}

}  // namespace lancers
