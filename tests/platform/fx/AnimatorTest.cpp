/*
 * Drives Animator components through clips given as JSON and checks the transforms and tints they
 * write. The tests start clips by trigger, by name or as the default clip, run frames and compare
 * with values worked out by hand. The frame counts rest on a step of one sixtieth of a second, so
 * 15 frames are 0.25 s. A trigger waits for the next frame, while Play applies the clip's first
 * values at once.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/system/LogCapture.h"
#include "tests/platform/fx/FxTestTypes.h"

namespace lancers::test {
namespace {

// The position track begins halfway through the clip, so for the first 0.25 s it has no earlier
// key to blend from, while scale is already moving.
const char* kPopup = R"({"name": "Popup", "duration": 0.5,
    "scale": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.5, "value": [2, 3, 1]}],
    "position": [{"time": 0.25, "value": [0, 1, 0]}, {"time": 0.5, "value": [4, 1, 0]}]})";

TEST(FxAnimator, TriggerPlaysItsClipInterpolatesAndHoldsTheEnd) {
  FxEngine t;
  ASSERT_EQ(t.LoadOne("Animator", std::string(R"("clips": [)") + kPopup + "]"), "");
  auto& animator = t.Get<Animator>("P");
  Transform& tr = t.Object("P").transform();
  t.Frames(2);
  EXPECT_FALSE(animator.isPlaying());
  EXPECT_EQ(tr.localScale(), Vector3(1, 1, 1));

  animator.SetTrigger("Popup");
  t.Frames(1);  // the trigger fires: the clip starts at its beginning
  EXPECT_TRUE(animator.isPlaying());
  EXPECT_EQ(animator.clipTime(), 0);
  t.Frames(15);  // a quarter of a second in
  // Halfway between the scale keys: x from 1 to 2 gives 1.5, y from 1 to 3 gives 2.
  EXPECT_NEAR(tr.localScale().x, 1.5, 1e-4);
  EXPECT_NEAR(tr.localScale().y, 2.0, 1e-4);
  EXPECT_NEAR(tr.localPosition().x, 0, 1e-4);  // before the first position key: its value
  t.Frames(6);                                 // 0.35 s
  // 0.1 s into the 0.25 s between the position keys is 0.4 of the way, and 0.4 of 4 is 1.6.
  EXPECT_NEAR(tr.localPosition().x, 1.6, 1e-4);

  t.Frames(30);
  EXPECT_FALSE(animator.isPlaying());
  // The comparison is exact because a finished clip lands on its last keys however far the final
  // frame overshoots. The values then stay; nothing returns to the pose before the clip.
  EXPECT_EQ(tr.localScale(), Vector3(2, 3, 1));
  EXPECT_EQ(tr.localPosition(), Vector3(4, 1, 0));
  t.Frames(5);
  EXPECT_EQ(tr.localScale(), Vector3(2, 3, 1));
}

TEST(FxAnimator, ResetTriggerTakesItBackAndUnknownNamesLogOnce) {
  FxEngine t;
  ASSERT_EQ(t.LoadOne("Animator", std::string(R"("clips": [)") + kPopup + "]"), "");
  auto& animator = t.Get<Animator>("P");
  animator.SetTrigger("Popup");
  // No frame runs between the two calls, so the trigger is taken back before it can fire.
  animator.ResetTrigger("Popup");
  t.Frames(3);
  EXPECT_FALSE(animator.isPlaying());

  LogCapture log;
  animator.SetTrigger("Show");
  animator.SetTrigger("Show");
  animator.Play("Show");
  t.Frames(1);
  EXPECT_FALSE(animator.isPlaying());
  int lines = 0;
  for (auto& line : log.lines())
    if (line.text.find("no clip named \"Show\"") != std::string::npos) ++lines;
  // Three calls through two methods share one message, so a script that repeats a wrong name each
  // frame does not flood the log.
  EXPECT_EQ(lines, 1);
}

TEST(FxAnimator, ScriptCallsReachTheAnimatorByName) {
  FxEngine t;
  ASSERT_EQ(t.LoadOne("Animator", std::string(R"("clips": [)") + kPopup + "]"), "");
  t.Object("P").SendMessage("SetTrigger", OpArg(std::string("Popup")));
  // As with a direct call, the trigger needs a frame before the clip counts as playing.
  t.Frames(1);
  EXPECT_TRUE(t.Get<Animator>("P").isPlaying());
}

TEST(FxAnimator, AlphaMultipliesTheOriginalAlphaOfEveryTintable) {
  FxEngine t;
  ASSERT_EQ(t.LoadJson(R"({"objects": [{"name": "P", "components": [{"type": "TintProbe",
      "color": [1, 0, 0, 1]}, {"type": "Animator", "clips": [{"name": "Fade", "duration": 1,
      "alpha": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]}]}],
      "children": [{"name": "C", "active": false, "components": [{"type": "TintProbe",
      "color": [0, 1, 0, 0.5]}]}]}]})"),
            "");
  auto& root = t.Get<TintProbe>("P");
  auto& child = t.Get<TintProbe>("P/C");
  t.Get<Animator>("P").Play("Fade");
  t.Frames(30);
  // Halfway through, the factor is 0.5: the root goes from 1 to 0.5 and the child from 0.5 to
  // 0.25. The child is inactive and is still tinted.
  EXPECT_NEAR(root.color.a, 0.5, 1e-4);
  EXPECT_NEAR(child.color.a, 0.25, 1e-4);
  EXPECT_EQ(child.color.g, 1);  // colour channels are left alone
  t.Frames(40);
  EXPECT_EQ(root.color.a, 0);
  EXPECT_EQ(child.color.a, 0);

  t.Get<Animator>("P").Play("Fade");  // from the original alphas again, not from zero
  EXPECT_EQ(root.color.a, 1);
  EXPECT_NEAR(child.color.a, 0.5, 1e-6);
}

TEST(FxAnimator, UnscaledTimeRunsWhileTheGameIsPaused) {
  FxEngine t;
  std::string clip = R"({"name": "Grow", "duration": 1,
      "scale": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [1, 1, 1]}]})";
  ASSERT_EQ(t.LoadJson(R"({"objects": [
      {"name": "Game", "components": [{"type": "Animator", "defaultClip": "Grow",
        "clips": [)" + clip +
                       R"(]}]},
      {"name": "Menu", "components": [{"type": "Animator", "defaultClip": "Grow",
        "unscaledTime": true, "speed": 2, "clips": [)" +
                       clip + "]}]}]}"),
            "");
  t.engine.time().timeScale = 0;
  t.Frames(15);
  // The paused clip has started but stands at its first key, scale 0.
  EXPECT_EQ(t.Object("Game").transform().localScale().x, 0);
  // 15 frames are 0.25 s of real time, doubled by speed to 0.5 s of a one-second clip.
  EXPECT_NEAR(t.Object("Menu").transform().localScale().x, 0.5, 1e-4);
}

TEST(FxAnimator, LoopingClipWrapsAndDefaultClipPlaysOnEachShow) {
  FxEngine t;
  ASSERT_EQ(t.LoadOne("Animator", R"("defaultClip": "Bob", "clips": [{"name": "Bob",
      "duration": 0.5, "loop": true,
      "position": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 1, 0]}]}])"),
            "");
  Transform& tr = t.Object("P").transform();
  t.Frames(39);  // 0.65 s: 0.15 s into the second loop
  EXPECT_TRUE(t.Get<Animator>("P").isPlaying());
  // 0.15 s of the 0.5 s ramp is 0.3 of the way up. All 39 frames count here, whereas a triggered
  // clip spends its first frame at time 0.
  EXPECT_NEAR(tr.localPosition().y, 0.3, 1e-3);

  t.Object("P").SetActive(false);
  t.Object("P").SetActive(true);
  // No frame has run since the object was shown again, so showing it both rewinds the clip and
  // applies its first key.
  EXPECT_EQ(t.Get<Animator>("P").clipTime(), 0);
  EXPECT_EQ(tr.localPosition().y, 0);
}

}  // namespace
}  // namespace lancers::test
