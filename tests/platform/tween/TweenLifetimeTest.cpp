/*
 * Checks when tweens start, wait, finish and die: which clock they follow, what destroying an
 * owner or target does, how killing and throwing callbacks behave, and how delays and loops add
 * up. Frames are 1/60 s, so the frame counts place each check just before, at or after an expected
 * moment. Callbacks bump local counters, and the count held by TweenSystem shows whether dead
 * tweens were really dropped.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/system/LogCapture.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"
#include "tests/platform/tween/TweenTestEngine.h"

namespace lancers {
namespace {

using test::TweenEngine;

// Starts two tweens on its own fields in its first Update, as game components do.
class Zoomer : public Behaviour {
 public:
  float fieldOfView = 60;
  float zoom = 0;
  void Update() override {
    // The post-increment lets only the first call through; without it every frame would start two
    // more tweens.
    if (updates++ > 0) return;
    // The lambdas capture this, so the tweens must not outlive the component; passing it as the
    // owner ties them to its lifetime.
    Tweens::To(
        *this, [this] { return fieldOfView; }, [this](float v) { fieldOfView = v; }, 3.0f, 0);
    Tweens::To(
        *this, [this] { return zoom; }, [this](float v) { zoom = v; }, 1.0f, 1)
        .SetEase(Ease::Linear);
  }

 private:
  int updates = 0;
};

TEST(TweenClocks, RealTimeDelayedCallFiresWhileTimeIsStoppedGameTimeOneWaits) {
  TweenEngine t;
  GameObject& owner = t.Make();
  int real = 0, game = 0;
  Tweens::DelayedCall(owner, 0.5f, [&] { ++real; });
  Tweens::DelayedCall(
      owner, 0.5f, [&] { ++game; }, /*realTime=*/false);
  Time::SetTimeScale(0);
  // 29 frames are about 0.483 s, just short of the delay, and the next frame reaches 0.5 s.
  t.Frames(29);
  EXPECT_EQ(real, 0);
  t.Frames(1);
  EXPECT_EQ(real, 1);
  // Two more seconds of real time pass while game time stands still, so the game-time call has
  // made no progress and still needs its full half second afterwards.
  t.Frames(120);
  EXPECT_EQ(game, 0);
  Time::SetTimeScale(1);
  t.Frames(30);
  EXPECT_EQ(game, 1);
  EXPECT_EQ(real, 1);
}

TEST(TweenClocks, GameTimeTweenFollowsTimeScaleRealTimeTweenDoesNot) {
  TweenEngine t;
  GameObject& owner = t.Make();
  float game = 0, real = 0;
  Tweens::To(
      owner, [&] { return game; }, [&](float v) { game = v; }, 1.0f, 1)
      .SetEase(Ease::Linear);
  Tweens::To(
      owner, [&] { return real; }, [&](float v) { real = v; }, 1.0f, 1)
      .SetEase(Ease::Linear)
      .SetUpdate(true);
  Time::SetTimeScale(0.5f);
  // Half a second of real time is 0.25 s of game time at half speed.
  t.Frames(30);
  EXPECT_NEAR(game, 0.25f, 1e-4);
  EXPECT_NEAR(real, 0.5f, 1e-4);
}

TEST(TweenOwnership, CallbacksNeverRunAfterTheOwnerIsDestroyed) {
  TweenEngine t;
  GameObject& owner = t.Make("Owner");
  GameObject& other = t.Make("Other");
  int updates = 0, completes = 0, calls = 0;
  float value = 0;
  Tween tween = Tweens::To(
                    owner, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1)
                    .OnUpdate([&] { ++updates; })
                    .OnComplete([&] { ++completes; });
  // A transform tween aimed at another object, owned by this one.
  Tweens::Move(other.transform(), {5, 0, 0}, 1).SetOwner(owner).OnComplete([&] { ++completes; });
  Tweens::DelayedCall(owner, 0.5f, [&] { ++calls; });
  t.Frames(10);
  ASSERT_EQ(updates, 10);
  Destroy(&owner);
  t.Frames(1);  // the destruction takes effect at the end of this frame
  // Taken after the destruction frame, since the tweens may still step once while the owner is
  // waiting to be destroyed.
  const int seen = updates;
  const float x = other.transform().position().x;
  t.Frames(120);
  EXPECT_EQ(updates, seen);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(calls, 0);
  // The moved object is still alive, so a frozen position shows that the owner's death alone
  // stopped the tween.
  EXPECT_EQ(other.transform().position().x, x);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(t.engine.Service<TweenSystem>().count(), 0u);
  tween.Kill(true);  // a dead handle is harmless
  EXPECT_EQ(completes, 0);
}

TEST(TweenOwnership, DestroyingTheTargetAloneEndsItsTween) {
  TweenEngine t;
  GameObject& owner = t.Make("Owner");
  GameObject& target = t.Make("Target");
  int completes = 0;
  Tweens::PunchScale(target.transform(), {1, 1, 1}, 1).SetOwner(owner).OnComplete([&] {
    ++completes;
  });
  t.Frames(5);
  DestroyImmediate(&target);
  // Two seconds is twice the tween's length, so OnComplete would have run by now had the tween
  // survived. The owner stays alive throughout.
  t.Frames(120);
  EXPECT_EQ(completes, 0);
}

