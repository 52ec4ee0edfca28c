/*
 * Checks LookRotation and SmoothDamp against known geometry and a simulated glide of two seconds.
 * ExpectNear compares vectors axis by axis, so its tolerance bounds each component and not the
 * distance.
 */
#include "platform/core/MathUtil.h"

#include <gtest/gtest.h>

namespace lancers {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(MathUtil, LookRotationTurnsForwardOntoTheDirectionKeepingUpClose) {
  // expectUp is the given up with its part along forward removed, then normalized. For forward
  // (1,1,0) and up (0,1,0) that is (0,1,0) - 0.5 * (1,1,0) = (-0.5,0.5,0), the direction of
  // (-1,1,0).
  struct Case {
    Vector3 forward, up, expectUp;
  } cases[] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 1, 0}},
      {{0, 0, 1}, {0, 1, 0}, {0, 1, 0}},
      {{1, 1, 0}, {0, 1, 0}, glm::normalize(Vector3{-1, 1, 0})},
      {{0, 1, 0}, {0, 0, 1}, {0, 0, 1}},
      {{0, 0, -3}, {1, 0, 0}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    Quaternion q = LookRotation(c.forward, c.up);
    ExpectNear(q * Vector3{0, 0, 1}, glm::normalize(c.forward));
    ExpectNear(q * Vector3{0, 1, 0}, c.expectUp);
  }
  // Degenerate input still gives a proper rotation.
  EXPECT_EQ(LookRotation({0, 0, 0}), glm::identity<Quaternion>());
  Quaternion along = LookRotation({0, 2, 0});
  ExpectNear(along * Vector3{0, 0, 1}, {0, 1, 0});
  EXPECT_NEAR(glm::length(along), 1, 1e-6f);
}

TEST(MathUtil, SmoothDampGlidesToTheTargetWithoutPassingIt) {
  Vector3 position{0, 0, 0}, velocity{0, 0, 0};
  float scalar = 0, scalarVelocity = 0;
  float previous = 0;
  for (int frame = 0; frame < 120; ++frame) {
    position = SmoothDamp(position, {10, -5, 2}, velocity, 0.4f, 1.0f / 60);
    scalar = SmoothDamp(scalar, 10, scalarVelocity, 0.4f, 1.0f / 60);
    EXPECT_GE(position.x, previous);
    EXPECT_LE(position.x, 10);
    EXPECT_LE(scalar, 10);
    previous = position.x;
    if (frame == 23) {
      EXPECT_GT(position.x, 5);  // well on the way after 0.4 s
    }
  }
  ExpectNear(position, {10, -5, 2}, 0.05f);
  EXPECT_NEAR(scalar, position.x, 1e-4f);
  // A speed limit holds the step.
  Vector3 slow{0, 0, 0};
  // The velocity left by the glide would carry into the next call, so it is reset. A limit of 1
  // unit per second over 0.1 s then allows a step of 0.1.
  velocity = {};
  slow = SmoothDamp(slow, {100, 0, 0}, velocity, 0.1f, 0.1f, 1);
  EXPECT_LE(slow.x, 0.1f + 1e-4f);
}

}  // namespace
}  // namespace lancers
