/*
 * Checks that the static clock and random facades take their values from the Engine alive at the
 * time. Each test builds an Engine, sets its clock or seed, and reads back through Clock or Rand.
 * Time moves by hand and seeds are fixed, so results repeat exactly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/system/BinaryWordText.h"
#include "platform/system/Clock.h"
#include "platform/system/Rand.h"
#include "platform/system/RandStream.h"
#include "platform/system_backend/ManualClock.h"

namespace lancers {
namespace {

TEST(ClockTest, NowFollowsTheEngineClockAndItsZone) {
  Engine engine;
  auto utc = *DateTime::FromCalendar(2026, 3, 1, 10, 0, 0);
  auto clock = std::make_unique<ManualClock>(utc, TimeSpan::FromHours(2));
  // The engine takes ownership of the clock below, so this raw pointer is valid only while the
  // engine keeps that clock.
  ManualClock* manual = clock.get();
  engine.SetClock(std::move(clock));

  DateTime now = Clock::Now();
  EXPECT_EQ(now.Kind(), DateTimeKind::Local);
  EXPECT_EQ(now.ToString(), "2026-03-01 12:00:00");
  EXPECT_EQ(Clock::UtcNow().ToString(), "2026-03-01 10:00:00");

  // The stored form of a local time is a negative word that reads back to the same local time.
  std::string text = FormatBinaryWord(Clock::ToBinary(now));
  EXPECT_EQ(text.front(), '-');
  auto word = ParseBinaryWord(text);
  ASSERT_TRUE(word);
  auto back = Clock::FromBinary(*word);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->ToString(), now.ToString());

  manual->Advance(TimeSpan::FromMinutes(29) + TimeSpan::FromSeconds(59));
  EXPECT_LT(Clock::Now() - *back, TimeSpan::FromMinutes(30));
  manual->Advance(TimeSpan::FromSeconds(1));
  EXPECT_EQ(Clock::Now() - *back, TimeSpan::FromMinutes(30));
  // The cast truncates, so half an hour must come out as 0.5 without falling short: 2 * 0.5 gives
  // 1, while anything slightly less would give 0.
  EXPECT_EQ(static_cast<int>(2 * (Clock::Now() - *back).TotalHours()), 1);
}

// Integer ranges exclude their upper end while float ranges include it, and an empty integer range
// returns its lower bound. Each call to draw builds a new Engine, so the sequence restarts from
// the seed.
TEST(RandTest, DrawsComeFromTheEngineSeedAndKeepTheirRanges) {
  auto draw = [](uint64_t seed) {
    EngineOptions o;
    o.seed = seed;
    Engine engine(o);
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
      int k = Rand::Range(0, 5);
      EXPECT_GE(k, 0);
      EXPECT_LT(k, 5);
      float f = Rand::Range(-0.05f, 0.05f);
      EXPECT_GE(f, -0.05f);
      EXPECT_LE(f, 0.05f);
      out.push_back(static_cast<float>(k) + f + Rand::value());
    }
    EXPECT_EQ(Rand::Range(3, 3), 3);
    return out;
  };
  EXPECT_EQ(draw(7), draw(7));
  EXPECT_NE(draw(7), draw(8));
}

// A stream of its own: a seed replays it, a fork follows the engine's seed through exactly two
// draws, and drawing from it never moves the engine's stream.
TEST(RandTest, AStreamOfItsOwnLeavesTheEngineDrawsAlone) {
  auto draws = [](RandStream stream) {
    std::vector<float> out;
    for (int i = 0; i < 20; ++i) {
      out.push_back(stream.Range(-0.5f, 0.5f));
      EXPECT_GE(out.back(), -0.5f);
      EXPECT_LE(out.back(), 0.5f);
    }
    return out;
  };
  EXPECT_EQ(draws(RandStream(3)), draws(RandStream(3)));
  EXPECT_NE(draws(RandStream(3)), draws(RandStream(4)));

  auto run = [&](uint64_t seed, bool fork) {
    EngineOptions o;
    o.seed = seed;
    Engine engine(o);
    std::vector<float> out;
    if (fork) {
      out = draws(RandStream::Fork());
    } else {
      // Two discarded draws stand in for those Fork uses up, so the next engine draw must match
      // whether or not a fork was made and drawn from.
      Rand::value();
      Rand::value();
    }
    out.push_back(Rand::value());  // the engine's next draw
    return out;
  };
  EXPECT_EQ(run(7, true), run(7, true));
  EXPECT_NE(run(7, true), run(8, true));
  EXPECT_EQ(run(7, true).back(), run(7, false).back());
}

}  // namespace
}  // namespace lancers