TEST(TweenOwnership, KillAllByOwnerOrTargetAndKillWithComplete) {
  TweenEngine t;
  GameObject& a = t.Make("A");
  int completes = 0;
  Tween move = Tweens::Move(a.transform(), {3, 0, 0}, 1).OnComplete([&] { ++completes; });
  Tweens::Rotate(a.transform(), {0, 0, 90}, 1);
  t.Frames(10);
  // Completing through Kill jumps to the end value and runs OnComplete within the call, with no
  // frame needed.
  move.Kill(/*complete=*/true);
  EXPECT_EQ(a.transform().position().x, 3.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(move.IsActive());
  // KillAll returns how many tweens it ended; the move is already dead and does not count.
  EXPECT_EQ(Tweens::KillAll(a.transform()), 1);  // the rotation, aimed at the transform
  Tweens::MoveY(a.transform(), 2, 1);
  // The transform tween was given no explicit owner, yet it is found through the game object that
  // holds the transform.
  EXPECT_EQ(Tweens::KillAll(a), 1);
  EXPECT_EQ(Tweens::KillAll(a), 0);
}

TEST(TweenErrors, ThrowingCallbackIsLoggedAndKillsOnlyItsTween) {
  TweenEngine t;
  GameObject& owner = t.Make();
  LogCapture capture;
  int later = 0;
  Tween bad = Tweens::DelayedCall(owner, 0.1f, [] {
                throw std::runtime_error("boom");
              }).OnComplete([&] { ++later; });
  Tween good = Tweens::DelayedCall(owner, 0.2f, [&] { ++later; });
  // Half a second covers both delays, so the good call must still fire after the bad one has
  // thrown.
  t.Frames(30);
  EXPECT_TRUE(capture.Contains("DelayedCall tween: action threw (boom); tween killed"));
  EXPECT_FALSE(bad.IsActive());
  EXPECT_EQ(later, 1);  // only the good call; the bad one's OnComplete never ran
  EXPECT_FALSE(good.IsActive());
}

TEST(TweenTiming, ZeroLengthTweenEndsOnItsFirstStep) {
  TweenEngine t;
  GameObject& owner = t.Make();
  int value = 3;
  t.Frames(1);
  Tween tween = Tweens::To(
      owner, [&] { return value; }, [&](int v) { value = v; }, 40, 0);
  // Between frames the next step is the tween's first: no time needed for a zero-length one.
  t.Frames(1);
  EXPECT_EQ(value, 40);
  EXPECT_FALSE(tween.IsActive());
}

TEST(TweenTiming, TweenStartedInUpdateCountsFromThatFrameAndDiesWithItsComponent) {
  TweenEngine t;
  t.engine.registry().Register<Zoomer>("Zoomer");
  GameObject& camera = t.Make("Camera");
  auto* zoomer = camera.AddComponent<Zoomer>();
  t.Frames(1);
  // The tween was started and finished within this one frame, while the one-second tween below is
  // still at its start: its clock begins here, not a frame earlier.
  EXPECT_EQ(zoomer->fieldOfView, 3.0f);  // a zero-length tween lands at once
  EXPECT_EQ(zoomer->zoom, 0.0f);
  t.Frames(30);
  EXPECT_NEAR(zoomer->zoom, 0.5f, 1e-4);
  Destroy(zoomer);
  t.Frames(2);  // gone at the end of the first; its tween is dropped in the next step
  EXPECT_EQ(camera.GetComponent<Zoomer>(), nullptr);
  // The zoom tween was only halfway, so an empty system means it was dropped and did not finish.
  EXPECT_EQ(t.engine.Service<TweenSystem>().count(), 0u);
}

TEST(TweenTiming, DelayThenLoopsYoyo) {
  TweenEngine t;
  GameObject& owner = t.Make();
  float v = 0;
  int completes = 0;
  // The delay passes once, then come two loops of 0.5 s, forward and back, for 1.5 s or 90 frames
  // in total.
  Tween tween = Tweens::To(
                    owner, [&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f)
                    .SetEase(Ease::Linear)
                    .SetDelay(0.5f)
                    .SetLoops(2, LoopType::Yoyo)
                    .OnComplete([&] { ++completes; });
  // One frame short of the delay, the tween is active but not yet playing.
  t.Frames(29);
  EXPECT_FALSE(tween.IsPlaying());
  EXPECT_TRUE(tween.IsActive());
  t.Frames(1);  // the delay is over: it starts at its start value
  EXPECT_TRUE(tween.IsPlaying());
  EXPECT_NEAR(v, 0.0f, 1e-4);
  t.Frames(30);  // end of the forward loop
  EXPECT_NEAR(v, 1.0f, 1e-4);
  // Halfway through the backward loop, v has come down from 1 to 0.5.
  t.Frames(15);
  EXPECT_NEAR(v, 0.5f, 1e-4);
  EXPECT_EQ(completes, 0);
  t.Frames(15);
  // An even number of yoyo loops ends on the start value, and OnComplete runs once after the last
  // loop, not after each.
  EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(completes, 1);
}

}  // namespace
}  // namespace lancers
