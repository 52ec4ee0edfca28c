/*
 * Checks UTC offsets and clock readings under time zone rules that the tests choose themselves.
 * ScopedTz sets the process-wide TZ variable for one scope, and SystemTimeZone must answer from
 * the rule in force at that moment. SystemClock is compared with std::time readings taken around
 * it, while ManualClock holds an instant and an offset that change on request.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/system/DateTime.h"
#include "platform/system/FixedTimeZone.h"
#include "platform/system_backend/ManualClock.h"
#include "platform/system_backend/SystemClock.h"
#include "platform/system_backend/SystemTimeZone.h"

namespace lancers {
namespace {

// Calls value() so that an impossible date throws and fails the test instead of passing on a wrong
// time.
DateTime At(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
  return DateTime::FromCalendar(year, month, day, hour, minute, second, kind).value();
}

// Sets TZ to a POSIX rule (no zone database needed) for one test and puts the old one back.
class ScopedTz {
 public:
  explicit ScopedTz(const char* rule) {
    // The text is copied because setenv may invalidate the pointer from getenv. The optional keeps
    // an unset TZ apart from an empty one.
    const char* old = std::getenv("TZ");
    if (old != nullptr) old_ = old;
    setenv("TZ", rule, 1);
    // The C library keeps its own parsed form of the rule, and tzset makes it read the variable
    // again.
    tzset();
  }
  ~ScopedTz() {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> old_;
};

constexpr const char* kUsEastern = "EST5EDT,M3.2.0,M11.1.0";
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

TEST(SystemTimeZone, OffsetFollowsDaylightSavingRules) {
  struct Case {
    const char* rule;
    DateTimeFields utc;
    double offsetHours;
  };
  const Case cases[] = {
      {kUsEastern, {2024, 1, 15, 12, 0, 0, 0}, -5},
      {kUsEastern, {2024, 7, 15, 12, 0, 0, 0}, -4},
      {kUsEastern, {2024, 3, 10, 6, 59, 59, 0}, -5},  // a second before 02:00 EST
      {kUsEastern, {2024, 3, 10, 7, 0, 0, 0}, -4},
      {kCentralEurope, {2024, 1, 15, 12, 0, 0, 0}, 1},
      {kCentralEurope, {2024, 7, 15, 12, 0, 0, 0}, 2},
      {"UTC0", {1, 1, 1, 0, 0, 0, 0}, 0},
  };
  // Made before the first rule is set and kept through all cases, so it must follow the current TZ
  // and not the one seen at construction.
  const SystemTimeZone zone;
  for (const Case& c : cases) {
    ScopedTz tz(c.rule);
    const DateTime utc = *DateTime::FromFields(c.utc, DateTimeKind::Utc);
    EXPECT_EQ(zone.OffsetAtUtc(utc.Ticks()), TimeSpan::FromHours(c.offsetHours))
        << c.rule << " at " << utc.ToString();
  }
}

TEST(SystemTimeZone, LocalTimesInGapsAndOverlapsResolveOneWay) {
  ScopedTz tz(kUsEastern);
  const SystemTimeZone zone;
  // 01:30 on 2024-11-03 happens twice; the earlier instant (still EDT) is taken.
  const DateTime twice = At(2024, 11, 3, 1, 30, 0, DateTimeKind::Local);
  // At -4 the instant is 05:30 UTC; at -5 it would be 06:30 UTC.
  EXPECT_EQ(zone.OffsetAtLocal(twice.Ticks()), TimeSpan::FromHours(-4));
  // 02:30 on 2024-03-10 never happens; the offset from before the jump is used.
  const DateTime never = At(2024, 3, 10, 2, 30, 0, DateTimeKind::Local);
  // This makes it 07:30 UTC, which a wall clock shows as 03:30 EDT.
  EXPECT_EQ(zone.OffsetAtLocal(never.Ticks()), TimeSpan::FromHours(-5));
  const DateTime summer = At(2024, 7, 4, 12, 0, 0, DateTimeKind::Local);
  EXPECT_EQ(zone.OffsetAtLocal(summer.Ticks()), TimeSpan::FromHours(-4));
}

TEST(SystemTimeZone, LocalWordsRoundTripThroughTheSystemZone) {
  ScopedTz tz(kCentralEurope);
  // The last case is ten minutes into year 1. At UTC+1 its instant lies fifty minutes before that
  // year begins, yet the word must still give back the same local time.
  for (const DateTime local : {At(2024, 1, 15, 8, 0, 0, DateTimeKind::Local),
                               At(2024, 7, 15, 8, 0, 0, DateTimeKind::Local),
                               At(1, 1, 1, 0, 10, 0, DateTimeKind::Local)}) {
    const std::int64_t word = local.ToBinary();
    EXPECT_LT(word, 0) << local.ToString();
    EXPECT_EQ(DateTime::FromBinary(word), local) << local.ToString();
  }
  const DateTime summer = At(2024, 7, 15, 8, 0, 0, DateTimeKind::Local);
  EXPECT_EQ(summer.ToUtc(TimeZone::System()).ToString(), "2024-07-15 06:00:00");
}

TEST(SystemClock, ManualClockMovesOnlyWhenToldAndAppliesItsOffset) {
  ManualClock clock(At(2024, 5, 1, 10, 0, 0, DateTimeKind::Unspecified), TimeSpan::FromHours(-5));
  EXPECT_EQ(clock.NowUtc().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(clock.NowUtc().ToString(), "2024-05-01 10:00:00");
  EXPECT_EQ(clock.NowLocal().Kind(), DateTimeKind::Local);
  EXPECT_EQ(clock.NowLocal().ToString(), "2024-05-01 05:00:00");
  EXPECT_EQ(clock.NowUtc(), clock.NowUtc());

  clock.Advance(TimeSpan::FromMinutes(90));
  EXPECT_EQ(clock.NowUtc().ToString(), "2024-05-01 11:30:00");
  EXPECT_EQ(clock.NowLocal().ToString(), "2024-05-01 06:30:00");

  // 23:00 at UTC-5 is 04:00 UTC the next day. SetLocal moves the instant, whereas SetOffset below
  // keeps the instant and changes the local reading.
  clock.SetLocal(At(2024, 12, 31, 23, 0, 0, DateTimeKind::Unspecified));
  EXPECT_EQ(clock.NowLocal(), At(2024, 12, 31, 23, 0, 0, DateTimeKind::Local));
  EXPECT_EQ(clock.NowUtc().ToString(), "2025-01-01 04:00:00");

  clock.SetOffset(TimeSpan::FromHours(2));
  EXPECT_EQ(clock.NowUtc().ToString(), "2025-01-01 04:00:00");
  EXPECT_EQ(clock.NowLocal().ToString(), "2025-01-01 06:00:00");
  EXPECT_EQ(clock.Zone().OffsetAtUtc(0), TimeSpan::FromHours(2));
}

TEST(SystemClock, SystemClockAgreesWithTheCLibrary) {
  ScopedTz tz(kCentralEurope);
  const SystemClock clock;
  const std::time_t before = std::time(nullptr);
  const DateTime utc = clock.NowUtc();
  const DateTime local = clock.NowLocal();
  const std::time_t after = std::time(nullptr);

  EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(local.Kind(), DateTimeKind::Local);
  const std::int64_t unixSeconds =
      (utc.Ticks() - DateTime::kUnixEpochTicks) / TimeSpan::kTicksPerSecond;
  EXPECT_GE(unixSeconds, before);
  EXPECT_LE(unixSeconds, after);
  const TimeSpan offset = clock.Zone().OffsetAtUtc(utc.Ticks());
  // One hour in winter or two in summer, depending on the day the test runs.
  EXPECT_TRUE(offset == TimeSpan::FromHours(1) || offset == TimeSpan::FromHours(2));
  // The two reads are microseconds apart; a second of slack only guards against a tick boundary.
  EXPECT_LT(((local - utc) - offset).TotalSeconds(), 1.0);
  // local is read after utc, so the difference may exceed the offset slightly but should not fall
  // short of it.
  EXPECT_GE(((local - utc) - offset).TotalSeconds(), 0.0);
}

}  // namespace
}  // namespace lancers
