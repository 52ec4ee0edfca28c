/*
 * Pins down a seeded generator: its recorded output, saving and restoring its state, and the
 * mapping of raw draws onto ranges. Float ranges include both ends, while int ranges leave out the
 * upper one. Seeds are fixed throughout, so even the statistical checks give the same result on
 * each run. Several tests compare State() before and after a call to show whether it consumed a
 * draw or altered the generator.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/system_backend/Random.h"

namespace lancers {
namespace {

// Takes the generator by value, so the caller's own one does not advance and the same stretch can
// be drawn from it again.
std::vector<std::uint32_t> Draws(Random random, int count) {
  std::vector<std::uint32_t> draws;
  for (int i = 0; i < count; ++i) draws.push_back(random.NextU32());
  return draws;
}

// Replays and recorded sessions depend on these exact numbers on every machine; if this test
// fails, old recordings no longer replay.
TEST(SystemRandom, FixedSeedGivesTheRecordedSequence) {
  Random random(42);
  const std::vector<std::uint32_t> expected = {0x69E85A2Au, 0xF843FAD0u, 0x0105185Fu,
                                               0x8A1F1EA6u, 0xA66BE2A9u, 0x9844904Eu};
  EXPECT_EQ(Draws(random, 6), expected);

  // The four calls share one stream, so their order is part of the recording. Hex float literals
  // state the exact bits with no decimal rounding.
  Random ranges(7);
  EXPECT_EQ(ranges.Range(0, 1000), 769);
  EXPECT_EQ(ranges.Range(-50, 50), -26);
  EXPECT_EQ(ranges.Range(0.0f, 1.0f), 0x1.8a0e6p-2f);
  EXPECT_EQ(ranges.Range(-2.5f, 4.0f), 0x1.bd5acep+1f);
}

TEST(SystemRandom, SeedAndStateReproduceSequences) {
  Random a(123);
  Random b(123);
  EXPECT_EQ(Draws(a, 50), Draws(b, 50));
  EXPECT_NE(Draws(Random(123), 8), Draws(Random(124), 8));

  Random reseeded(999);
  // One draw first, so that Seed has to replace a state already in motion.
  reseeded.NextU32();
  reseeded.Seed(123);
  EXPECT_EQ(Draws(reseeded, 50), Draws(Random(123), 50));

  // A saved state continues exactly where it was taken, across copies.
  Random original(5);
  for (int i = 0; i < 17; ++i) original.NextU32();
  const Random::StateWords saved = original.State();
  const std::vector<std::uint32_t> continuation = Draws(original, 20);
  Random restored(0);
  ASSERT_TRUE(restored.SetState(saved));
  EXPECT_EQ(Draws(restored, 20), continuation);
}

TEST(SystemRandom, AllZeroStateIsRejected) {
  Random random(1);
  const Random::StateWords before = random.State();
  // A refused state must leave the generator as it was, not half overwritten.
  EXPECT_FALSE(random.SetState({0, 0, 0, 0}));
  EXPECT_EQ(random.State(), before);
}

TEST(SystemRandom, FloatStepsMapExactlyOntoBothEnds) {
  struct Case {
    float min;
    float max;
  };
  // Ranges whose width is not exact in float are where a naive min + width * t misses max.
  const Case cases[] = {
      {0.0f, 1.0f},   {0.1f, 0.7f},  {-3.0f, 1e6f}, {1e-7f, 3.3f},
      {-1.0f, -0.2f}, {5.0f, -5.0f}, {2.0f, 2.0f},  {-16777216.0f, 0.3f},
  };
  // In the last case the width is 16777216.3, which float rounds to 16777216, so min + width gives
  // 0 instead of 0.3. The reversed pair must run downward from 5 to -5, and the equal pair must
  // stay at 2.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "[" << c.min << ", " << c.max << "]");
    EXPECT_EQ(Random::MapStep(0, c.min, c.max), c.min);
    EXPECT_EQ(Random::MapStep(Random::kFloatSteps, c.min, c.max), c.max);
    // Steps beyond kFloatSteps are held at max, not extrapolated past it.
    EXPECT_EQ(Random::MapStep(UINT32_MAX, c.min, c.max), c.max);
    const float lo = std::fmin(c.min, c.max);
    const float hi = std::fmax(c.min, c.max);
    float previous = Random::MapStep(0, c.min, c.max);
    for (std::uint32_t step : {1u, 2u, 1000u, Random::kFloatSteps / 2, Random::kFloatSteps - 2,
                               Random::kFloatSteps - 1}) {
      const float value = Random::MapStep(step, c.min, c.max);
      EXPECT_GE(value, lo) << "step " << step;
      EXPECT_LE(value, hi) << "step " << step;
      // Steps move monotonically from min toward max.
      if (c.min <= c.max) {
        EXPECT_GE(value, previous) << "step " << step;
      } else {
        EXPECT_LE(value, previous) << "step " << step;
      }
      previous = value;
    }
  }
  // Both results are powers of two and exact in float, so plain equality is the right test.
  EXPECT_EQ(Random::MapStep(Random::kFloatSteps / 2, 0.0f, 1.0f), 0.5f);
  EXPECT_EQ(Random::MapStep(1, 0.0f, 1.0f), 1.0f / 16777216.0f);
}

TEST(SystemRandom, IntRangeExcludesTheUpperEnd) {
  struct Case {
    int min;
    int max;
  };
  const Case cases[] = {
      {0, 1}, {0, 3}, {-2, 2}, {10, 13}, {INT_MAX - 2, INT_MAX}, {INT_MIN, INT_MIN + 3}};
  Random random(2024);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "[" << c.min << ", " << c.max << ")");
    // Widening to long long keeps the subtraction valid even for ends that lie further apart than
    // an int can express.
    std::vector<bool> seen(static_cast<size_t>(static_cast<long long>(c.max) - c.min), false);
    // No range here holds more than four values, so 400 draws leave practically no chance of
    // missing one.
    for (int i = 0; i < 400; ++i) {
      const int value = random.Range(c.min, c.max);
      ASSERT_GE(value, c.min);
      ASSERT_LT(value, c.max);
      seen[static_cast<size_t>(static_cast<long long>(value) - c.min)] = true;
    }
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_TRUE(seen[i]) << "never drew min + " << i;
  }
}

TEST(SystemRandom, EmptyOrInvertedIntRangeGivesMin) {
  Random random(3);
  // An empty range must not shift the sequence, or later draws in a replay would change.
  const Random::StateWords before = random.State();
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 2), 5);
  EXPECT_EQ(random.Range(INT_MAX, INT_MIN), INT_MAX);
  EXPECT_EQ(random.State(), before) << "an empty range should not consume draws";
}

TEST(SystemRandom, FullIntRangeStaysInBounds) {
  Random random(77);
  bool sawNegative = false;
  bool sawPositive = false;
  for (int i = 0; i < 1000; ++i) {
    // The width is 2^32 - 1, so computing it in int would overflow. INT_MAX itself stays excluded.
    const int value = random.Range(INT_MIN, INT_MAX);
    EXPECT_LT(value, INT_MAX);
    sawNegative = sawNegative || value < 0;
    sawPositive = sawPositive || value > 0;
  }
  EXPECT_TRUE(sawNegative);
  EXPECT_TRUE(sawPositive);
}

// Loose bounds: a modulo or off-by-one bias on small ranges would show far outside them.
TEST(SystemRandom, DrawsAreRoughlyUniform) {
  Random random(31337);
  constexpr int kBuckets = 10;
  constexpr int kDraws = 100000;
  std::array<int, kBuckets> counts{};
  for (int i = 0; i < kDraws; ++i) ++counts[static_cast<size_t>(random.Range(0, kBuckets))];
  double chiSquare = 0;
  for (int count : counts) {
    const double expected = kDraws / static_cast<double>(kBuckets);
    // A bucket with 10100 draws instead of 10000 adds 100 * 100 / 10000 = 1 to the sum.
    chiSquare += (count - expected) * (count - expected) / expected;
  }
  EXPECT_LT(chiSquare, 30.0);  // 9 degrees of freedom; 30 is beyond p = 0.0005

  double sum = 0;
  float lowest = 1;
  float highest = 0;
  for (int i = 0; i < kDraws; ++i) {
    const float value = random.Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
    sum += value;
    lowest = std::fmin(lowest, value);
    highest = std::fmax(highest, value);
  }
  // The mean of 100000 uniform draws has a standard error of about 0.0009, so the tolerance is
  // more than five of them.
  EXPECT_NEAR(sum / kDraws, 0.5, 0.005);
  EXPECT_LT(lowest, 0.001f);
  EXPECT_GT(highest, 0.999f);

  const float a = -4.0f;
  const float b = 9.0f;
  for (int i = 0; i < 1000; ++i) {
    const float value = random.Range(a, b);
    ASSERT_GE(value, a);
    ASSERT_LE(value, b);
  }
}

}  // namespace
}  // namespace lancers
