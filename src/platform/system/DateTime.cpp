/*
 * Keeps a moment as one tick count and derives everything else from it. Calendar fields go through
 * a day number counted from 1970, shifted to year 1, and come back through the inverse. Zone
 * conversions add or subtract an offset, and the saved word packs the ticks with two flag bits.
 * Factories and decoding refuse values out of range, while arithmetic and zone conversions clamp
 * them, so a constructed object stays within its limits.
 */
#include "platform/system/DateTime.h"

#include <cstdio>

#include "platform/system/TimeZone.h"

namespace lancers {
namespace {

constexpr std::uint64_t kLocalBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kUtcBit = std::uint64_t{1} << 62;
constexpr std::int64_t kTicksWrap = std::int64_t{1} << 62;
// The largest tick count, about 3.16e18, is below 2^62 (about 4.61e18), so the two flag bits never
// collide with the ticks.
constexpr std::uint64_t kTicksMask = kUtcBit - 1;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil): the year is
// shifted to start in March so the leap day falls at its end, then counted in 400-year eras.
constexpr std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day) {
  year -= month <= 2 ? 1 : 0;
  // Integer division truncates toward zero, so negative years are moved down first: year -1 gives
  // era -1 and year 399 of that era.
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
  // The 153/5 slope reproduces the run of 30- and 31-day months from March on. 1 March gives 0,
  // and 1 January gives (153 * 10 + 2) / 5 = 306.
  const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // An era of 400 years has 146097 days; 719468 is the distance from 0000-03-01 to 1970-01-01.
  return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

struct CivilDate {
  int year;
  int month;
  int day;
};

// The inverse of DaysFromCivil.
constexpr CivilDate CivilFromDays(std::int64_t days) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
  // Leap days are taken out before dividing by 365. On the era's last day, 146096, this is (146096
  // - 100 + 4 - 1) / 365 = 399; without the final term it would be 400, a year too many.
  const unsigned yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const unsigned monthFromMarch = (5 * dayOfYear + 2) / 153;
  const unsigned day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
  const unsigned month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
  const std::int64_t year = static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
  return {static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

// This is -719162, so subtracting it turns days since 1970 into days since year 1.
constexpr std::int64_t kDaysBeforeYearOne = DaysFromCivil(1, 1, 1);

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be 1 to 12, since it indexes the table directly.
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::int64_t ClampTicks(std::int64_t ticks) {
  if (ticks < 0) return 0;
  if (ticks > DateTime::kMaxTicks) return DateTime::kMaxTicks;
  return ticks;
}

}  // namespace

std::optional<DateTime> DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind) {
  if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
  return DateTime(ticks, kind);
}

std::optional<DateTime> DateTime::FromFields(const DateTimeFields& fields, DateTimeKind kind) {
  const DateTimeFields& f = fields;
  if (f.year < 1 || f.year > 9999 || f.month < 1 || f.month > 12) return std::nullopt;
  // The month has to pass its check before this line, which uses it as a table index.
  if (f.day < 1 || f.day > DaysInMonth(f.year, f.month)) return std::nullopt;
  if (f.hour < 0 || f.hour > 23 || f.minute < 0 || f.minute > 59) return std::nullopt;
  if (f.second < 0 || f.second > 59) return std::nullopt;
  if (f.subSecondTicks < 0 || f.subSecondTicks >= TimeSpan::kTicksPerSecond) return std::nullopt;

  const std::int64_t days =
      DaysFromCivil(f.year, static_cast<unsigned>(f.month), static_cast<unsigned>(f.day)) -
      kDaysBeforeYearOne;
  const std::int64_t seconds = (days * 24 + f.hour) * 3600 + f.minute * 60 + f.second;
  return DateTime(seconds * TimeSpan::kTicksPerSecond + f.subSecondTicks, kind);
}

std::optional<DateTime> DateTime::FromCalendar(int year, int month, int day, int hour, int minute,
                                               int second, DateTimeKind kind) {
  return FromFields({year, month, day, hour, minute, second, 0}, kind);
}

DateTimeFields DateTime::Fields() const {
  // Ticks are never negative, so division and remainder split cleanly into whole days and time of
  // day.
  const std::int64_t days = ticks_ / TimeSpan::kTicksPerDay;
  const std::int64_t tickOfDay = ticks_ % TimeSpan::kTicksPerDay;
  const CivilDate date = CivilFromDays(days + kDaysBeforeYearOne);
  const std::int64_t secondOfDay = tickOfDay / TimeSpan::kTicksPerSecond;
  return {date.year,
          date.month,
          date.day,
          static_cast<int>(secondOfDay / 3600),
          static_cast<int>(secondOfDay / 60 % 60),
          static_cast<int>(secondOfDay % 60),
          tickOfDay % TimeSpan::kTicksPerSecond};
}

