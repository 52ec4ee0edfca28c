/*
 * Checks DateTime from calendar fields to ticks, through arithmetic and zone conversion, to the
 * 64-bit word and decimal text used for storage. Ticks run from 0 at the start of year 1 to
 * kMaxTicks. A word keeps the kind in its top two bits and ticks in the lower 62. Local words hold
 * the UTC instant, so writing and reading them needs a zone, while the other kinds ignore it. Most
 * checks go both ways: encode, compare the bits, decode, compare the time.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

#include "platform/system/BinaryWordText.h"
#include "platform/system/DateTime.h"
#include "platform/system/FixedTimeZone.h"

namespace lancers {
namespace {

constexpr std::int64_t kSecond = TimeSpan::kTicksPerSecond;
constexpr std::int64_t kMinute = TimeSpan::kTicksPerMinute;
constexpr std::int64_t kHour = TimeSpan::kTicksPerHour;
constexpr std::int64_t kDay = TimeSpan::kTicksPerDay;
// The size of the 62-bit tick field, added to instants below zero. It equals kUtcBit but is
// signed, for use in tick arithmetic.
constexpr std::int64_t kWrap = std::int64_t{1} << 62;
// This is the sign bit, which is why local words are negative.
constexpr std::uint64_t kLocalBit = std::uint64_t{1} << 63;
// Bit 62 marks UTC. One less than this value masks the tick field.
constexpr std::uint64_t kUtcBit = std::uint64_t{1} << 62;

// Builds a time for tests that need a valid one. A bad date is reported but the test goes on with
// a default time, because gtest's ASSERT macros cannot be used in a function that returns a value.
DateTime At(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
  const std::optional<DateTime> time =
      DateTime::FromCalendar(year, month, day, hour, minute, second, kind);
  EXPECT_TRUE(time.has_value()) << year << "-" << month << "-" << day;
  return time.value_or(DateTime());
}

TEST(SystemDateTime, CalendarFieldsMapToKnownTicks) {
  struct Case {
    DateTimeFields fields;
    std::int64_t ticks;
  };
  // The 11017 days from 1970 to 2000-03-01 are 30 * 365 = 10950, plus 7 leap days up to 1996, plus
  // 31 + 29 days of early 2000. The first and last rows are the two ends of the range.
  const Case cases[] = {
      {{1, 1, 1, 0, 0, 0, 0}, 0},
      {{1, 1, 2, 0, 0, 1, 5}, kDay + kSecond + 5},
      {{1970, 1, 1, 0, 0, 0, 0}, DateTime::kUnixEpochTicks},
      {{2000, 3, 1, 0, 0, 0, 0}, DateTime::kUnixEpochTicks + 11017 * kDay},
      {{9999, 12, 31, 23, 59, 59, 9'999'999}, DateTime::kMaxTicks},
  };
  for (const Case& c : cases) {
    const std::optional<DateTime> time = DateTime::FromFields(c.fields, DateTimeKind::Utc);
    ASSERT_TRUE(time.has_value()) << c.fields.year;
    EXPECT_EQ(time->Ticks(), c.ticks) << c.fields.year;
    EXPECT_EQ(time->Kind(), DateTimeKind::Utc);
    EXPECT_EQ(time->Fields(), c.fields) << c.fields.year;
  }
}

// Walks the calendar day by day over a full 400-year cycle at each end of the range (every leap
// rule, both ends): each day must follow the previous one by exactly one calendar day.
TEST(SystemDateTime, ConsecutiveDaysRoundTripThroughCalendarFields) {
  const std::int64_t lastDay = DateTime::kMaxTicks / kDay;
  // 400 * 365 days plus 97 leap days.
  const std::int64_t cycleDays = 146097;
  // The second start is chosen so that the walk's last step, firstDay + cycleDays + 1, lands
  // exactly on the last valid day.
  for (const std::int64_t firstDay : {std::int64_t{0}, lastDay - cycleDays - 1}) {
    DateTimeFields previous = DateTime::FromTicks(firstDay * kDay, DateTimeKind::Utc)->Fields();
    for (std::int64_t day = firstDay + 1; day <= firstDay + cycleDays + 1; ++day) {
      // The 13 hours show that a time of day does not disturb the date.
      const DateTime time = *DateTime::FromTicks(day * kDay + 13 * kHour, DateTimeKind::Utc);
      const DateTimeFields fields = time.Fields();
      const bool nextDay = fields.year == previous.year && fields.month == previous.month &&
                           fields.day == previous.day + 1;
      const bool nextMonth =
          fields.year == previous.year && fields.month == previous.month + 1 && fields.day == 1;
      const bool nextYear = fields.year == previous.year + 1 && fields.month == 1 &&
                            fields.day == 1 && previous.month == 12 && previous.day == 31;
      if (!(nextDay || nextMonth || nextYear) || fields.hour != 13 ||
          DateTime::FromFields(fields, DateTimeKind::Utc) != time) {
        // FAIL leaves the test at the first break, which avoids a failure for each later day.
        FAIL() << "calendar breaks at " << time.ToString();
      }
      previous = fields;
    }
  }
  // Ties the walk to a fixed date, since the loop compares neighbouring days with each other.
  EXPECT_EQ(DateTime::FromTicks(lastDay * kDay, DateTimeKind::Utc)->ToString(),
            "9999-12-31 00:00:00");
  EXPECT_EQ(DateTime::FromCalendar(2000, 2, 29, 0, 0, 0)->Fields().day, 29);
}

TEST(SystemDateTime, InvalidCalendarFieldsAreRejected) {
  // Each row breaks one limit. 1900 is no leap year because it divides by 100 but not by 400.
  // kSecond is one more than the largest sub-second count, 9,999,999. Second 60 is refused, so
  // leap seconds cannot be expressed.
  const DateTimeFields cases[] = {
      {1900, 2, 29, 0, 0, 0, 0},      {2023, 2, 29, 0, 0, 0, 0}, {2024, 4, 31, 0, 0, 0, 0},
      {2024, 0, 1, 0, 0, 0, 0},       {2024, 13, 1, 0, 0, 0, 0}, {2024, 1, 0, 0, 0, 0, 0},
      {2024, 1, 32, 0, 0, 0, 0},      {2024, 1, 1, 24, 0, 0, 0}, {2024, 1, 1, 0, 60, 0, 0},
      {2024, 1, 1, 0, 0, 60, 0},      {2024, 1, 1, 0, 0, -1, 0}, {2024, 1, 1, 0, 0, 0, -1},
      {2024, 1, 1, 0, 0, 0, kSecond}, {0, 12, 31, 0, 0, 0, 0},   {10000, 1, 1, 0, 0, 0, 0},
  };
  for (const DateTimeFields& f : cases) {
    EXPECT_FALSE(DateTime::FromFields(f, DateTimeKind::Local).has_value())
        << f.year << "-" << f.month << "-" << f.day << " " << f.hour << ":" << f.minute << ":"
        << f.second << "." << f.subSecondTicks;
  }
  // The counterpart to 1900: 2000 divides by 400 and has a February 29.
  EXPECT_TRUE(DateTime::FromCalendar(2000, 2, 29, 0, 0, 0).has_value());
  // One tick beyond either end is refused here, whereas arithmetic clamps.
  EXPECT_FALSE(DateTime::FromTicks(-1, DateTimeKind::Utc).has_value());
  EXPECT_FALSE(DateTime::FromTicks(DateTime::kMaxTicks + 1, DateTimeKind::Utc).has_value());
}

TEST(SystemDateTime, ArithmeticKeepsTheKindAndClampsAtTheEnds) {
  const DateTime start = At(2024, 2, 28, 23, 30, 0, DateTimeKind::Local);
  // Crosses midnight into a leap day, so both the date and the time of day have to change.
  const DateTime later = start + TimeSpan::FromHours(1);
  EXPECT_EQ(later.ToString(), "2024-02-29 00:30:00");
  EXPECT_EQ(later.Kind(), DateTimeKind::Local);
  EXPECT_EQ((later - start).ToString(), "01:00:00");
  EXPECT_EQ((start - later).ToString(), "-01:00:00");
  EXPECT_EQ(later.Date().ToString(), "2024-02-29 00:00:00");
  EXPECT_EQ(later.TimeOfDay(), TimeSpan::FromMinutes(30));

  const DateTime utcMin = DateTime::MinValue().WithKind(DateTimeKind::Utc);
  EXPECT_EQ(utcMin - TimeSpan::FromSeconds(1), utcMin);
  EXPECT_EQ(DateTime::MaxValue() + TimeSpan::FromDays(1), DateTime::MaxValue());
  // Adding this to the start's ticks would overflow int64, so the clamp cannot rely on a plain
  // sum. Subtracting it fits in int64 but falls far below tick 0.
  const TimeSpan huge = TimeSpan::FromTicks(std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(start + huge, DateTime::MaxValue().WithKind(DateTimeKind::Local));
  EXPECT_EQ(start - huge, DateTime::MinValue().WithKind(DateTimeKind::Local));
}

TEST(SystemDateTime, LocalWordStoresTheUtcInstantAndIsNegative) {
  struct Case {
    double offsetHours;
    DateTimeFields local;
  };
  const Case cases[] = {
      {1, {2024, 3, 10, 12, 0, 0, 0}},
      {1, {1999, 12, 31, 23, 59, 59, 1'234'567}},
      {1, {9999, 12, 31, 23, 59, 59, 9'999'999}},
      {-5, {2024, 3, 10, 12, 0, 0, 0}},
      {-5, {1, 1, 1, 0, 0, 0, 0}},
      {-5, {9999, 12, 31, 23, 0, 0, 0}},  // the instant lies past 9999 and must still decode
  };
  for (const Case& c : cases) {
    const FixedTimeZone zone(TimeSpan::FromHours(c.offsetHours));
    const DateTime local = *DateTime::FromFields(c.local, DateTimeKind::Local);
    SCOPED_TRACE(::testing::Message() << local.ToString() << " at " << c.offsetHours << "h");

    const std::int64_t word = local.ToBinary(zone);
    EXPECT_LT(word, 0);
    // Local time minus the offset gives UTC: 12:00 at +1 is 11:00, and at -5 it is 17:00.
    const std::int64_t instant = local.Ticks() - zone.Offset().Ticks();
    // These instants are not negative and stay below 2^62, so setting the top bit leaves the ticks
    // readable. The comparison is unsigned because the bit is the sign bit.
    EXPECT_EQ(static_cast<std::uint64_t>(word), static_cast<std::uint64_t>(instant) | kLocalBit);

    const std::optional<DateTime> decoded = DateTime::FromBinary(word, zone);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, local);
    EXPECT_EQ(decoded->Kind(), DateTimeKind::Local);
  }
}

// With a positive offset the first hours of 0001-01-01 have a UTC instant before tick 0; the
// word wraps it by 2^62 and decoding must unwrap it.
TEST(SystemDateTime, LocalTimesBeforeTheFirstUtcInstantWrapAndUnwrap) {
  struct Case {
    double offsetHours;
    std::int64_t localTicks;
  };
  // Each local time is smaller than its offset. 00:30 at +1 is 30 minutes before tick 0, kHour - 1
  // is a single tick before it, and 13:59 at +14 is one minute before it.
  const Case cases[] = {
      {1, 30 * kMinute}, {1, 0}, {1, kHour - 1}, {14, 0}, {14, 13 * kHour + 59 * kMinute},
  };
  for (const Case& c : cases) {
    const FixedTimeZone zone(TimeSpan::FromHours(c.offsetHours));
    const DateTime local = *DateTime::FromTicks(c.localTicks, DateTimeKind::Local);
    SCOPED_TRACE(::testing::Message() << c.localTicks << " ticks at " << c.offsetHours << "h");

    const std::int64_t word = local.ToBinary(zone);
    const std::uint64_t bits = static_cast<std::uint64_t>(word);
    EXPECT_NE(bits & kLocalBit, 0u);
    const std::int64_t stored = static_cast<std::int64_t>(bits & (kUtcBit - 1));
    // For 00:30 at +1 the field holds 2^62 minus 30 minutes.
    EXPECT_EQ(stored, kWrap + c.localTicks - zone.Offset().Ticks());
    // Wrapped values sit in the last day of the field, far above kMaxTicks, so they cannot be
    // mistaken for ordinary instants.
    EXPECT_GT(stored, kWrap - kDay);

    EXPECT_EQ(DateTime::FromBinary(word, zone), local);
  }
}

TEST(SystemDateTime, LocalWordDecodesToTheSameInstantInAnotherZone) {
  const FixedTimeZone paris(TimeSpan::FromHours(1));
  const FixedTimeZone newYork(TimeSpan::FromHours(-5));
  const DateTime saved = At(2024, 7, 1, 9, 0, 0, DateTimeKind::Local);
  // 09:00 at +1 is 08:00 UTC, which reads as 03:00 at -5. The instant is kept, not the clock
  // reading.
  const std::optional<DateTime> elsewhere = DateTime::FromBinary(saved.ToBinary(paris), newYork);
  ASSERT_TRUE(elsewhere.has_value());
  EXPECT_EQ(elsewhere->ToString(), "2024-07-01 03:00:00");
  EXPECT_EQ(elsewhere->Kind(), DateTimeKind::Local);
}

TEST(SystemDateTime, UtcAndUnspecifiedWordsIgnoreTheZone) {
  const FixedTimeZone plusOne(TimeSpan::FromHours(1));
  const FixedTimeZone minusFive(TimeSpan::FromHours(-5));

  const DateTime utc = At(2024, 7, 1, 9, 0, 0, DateTimeKind::Utc);
  const std::int64_t utcWord = utc.ToBinary(plusOne);
  // Bit 63 is clear for UTC, so the word stays positive.
  EXPECT_GT(utcWord, 0);
  EXPECT_EQ(static_cast<std::uint64_t>(utcWord), static_cast<std::uint64_t>(utc.Ticks()) | kUtcBit);
  EXPECT_EQ(utc.ToBinary(minusFive), utcWord);
  EXPECT_EQ(DateTime::FromBinary(utcWord, minusFive), utc);

  const DateTime plain = At(2024, 7, 1, 9, 0, 0, DateTimeKind::Unspecified);
  // Unspecified sets neither kind bit, so the word is the plain tick count.
  EXPECT_EQ(plain.ToBinary(plusOne), plain.Ticks());
  EXPECT_EQ(DateTime::FromBinary(plain.Ticks(), minusFive), plain);
}

TEST(SystemDateTime, DamagedWordsDecodeToNothing) {
  const FixedTimeZone plusOne(TimeSpan::FromHours(1));
  // The first word has no kind bit and is one tick too large. The second fills all 62 tick bits.
  // The third unwraps to two hours before tick 0, and adding the +1 offset still leaves it one
  // hour before year 1.
  const std::int64_t cases[] = {
      DateTime::kMaxTicks + 1,                                     // unspecified, past 9999
      static_cast<std::int64_t>(kUtcBit | (kUtcBit - 1)),          // UTC, past 9999
      static_cast<std::int64_t>(kLocalBit | (kWrap - 2 * kHour)),  // local before year 1
  };
  for (std::int64_t word : cases) {
    EXPECT_FALSE(DateTime::FromBinary(word, plusOne).has_value()) << word;
  }
}

TEST(SystemDateTime, ConversionsBetweenLocalAndUtc) {
  const FixedTimeZone zone(TimeSpan::FromHours(-5));
  const DateTime local = At(2024, 1, 15, 22, 0, 0, DateTimeKind::Local);
  const DateTime utc = local.ToUtc(zone);
  // 22:00 at -5 plus five hours passes midnight, so the date moves on as well.
  EXPECT_EQ(utc.ToString(), "2024-01-16 03:00:00");
  EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(utc.ToLocal(zone), local);
  // Converting a time to the kind it already has must not apply the offset again.
  EXPECT_EQ(utc.ToUtc(zone), utc);
  EXPECT_EQ(local.ToLocal(zone), local);
}

TEST(SystemDateTime, WordTextParsesOnlyWholeInt64Numbers) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> value;
  };
  // Both int64 limits parse, and one step past either gives nothing instead of a clamped number.
  // The whole text must be digits with at most a leading minus: a plus sign, spaces, hex,
  // exponents and trailing letters are refused.
  const Case cases[] = {
      {"0", 0},
      {"638400000000000000", 638400000000000000},
      {"-8587734036854775808", -8587734036854775807 - 1},
      {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
      {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
      {"9223372036854775808", std::nullopt},
      {"-9223372036854775809", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"+5", std::nullopt},
      {" 5", std::nullopt},
      {"5 ", std::nullopt},
      {"12x", std::nullopt},
      {"0x10", std::nullopt},
      {"1e5", std::nullopt},
      {"abc", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseBinaryWord(c.text), c.value) << "'" << c.text << "'";
  }

  const FixedTimeZone zone(TimeSpan::FromHours(1));
  const DateTime local = At(2024, 5, 4, 3, 2, 1, DateTimeKind::Local);
  // Follows the full storage path: local time to word, word to text, then back through the parser
  // and the same zone.
  const std::string text = FormatBinaryWord(local.ToBinary(zone));
  EXPECT_EQ(text.front(), '-');
  const std::optional<std::int64_t> parsed = ParseBinaryWord(text);
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(DateTime::FromBinary(*parsed, zone), local);
}

}  // namespace
}  // namespace lancers
