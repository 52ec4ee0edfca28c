/*
 * Runs each kind of tween on transforms and plain variables in an engine that steps 1/60 s frames,
 * so 30 frames are half a second. The tests set the starting state, create the tween and then
 * advance frames, comparing the values on the way and at the end. Midway values get a tolerance,
 * while several end values must match exactly because a finished tween lands on its target.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/tween/Tweens.h"
#include "tests/platform/tween/TweenTestEngine.h"

namespace lancers {
namespace {

using test::TweenEngine;

TEST(TweenKinds, DefaultEaseIsOutQuad) {
  TweenEngine t;
  GameObject& owner = t.Make();
  float a = 0, b = 0;
  // The tween reads and writes the variable only through the two lambdas; the owner ties it to an
  // object's lifetime. The second tween is the linear control.
  Tweens::To(
      owner, [&] { return a; }, [&](float v) { a = v; }, 1.0f, 1);
  Tweens::To(
      owner, [&] { return b; }, [&](float v) { b = v; }, 1.0f, 1)
      .SetEase(Ease::Linear);
  t.Frames(30);
  EXPECT_NEAR(a, Evaluate(Ease::OutQuad, 0.5f), 1e-4);  // 0.75
  EXPECT_NEAR(b, 0.5f, 1e-4);
  t.Frames(30);
  EXPECT_EQ(a, 1.0f);
}

TEST(TweenKinds, PunchScaleReachesItsPeakAndEndsExactlyAtTheStart) {
  TweenEngine t;
  GameObject& piece = t.Make();
  const Vector3 start{0.7f, 1.3f, 1};
  piece.transform().SetLocalScale(start);
  bool done = false;
  Tweens::PunchScale(piece.transform(), {0.25f, 0.25f, 0.25f}, 0.5f).OnComplete([&] {
    done = true;
  });
  float peak = 0;
  for (int i = 0; i < 30; ++i) {
    t.Frames(1);
    // Sampling once per frame can miss the true peak of 0.25, so the check below asks only for
    // more than 0.2.
    peak = std::max(peak, piece.transform().localScale().x - start.x);
  }
  EXPECT_TRUE(done);
  EXPECT_GT(peak, 0.2f);
  EXPECT_EQ(piece.transform().localScale(), start);
}

std::vector<Vector3> ShakeTrail(uint64_t seed) {
  // A fresh engine for each trail leaves the seed as the only difference between runs.
  TweenEngine t(seed);
  GameObject& slider = t.Make();
  slider.transform().SetLocalPosition({10, 20, 0});
  Tweens::ShakePosition(slider.transform(), 0.25f, 50, 20, 90, false, true);
  std::vector<Vector3> trail;
  // Twenty frames last a third of a second, longer than the 0.25 s shake, so the last entry is the
  // resting position.
  for (int i = 0; i < 20; ++i) {
    t.Frames(1);
    trail.push_back(slider.transform().localPosition());
  }
  return trail;
}

TEST(TweenKinds, ShakeIsDeterministicForASeedAndEndsAtTheStart) {
  const std::vector<Vector3> first = ShakeTrail(7);
  EXPECT_EQ(ShakeTrail(7), first);
  EXPECT_NE(ShakeTrail(8), first);
  EXPECT_EQ(first.back(), Vector3(10, 20, 0));
  bool moved = false;
  for (const Vector3& p : first) {
    moved = moved || glm::length(p - Vector3(10, 20, 0)) > 5;
    EXPECT_EQ(p.z, 0.0f);  // a float strength shakes in the plane
  }
  EXPECT_TRUE(moved);
}

TEST(TweenKinds, ShakeWithSnappingMovesInWholeUnits) {
  TweenEngine t;
  GameObject& g = t.Make();
  Tweens::ShakePosition(g.transform(), 0.5f, Vector3(3, 3, 0), 10, 90, true, false);
  for (int i = 0; i < 30; ++i) {
    t.Frames(1);
    const Vector3 p = g.transform().localPosition();
    // A position in whole units equals its own rounding.
    EXPECT_EQ(p, glm::round(p));
  }
}

TEST(TweenKinds, BlendableMovesOfOneObjectSum) {
  TweenEngine t;
  GameObject& cam = t.Make();
  cam.transform().SetPosition({1, 1, 1});
  Tweens::BlendableMoveBy(cam.transform(), {0, -8, 0}, 1);
  Tweens::BlendableMoveBy(cam.transform(), {4, 2, 0}, 0.5f).SetEase(Ease::Linear);
  t.Frames(15);
  const Vector3 mid = cam.transform().position();
  // After 0.25 s the linear move is halfway, adding 2 to x and 1 to y. The other has eased to
  // 0.4375, taking 3.5 off y, so y is 1 + 1 - 3.5 = -1.5. Each tween adds its own change instead
  // of writing an absolute position, or one would overwrite the other.
  EXPECT_NEAR(mid.x, 1 + 2, 1e-4);
  EXPECT_NEAR(mid.y, 1 + 1 - 8 * Evaluate(Ease::OutQuad, 0.25f), 1e-4);
  t.Frames(45);
  const Vector3 end = cam.transform().position();
  EXPECT_NEAR(end.x, 5, 1e-4);
  EXPECT_NEAR(end.y, -5, 1e-4);
  EXPECT_NEAR(end.z, 1, 1e-4);
}

TEST(TweenKinds, MoveYLeavesTheOtherAxesFree) {
  TweenEngine t;
  GameObject& decor = t.Make();
  decor.transform().SetPosition({2, 0, 3});
  Tweens::MoveY(decor.transform(), 55, 1);
  t.Frames(30);
  // Moves x while the tween is running. The shift from 2 to 3 survives to the end because the
  // tween writes y alone.
  decor.transform().Translate({1, 0, 0});
  t.Frames(30);
  EXPECT_EQ(decor.transform().position(), Vector3(3, 55, 3));
}

TEST(TweenKinds, RotateGoesTheShortWayRound) {
  TweenEngine t;
  GameObject& cam = t.Make();
  cam.transform().SetEulerAngles({0, 0, 350});
  Tweens::Rotate(cam.transform(), {0, 0, 10}, 1).SetEase(Ease::Linear);
  for (int i = 1; i <= 60; ++i) {
    t.Frames(1);
    const float z = cam.transform().eulerAngles().z;
    EXPECT_TRUE(z >= 349.99f || z <= 10.01f) << "frame " << i << ": z = " << z;
    if (i == 30) {
      // Halfway, z may read just above 0 or just below 360. Adding 180 before the modulo brings
      // both close to 180, so one comparison serves.
      EXPECT_NEAR(std::fmod(z + 180.0f, 360.0f), 180.0f, 1e-2);  // through 0
    }
  }
  EXPECT_NEAR(cam.transform().eulerAngles().z, 10.0f, 1e-3);
}

TEST(TweenKinds, RelativeMoveAndIntTweenRoundToSteps) {
  TweenEngine t;
  GameObject& coin = t.Make();
  coin.transform().SetPosition({1, 2, 0});
  // SetRelative makes the target an offset from the start: (1, 2) plus (1, 1) ends at (2, 3).
  Tweens::Move(coin.transform(), {1, 1, 0}, 0.5f).SetRelative();
  int caption = 100;
  std::vector<int> seen;
  Tweens::To(
      coin, [&] { return caption; }, [&](int v) { caption = v; }, 110, 4.0f)
      .SetEase(Ease::Linear)
      .OnUpdate([&] { seen.push_back(caption); });
  t.Frames(240);
  EXPECT_EQ(coin.transform().position(), Vector3(2, 3, 0));
  EXPECT_EQ(caption, 110);
  // Four seconds at 60 frames each give one update per frame, the final one included. The caption
  // climbs only 10 steps in that time, so repeated values are expected and only a decrease is
  // wrong.
  EXPECT_EQ(seen.size(), 240u);
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
}

}  // namespace
}  // namespace lancers
