#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/system/TimeSpan.h"

namespace lancers {

class TimeZone;

enum class DateTimeKind { Unspecified, Utc, Local };

// Calendar fields of a date-time in the proleptic Gregorian calendar.
struct DateTimeFields {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  std::int64_t subSecondTicks = 0;  // 0 .. TimeSpan::kTicksPerSecond - 1

  bool operator==(const DateTimeFields&) const = default;
};

// A moment as 100 ns ticks since 0001-01-01 00:00:00 plus a kind telling what clock the ticks are
// on. Ticks always lie in [0, kMaxTicks] (0001-01-01 .. 9999-12-31 23:59:59.9999999).
//
// Saved date-times use a 64-bit word (ToBinary / FromBinary):
//   bits 0-61  ticks
//   bit 62     the ticks are a UTC time
//   bit 63     the ticks are the UTC instant of a local time; decoding turns them back into local
//              time with the decoding machine's zone, so a saved moment survives a zone change
//   neither    an unspecified time, stored as is
// A local time whose UTC instant falls before 0001-01-01 (possible in the first hours with a
// positive offset) is stored as instant + 2^62 and unwrapped again on decoding. Local words have
// bit 63 set, so their signed decimal text is negative.
class DateTime {
 public:
  static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;
  static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

  // 0001-01-01 00:00:00, Unspecified.
  constexpr DateTime() = default;

  static constexpr DateTime MinValue() { return DateTime(); }
  static constexpr DateTime MaxValue() { return DateTime(kMaxTicks, DateTimeKind::Unspecified); }

  // Empty when ticks lie outside [0, kMaxTicks].
  static std::optional<DateTime> FromTicks(std::int64_t ticks, DateTimeKind kind);

  // Empty when a field is out of its range (month 1-12, day within the month, hour 0-23, ...).
  static std::optional<DateTime> FromFields(const DateTimeFields& fields, DateTimeKind kind);
  static std::optional<DateTime> FromCalendar(int year, int month, int day, int hour, int minute,
                                              int second,
                                              DateTimeKind kind = DateTimeKind::Unspecified);

  constexpr std::int64_t Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }

  DateTimeFields Fields() const;

  // Midnight of the same day, same kind.
  DateTime Date() const;
  TimeSpan TimeOfDay() const;

  DateTime WithKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }

  // Conversions between clocks. Unspecified times count as local for ToUtc and as UTC for
  // ToLocal; a time already of the target kind is returned unchanged.
  DateTime ToUtc(const TimeZone& zone) const;
  DateTime ToLocal(const TimeZone& zone) const;

  // The saved word described above. The zone is only consulted for local times; the forms
  // without a zone use TimeZone::System().
  std::int64_t ToBinary(const TimeZone& zone) const;
  std::int64_t ToBinary() const;

  // Empty when the decoded time lies outside [0, kMaxTicks], e.g. for a damaged word.
  static std::optional<DateTime> FromBinary(std::int64_t word, const TimeZone& zone);
  static std::optional<DateTime> FromBinary(std::int64_t word);

  // "YYYY-MM-DD hh:mm:ss", for logs and file names; the part below a second is dropped.
  std::string ToString() const;

  // Results beyond the ends of the range are clamped to MinValue / MaxValue (keeping the kind).
  DateTime operator+(TimeSpan span) const;
  DateTime operator-(TimeSpan span) const;
  DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
  DateTime& operator-=(TimeSpan span) { return *this = *this - span; }

  // The kinds are not looked at: this is the difference of the tick counts.
  TimeSpan operator-(DateTime other) const;

  // Ordered by ticks, then by kind.
  constexpr auto operator<=>(const DateTime&) const = default;

 private:
  constexpr DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}

  std::int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace lancers
