/*
 * Checks the Maths versions of SmoothDamp, for a single float and for a vector, and of
 * LookRotation, which turns local +Z onto a direction and keeps local +Y near the given up.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/core/Maths.h"

namespace lancers {
namespace {

bool Near(Vector3 a, Vector3 b) {
  return glm::all(glm::epsilonEqual(a, b, 1e-5f));
}

TEST(CoreMaths, SmoothDampClosesTheGapWithoutOvershootAndTheSameWayInOneAndThreeDimensions) {
  float x = 0, vx = 0;
  Vector3 p(0), vp(0);
  float last = 0;
  for (int frame = 0; frame < 120; ++frame) {
    x = Maths::SmoothDamp(x, 10.0f, vx, 0.3f, 1.0f / 60);
    // The target lies along x alone, so the vector form must trace the same curve as the scalar
    // one.
    p = Maths::SmoothDamp(p, Vector3(10, 0, 0), vp, 0.3f, 1.0f / 60);
    EXPECT_GE(x, last);
    EXPECT_LE(x, 10.0f);
    EXPECT_NEAR(p.x, x, 1e-4f);
    last = x;
    if (frame == 17) {
      EXPECT_GT(x, 5.0f);  // most of the gap in about the smoothing time
    }
  }
  EXPECT_GT(x, 9.99f);
}

TEST(CoreMaths, SmoothDampKeepsToTheSpeedLimitAndStandsStillWithoutTime) {
  float x = 0, v = 0;
  x = Maths::SmoothDamp(x, 100.0f, v, 0.1f, 0.1f, 5.0f);
  // The limit of 5 units per second over 0.1 s allows a step of at most 0.5.
  EXPECT_LE(x, 0.5f + 1e-5f);
  EXPECT_EQ(Maths::SmoothDamp(3.0f, 100.0f, v, 0.1f, 0.0f), 3.0f);
}

TEST(CoreMaths, LookRotationTurnsForwardOntoTheDirectionWithUpAsCloseAsItCan) {
  struct Case {
    Vector3 forward, up;
  };
  const Case cases[] = {
      {{1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}},
      {{1, 1, 0}, {0, 0, 1}},  {{0, 1, 0}, {0, 1, 0}},  // up along forward
      {{0, 0, -1}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    Quaternion q = Maths::LookRotation(c.forward, c.up);
    EXPECT_TRUE(Near(q * Vector3(0, 0, 1), glm::normalize(c.forward)));
    Vector3 up = q * Vector3(0, 1, 0);
    // With up along forward no particular up can be expected, so the check shared by the cases
    // asks only that it stands at right angles to forward.
    EXPECT_NEAR(glm::dot(up, glm::normalize(c.forward)), 0.0f, 1e-5f);
  }
  EXPECT_TRUE(Near(Maths::LookRotation({1, 0, 0}) * Vector3(0, 1, 0), {0, 1, 0}));
  EXPECT_TRUE(Near(Maths::LookRotation({1, 1, 0}, {0, 0, 1}) * Vector3(0, 1, 0), {0, 0, 1}));
  // glm's constructor takes w first, so this is the identity.
  EXPECT_EQ(Maths::LookRotation({0, 0, 0}), Quaternion(1, 0, 0, 0));
}

}  // namespace
}  // namespace lancers