DateTime DateTime::Date() const {
  return DateTime(ticks_ - ticks_ % TimeSpan::kTicksPerDay, kind_);
}

TimeSpan DateTime::TimeOfDay() const {
  return TimeSpan::FromTicks(ticks_ % TimeSpan::kTicksPerDay);
}

DateTime DateTime::ToUtc(const TimeZone& zone) const {
  if (kind_ == DateTimeKind::Utc) return *this;
  // At offset +2h, 01:00 on the first day would be one hour before the range, so it becomes tick
  // 0. Converting back does not recover the original time.
  return DateTime(ClampTicks(ticks_ - zone.OffsetAtLocal(ticks_).Ticks()), DateTimeKind::Utc);
}

DateTime DateTime::ToLocal(const TimeZone& zone) const {
  if (kind_ == DateTimeKind::Local) return *this;
  return DateTime(ClampTicks(ticks_ + zone.OffsetAtUtc(ticks_).Ticks()), DateTimeKind::Local);
}

std::int64_t DateTime::ToBinary(const TimeZone& zone) const {
  switch (kind_) {
    case DateTimeKind::Local: {
      std::int64_t instant = ticks_ - zone.OffsetAtLocal(ticks_).Ticks();
      // No clamping here, so early local times survive saving. One hour past the start at +2h
      // gives -36,000,000,000 ticks, stored as 2^62 minus that amount.
      if (instant < 0) instant += kTicksWrap;
      return static_cast<std::int64_t>((static_cast<std::uint64_t>(instant) & kTicksMask) |
                                       kLocalBit);
    }
    case DateTimeKind::Utc:
      return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks_) | kUtcBit);
    case DateTimeKind::Unspecified:
      break;
  }
  return ticks_;
}

std::int64_t DateTime::ToBinary() const {
  return ToBinary(TimeZone::System());
}

std::optional<DateTime> DateTime::FromBinary(std::int64_t word, const TimeZone& zone) {
  const std::uint64_t bits = static_cast<std::uint64_t>(word);
  // Bit 63 is tested first: a word with both flags set decodes as local, and the mask drops bit
  // 62.
  if ((bits & kLocalBit) != 0) {
    std::int64_t instant = static_cast<std::int64_t>(bits & kTicksMask);
    // Instants this close to 2^62 cannot be real times: they are wrapped ones from just
    // before 0001-01-01.
    if (instant > kTicksWrap - TimeSpan::kTicksPerDay) instant -= kTicksWrap;
    // The sum can leave the range when a word is damaged or the zone differs, so it goes through
    // the checked factory.
    return FromTicks(instant + zone.OffsetAtUtc(instant).Ticks(), DateTimeKind::Local);
  }
  if ((bits & kUtcBit) != 0) {
    return FromTicks(static_cast<std::int64_t>(bits & kTicksMask), DateTimeKind::Utc);
  }
  // With both flags clear the word cannot be negative, so only the upper limit can reject it.
  return FromTicks(word, DateTimeKind::Unspecified);
}

std::optional<DateTime> DateTime::FromBinary(std::int64_t word) {
  return FromBinary(word, TimeZone::System());
}

std::string DateTime::ToString() const {
  const DateTimeFields f = Fields();
  char buffer[32];
  // Years have at most four digits, so the text takes 19 characters plus the terminator.
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", f.year, f.month, f.day,
                f.hour, f.minute, f.second);
  return buffer;
}

DateTime DateTime::operator+(TimeSpan span) const {
  // Compare the span with the room left instead of adding first: a huge span would overflow.
  const std::int64_t delta = span.Ticks();
  // Both bounds are computed from ticks already in range, so neither subtraction nor negation can
  // overflow.
  if (delta > kMaxTicks - ticks_) return DateTime(kMaxTicks, kind_);
  if (delta < -ticks_) return DateTime(0, kind_);
  return DateTime(ticks_ + delta, kind_);
}

DateTime DateTime::operator-(TimeSpan span) const {
  return *this + (-span);
}

TimeSpan DateTime::operator-(DateTime other) const {
  // Both counts lie in range, so their difference fits in 64 bits, negative when the other is
  // later.
  return TimeSpan::FromTicks(ticks_ - other.ticks_);
}

}  // namespace lancers
