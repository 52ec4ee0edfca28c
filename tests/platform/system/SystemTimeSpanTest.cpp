/*
 * Checks a signed 64-bit count of ticks, ten million to the second, as text, in unit conversions,
 * at its limits and in arithmetic. Most expected values are built from the class's own tick
 * constants, so a table row reads as days, hours, minutes and seconds. The limit cases start from
 * the two ends of int64.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/system/TimeSpan.h"

namespace lancers {
namespace {

constexpr std::int64_t kSecond = TimeSpan::kTicksPerSecond;
constexpr std::int64_t kMinute = TimeSpan::kTicksPerMinute;
constexpr std::int64_t kHour = TimeSpan::kTicksPerHour;
constexpr std::int64_t kDay = TimeSpan::kTicksPerDay;

TEST(SystemTimeSpan, TextShowsDaysOnlyWhenPresentAndDropsTheSubSecondPart) {
  struct Case {
    std::int64_t ticks;
    const char* text;
  };
  // Days are not padded, the other fields have two digits, and one leading sign covers the whole
  // value. Half a second below zero truncates to zero and loses its sign. The int64 minimum has no
  // positive counterpart, so its text cannot come from simply negating the ticks.
  const Case cases[] = {
      {0, "00:00:00"},
      {29 * kMinute + 59 * kSecond, "00:29:59"},
      {30 * kMinute - 1, "00:29:59"},  // 29:59.9999999 truncates, never rounds up
      {kDay + 4 * kHour, "1.04:00:00"},
      {123 * kDay + 23 * kHour + 59 * kMinute + 59 * kSecond, "123.23:59:59"},
      {-2 * kHour, "-02:00:00"},
      {-(2 * kHour) - kSecond / 2, "-02:00:00"},  // toward zero on the negative side too
      {-(kDay + kSecond), "-1.00:00:01"},
      {-kSecond / 2, "00:00:00"},
      {std::numeric_limits<std::int64_t>::max(), "10675199.02:48:05"},
      {std::numeric_limits<std::int64_t>::min(), "-10675199.02:48:05"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TimeSpan::FromTicks(c.ticks).ToString(), c.text) << "ticks " << c.ticks;
  }
}

TEST(SystemTimeSpan, UnitConstructorsRoundToTicksAndTotalsConvertBack) {
  EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15'000'000);
  EXPECT_EQ(TimeSpan::FromMinutes(-2).Ticks(), -2 * kMinute);
  EXPECT_EQ(TimeSpan::FromHours(1.5).Ticks(), 90 * kMinute);
  EXPECT_EQ(TimeSpan::FromDays(2).Ticks(), 2 * kDay);
  EXPECT_EQ(TimeSpan::FromSeconds(0.00000006).Ticks(), 1);  // 0.6 tick rounds to nearest

  const TimeSpan span = TimeSpan::FromMinutes(90);
  EXPECT_DOUBLE_EQ(span.TotalHours(), 1.5);
  EXPECT_DOUBLE_EQ(span.TotalMinutes(), 90.0);
  EXPECT_DOUBLE_EQ(span.TotalSeconds(), 5400.0);
  EXPECT_DOUBLE_EQ(TimeSpan::FromHours(-36).TotalDays(), -1.5);
}

TEST(SystemTimeSpan, OutOfRangeInputsSaturateInsteadOfOverflowing) {
  const TimeSpan max = TimeSpan::FromTicks(std::numeric_limits<std::int64_t>::max());
  const TimeSpan min = TimeSpan::FromTicks(std::numeric_limits<std::int64_t>::min());
  // Converting a double outside the int64 range to an integer is undefined in C++, so the limits
  // must be applied before the cast. NaN is near neither limit and becomes zero.
  EXPECT_EQ(TimeSpan::FromDays(1e300), max);
  EXPECT_EQ(TimeSpan::FromDays(-1e300), min);
  EXPECT_EQ(TimeSpan::FromSeconds(std::numeric_limits<double>::infinity()), max);
  EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")), TimeSpan());
  EXPECT_EQ(max + TimeSpan::FromTicks(1), max);
  EXPECT_EQ(min - TimeSpan::FromTicks(1), min);
  // The exact result would be 2^63, one above the maximum, so it saturates.
  EXPECT_EQ(-min, max);
}

TEST(SystemTimeSpan, ArithmeticAndOrdering) {
  TimeSpan span = TimeSpan::FromHours(1);
  span += TimeSpan::FromMinutes(30);
  span -= TimeSpan::FromSeconds(1);
  EXPECT_EQ(span.ToString(), "01:29:59");
  EXPECT_EQ((TimeSpan::FromHours(1) - TimeSpan::FromHours(3)).ToString(), "-02:00:00");
  EXPECT_LT(TimeSpan::FromSeconds(-1), TimeSpan());
  EXPECT_GT(TimeSpan::FromDays(1), TimeSpan::FromHours(23));
  EXPECT_EQ(TimeSpan::FromMinutes(60), TimeSpan::FromHours(1));
}

}  // namespace
}  // namespace lancers
