/*
 * Checks the easing curves and the punch and shake generators as plain functions, with no engine
 * running. The curve tests compare Evaluate with pinned ends, worked values and the other curves
 * of the same family. The punch tests sample PunchOffset densely over t from 0 to 1 and look at
 * peaks, troughs and sign changes. The shake tests first build a waypoint list with ShakeWaypoints
 * from a seeded Random and then check its geometry or read it back through ShakeOffset, so a fixed
 * seed keeps them repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "platform/system_backend/Random.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Oscillation.h"

namespace lancers {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// Relies on the enum values running from 0 to kEaseCount - 1 without gaps, so a new curve joins
// the loops below once the count includes it.
std::vector<Ease> AllEases() {
  std::vector<Ease> eases;
  for (int i = 0; i < kEaseCount; ++i) eases.push_back(static_cast<Ease>(i));
  return eases;
}

TEST(EaseCurves, EveryCurveIsExactAtTheEndsAndApproachesThem) {
  for (Ease ease : AllEases()) {
    SCOPED_TRACE(std::string(EaseName(ease)));
    EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f);
    // Times outside 0 to 1 clamp to the nearer end, and NaN counts as the start, so a bad time
    // cannot spread NaN into the tweened value.
    EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f);
    EXPECT_EQ(Evaluate(ease, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    // The pinned ends must agree with the formulas, or a tween would jump on its last frame.
    EXPECT_NEAR(Evaluate(ease, 1e-6f), 0.0f, 0.01f);
    EXPECT_NEAR(Evaluate(ease, 1.0f - 1e-6f), 1.0f, 0.01f);
  }
}

TEST(EaseCurves, MidpointTable) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // The expected values follow from the curve formulas. InOutCubic at 0.75 is 1 - (2 - 1.5)^3 / 2
  // = 1 - 0.0625 = 0.9375, and InExpo at 0.5 is 2^(5 - 10) = 0.03125. InBack is negative at 0.5
  // because it first pulls back below the start.
  const Case cases[] = {
      {Ease::Linear, 0.5f, 0.5f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
      {Ease::InOutSine, 0.25f, (1.0f - std::sqrt(0.5f)) / 2.0f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InOutBounce, 0.5f, 0.5f},
      {Ease::InOutElastic, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
  }
}

TEST(EaseCurves, OutQuadIsTTimesTwoMinusT) {
  for (int i = 0; i <= 100; ++i) {
    const float t = static_cast<float>(i) / 100.0f;
    EXPECT_NEAR(Evaluate(Ease::OutQuad, t), t * (2.0f - t), 1e-6f) << "t=" << t;
  }
}

// Out curves are In curves played backwards, and the symmetric InOut curves are In squeezed into
// the first half; checking the families against each other catches a typo in any one of them.
TEST(EaseCurves, FamiliesMirrorEachOther) {
  struct Family {
    Ease in, out, inOut;
    // False for Back and Elastic, whose InOut curves are not a half-size copy of In; they get only
    // the mirror and symmetry checks.
    bool inOutIsHalfIn;
  };
  const Family families[] = {
      {Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
      {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
      {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
      {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
      {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
      {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
      {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
      {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
      {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
      {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
  };
  for (const Family& f : families) {
    SCOPED_TRACE(std::string(EaseName(f.in)));
    for (int i = 1; i < 50; ++i) {
      const float t = static_cast<float>(i) / 50.0f;
      EXPECT_NEAR(Evaluate(f.out, t), 1.0f - Evaluate(f.in, 1.0f - t), 1e-4f) << "t=" << t;
      // Every InOut curve is point-symmetric about the middle.
      EXPECT_NEAR(Evaluate(f.inOut, t), 1.0f - Evaluate(f.inOut, 1.0f - t), 1e-4f) << "t=" << t;
      // At t = 0.2, for example, InOut must equal half of In at 0.4.
      if (f.inOutIsHalfIn && t < 0.5f) {
        EXPECT_NEAR(Evaluate(f.inOut, t), Evaluate(f.in, 2.0f * t) / 2.0f, 1e-4f) << "t=" << t;
      }
    }
  }
}

TEST(EaseCurves, OvershootingCurvesLeaveTheUnitRangeAndOthersDoNot) {
  const std::set<Ease> overshooting = {Ease::InBack,    Ease::OutBack,    Ease::InOutBack,
                                       Ease::InElastic, Ease::OutElastic, Ease::InOutElastic};
  for (Ease ease : AllEases()) {
    // Starting at 0 and 1 means these move only when a sample goes outside the unit range.
    float low = 0.0f, high = 1.0f;
    for (int i = 0; i <= 1000; ++i) {
      const float v = Evaluate(ease, static_cast<float>(i) / 1000.0f);
      low = std::min(low, v);
      high = std::max(high, v);
    }
    // The margin keeps rounding near an end from counting as overshoot.
    const bool leaves = low < -1e-3f || high > 1.0f + 1e-3f;
    EXPECT_EQ(leaves, overshooting.count(ease) == 1) << EaseName(ease);
  }
}

TEST(EaseNames, RoundTripIgnoringCaseAndRejectUnknown) {
  std::set<std::string> seen;
  for (Ease ease : AllEases()) {
    const std::string name(EaseName(ease));
    EXPECT_FALSE(name.empty());
    EXPECT_TRUE(seen.insert(name).second) << "duplicate name " << name;
    EXPECT_EQ(EaseFromName(name), ease);
  }
  EXPECT_EQ(EaseName(Ease::OutQuad), "OutQuad");
  EXPECT_EQ(EaseFromName("outquad"), Ease::OutQuad);
  EXPECT_EQ(EaseFromName("INOUTBOUNCE"), Ease::InOutBounce);
  // A name must match as a whole: neither a prefix such as OutQua nor an extension such as
  // OutQuadratic is accepted.
  for (const char* bad : {"", "Out Quad", "OutQuadratic", "Quad", "OutQua"}) {
    EXPECT_FALSE(EaseFromName(bad).has_value()) << '"' << bad << '"';
  }
  EXPECT_EQ(EaseName(static_cast<Ease>(kEaseCount)), "");
}

// --- punch ---

std::vector<float> PunchSamplesX(int vibrato, float elasticity, int steps = 20000) {
  // A unit punch along x makes each sample the bare oscillation factor. Both ends are included, so
  // the default 20000 steps give 20001 samples and sample 5000 lies at t = 0.25.
  std::vector<float> xs;
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    xs.push_back(PunchOffset({1, 0, 0}, t, vibrato, elasticity).x);
  }
  return xs;
}

TEST(EasePunch, ZeroAtBothEnds) {
  struct Case {
    glm::vec3 punch;
    int vibrato;
    float elasticity;
  };
  // Includes zero vibrato and an elasticity above 1: the ends must be exact zeros for these too,
  // as the comparison has no tolerance.
  const Case cases[] = {
      {{1, 1, 1}, 10, 1.0f}, {{0.3f, -2, 5}, 1, 0.5f}, {{4, 0, 0}, 7, 0.0f}, {{1, 2, 3}, 0, 2.0f}};
  for (const Case& c : cases) {
    EXPECT_EQ(PunchOffset(c.punch, 0.0f, c.vibrato, c.elasticity), glm::vec3(0.0f));
    EXPECT_EQ(PunchOffset(c.punch, 1.0f, c.vibrato, c.elasticity), glm::vec3(0.0f));
  }
}

TEST(EasePunch, ReachesThePunchAtTheFirstQuarterPeriodThenDecays) {
  const glm::vec3 punch(1, 2, -0.5f);
  for (int vibrato : {1, 5, 10}) {
    SCOPED_TRACE("vibrato " + std::to_string(vibrato));
    float bestT = 0.0f, best = -1.0f;
    for (int i = 0; i <= 20000; ++i) {
      const float t = static_cast<float>(i) / 20000.0f;
      const glm::vec3 offset = PunchOffset(punch, t, vibrato, 1.0f);
      // The offset only ever scales the punch vector.
      EXPECT_NEAR(glm::length(glm::cross(offset, punch)), 0.0f, 1e-5f);
      // Projects the offset onto the punch: 1 is the full punch, and negative values are the back
      // swing.
      const float along = glm::dot(offset, punch) / glm::dot(punch, punch);
      if (along > best) {
        best = along;
        bestT = t;
      }
    }
    // One oscillation lasts 1 / vibrato, so the peak sits a quarter of that in: vibrato 5 peaks at
    // t = 0.05. Sampling every 0.00005 finds it well within the tolerance.
    EXPECT_NEAR(bestT, 0.25f / static_cast<float>(vibrato), 1e-3f);
    EXPECT_NEAR(best, 1.0f, 1e-4f);
    // Late in the punch the amplitude has mostly died away.
    EXPECT_LT(std::abs(PunchOffset(punch, 0.96f, vibrato, 1.0f).x), 0.1f);
  }
}

TEST(EasePunch, VibratoCountsOscillations) {
  for (int vibrato : {1, 3, 8}) {
    const std::vector<float> xs = PunchSamplesX(vibrato, 1.0f);
    int crossings = 0;
    // Skip the first and last samples: they are the exact zeros at t = 0 and t = 1.
    for (size_t i = 2; i + 1 < xs.size(); ++i) {
      // Zero counts as not positive, so a sample that lands exactly on zero still gives one
      // crossing, not two. Vibrato 3 gives 5 in all.
      if ((xs[i - 1] > 0.0f) != (xs[i] > 0.0f)) ++crossings;
    }
    // Each full oscillation crosses the start twice, less the final return at t = 1.
    EXPECT_EQ(crossings, 2 * vibrato - 1) << "vibrato " << vibrato;
  }
}

TEST(EasePunch, ElasticityScalesTheBackSwing) {
  // Returns the deepest back swing, as the punch itself points along positive x.
  auto lowest = [](float elasticity) {
    const std::vector<float> xs = PunchSamplesX(4, elasticity);
    return *std::min_element(xs.begin(), xs.end());
  };
  EXPECT_GE(lowest(0.0f), 0.0f);
  EXPECT_GE(lowest(-1.0f), 0.0f);  // clamped to 0
  const float full = lowest(1.0f);
  EXPECT_LT(full, -0.5f);
  EXPECT_NEAR(lowest(0.5f), 0.5f * full, 1e-4f);
  EXPECT_NEAR(lowest(3.0f), full, 1e-6f);  // clamped to 1
}

// --- shake ---

TEST(EaseShake, SameSeedSameShakeAndDifferentSeedDifferentShake) {
  // Each call needs its own generator, since drawing numbers advances the state; sharing one would
  // make the second shake differ despite the equal seed.
  Random a(1234), b(1234), c(99);
  const auto first = ShakeWaypoints(0.5f, {1, 1, 0}, 20, 90.0f, true, a);
  const auto second = ShakeWaypoints(0.5f, {1, 1, 0}, 20, 90.0f, true, b);
  const auto other = ShakeWaypoints(0.5f, {1, 1, 0}, 20, 90.0f, true, c);
  EXPECT_EQ(first, second);
  EXPECT_NE(first, other);
}

TEST(EaseShake, StartsAndEndsAtZeroWithOneSegmentPerShake) {
  struct Case {
    float duration;
    int vibrato;
    size_t waypoints;
  };
  // The segment count is duration times vibrato, held between 2 and 4096, with one more waypoint
  // than segments. 0.5 * 10 gives 5 segments and 6 waypoints, while 0.05 * 10 is raised to 2
  // segments and 3 waypoints. A zero or NaN duration and a zero vibrato land on the same minimum.
  const Case cases[] = {
      {1.0f, 10, 11},     {0.5f, 10, 6}, {0.05f, 10, 3},  // fewer than two shakes still shakes once
      {0.0f, 10, 3},      {1.0f, 0, 3},  {std::numeric_limits<float>::quiet_NaN(), 10, 3},
      {1e9f, 1000, 4097},  // capped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("duration " + std::to_string(c.duration) + " vibrato " +
                 std::to_string(c.vibrato));
    Random rng(7);
    const auto waypoints = ShakeWaypoints(c.duration, {1, 2, 3}, c.vibrato, 45.0f, false, rng);
    // Fatal on mismatch, because the lines below index into the list.
    ASSERT_EQ(waypoints.size(), c.waypoints);
    EXPECT_EQ(waypoints.front(), glm::vec3(0.0f));
    EXPECT_EQ(waypoints.back(), glm::vec3(0.0f));
    EXPECT_EQ(ShakeOffset(waypoints, 0.0f), glm::vec3(0.0f));
    EXPECT_EQ(ShakeOffset(waypoints, 1.0f), glm::vec3(0.0f));
    EXPECT_NE(waypoints[1], glm::vec3(0.0f));
  }
}

TEST(EaseShake, PlanarStrengthIsFullAndFadesLinearly) {
  const glm::vec3 strength(2, 1, 0);
  for (bool fadeOut : {false, true}) {
    Random rng(5);
    const auto waypoints = ShakeWaypoints(1.0f, strength, 10, 90.0f, fadeOut, rng);
    const int segments = static_cast<int>(waypoints.size()) - 1;
    // Visits the inner waypoints only; the first and last are pinned to zero and carry no
    // direction.
    for (int k = 1; k < segments; ++k) {
      const glm::vec3 w = waypoints[k];
      EXPECT_EQ(w.z, 0.0f);
      // Undo the per-axis strength: what is left is the direction times the fade.
      const float scale = glm::length(glm::vec2(w.x / strength.x, w.y / strength.y));
      // With 10 segments the fade runs from 9/9 at waypoint 1 down to 1/9 at waypoint 9.
      const float expected =
          fadeOut ? static_cast<float>(segments - k) / static_cast<float>(segments - 1) : 1.0f;
      EXPECT_NEAR(scale, expected, 1e-5f) << "waypoint " << k << " fadeOut " << fadeOut;
    }
  }
}

float AngleDegrees(glm::vec3 a, glm::vec3 b) {
  // Rounding can push the dot product of two unit vectors slightly past 1, where acos returns NaN,
  // hence the clamp. Neither vector may be zero, as normalize would divide by its length.
  const float c = glm::dot(glm::normalize(a), glm::normalize(b));
  return std::acos(std::clamp(c, -1.0f, 1.0f)) * 180.0f / kPi;
}

TEST(EaseShake, EachStepTurnsBackWithinTheRandomness) {
  struct Case {
    glm::vec3 strength;
    float randomness;
  };
  const Case cases[] = {{{1, 1, 0}, 0.0f},
                        {{1, 1, 0}, 30.0f},
                        {{1, 1, 1}, 0.0f},
                        {{1, 1, 1}, 30.0f},
                        {{1, 1, 1}, 180.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE("randomness " + std::to_string(c.randomness) + " z " +
                 std::to_string(c.strength.z));
    Random rng(11);
    const auto waypoints = ShakeWaypoints(2.0f, c.strength, 20, c.randomness, false, rng);
    float largest = 0.0f;
    // Starts at 2 and stops before the last so that both vectors compared are non-zero.
    for (size_t k = 2; k + 1 < waypoints.size(); ++k) {
      // Measured against the reversed previous waypoint: 0 degrees means the shake swung straight
      // back through the centre.
      largest = std::max(largest, AngleDegrees(waypoints[k], -waypoints[k - 1]));
      if (c.strength.z != 0.0f) {
        EXPECT_NEAR(glm::length(waypoints[k]), 1.0f, 1e-4f);
      }
    }
    // The slack covers acos, which magnifies rounding when the cosine is near 1.
    EXPECT_LE(largest, c.randomness + 0.05f);
    // Some real spread when randomness allows it, so the shake is not a straight line.
    if (c.randomness >= 30.0f) {
      EXPECT_GT(largest, c.randomness * 0.5f);
    }
  }
}

TEST(EaseShake, OffsetInterpolatesBetweenEvenlySpacedWaypoints) {
  // Four waypoints make three segments, so t = 0.5 is position 1.5: halfway from (2, 0, 0) to (0,
  // 4, 0), which is (1, 2, 0).
  const std::vector<glm::vec3> waypoints = {{0, 0, 0}, {2, 0, 0}, {0, 4, 0}, {0, 0, 0}};
  EXPECT_EQ(ShakeOffset(waypoints, 1.0f / 3.0f), glm::vec3(2, 0, 0));
  const glm::vec3 middle = ShakeOffset(waypoints, 0.5f);
  EXPECT_NEAR(middle.x, 1.0f, 1e-5f);
  EXPECT_NEAR(middle.y, 2.0f, 1e-5f);
  EXPECT_EQ(ShakeOffset(waypoints, -1.0f), glm::vec3(0.0f));
  EXPECT_EQ(ShakeOffset(waypoints, 2.0f), glm::vec3(0.0f));
  // An empty list gives no offset, and a single waypoint is returned as it is, there being no
  // segment to interpolate.
  EXPECT_EQ(ShakeOffset({}, 0.5f), glm::vec3(0.0f));
  EXPECT_EQ(ShakeOffset({{3, 3, 3}}, 0.5f), glm::vec3(3, 3, 3));
}

}  // namespace
}  // namespace lancers
