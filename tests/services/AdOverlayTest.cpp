/*
 * Runs the simulated ad from request to reward or early close and checks its caption, its
 * countdown, its place above the scene's screens and its hold on pointer presses. A request shows
 * the overlay under the ShowADManager object; frames count it down, and it ends either in a
 * reward, which runs the pending completions, or in a press on Close, which leaves them pending.
 * Pointer input is sent through the engine, as screen points worked out from the laid-out widgets.
 */
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/system/LogCapture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ClickByPath.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiNode.h"
#include "services/ADManager.h"
#include "services/AdOverlay.h"
#include "services/MyAD.h"
#include "tests/services/ServicesTestEngine.h"

namespace lancers::test {
namespace {

// The simulated ad, headless: its widgets are laid out and hit-tested without a renderer.
struct OverlayFixture {
  ServicesTestEngine t{AdAnswer::Interactive};
  OverlayFixture() {
    t.Load();
    t.Frame();
  }
  // Null until the entry object exists. The search includes inactive children, because the
  // overlay's object is switched off whenever no ad is showing.
  AdOverlay* overlay() {
    GameObject* o = GameObject::Find("ShowADManager");
    return o ? o->GetComponentInChildren<AdOverlay>(true) : nullptr;
  }
  // The rectangle holds x, y, width and height, so one of (10, 20, 100, 40) has its centre at (60,
  // 40).
  Vector2 CloseCentre() {
    Vector4 r = overlay()->transform().Find("Close")->GetComponent<RectTransform>()->ScreenRect();
    return {r.x + r.z / 2, r.y + r.w / 2};
  }
  // Press and release fall in separate frames, so the UI gets to handle each of them.
  void Tap(Vector2 at) {
    t.engine.input().PointerDown(at);
    t.Frame();
    t.engine.input().PointerUp();
    t.Frame();
  }
};

TEST(AdOverlay, ShowsThePlacementAndCountsDownOnRealTimeThenRewards) {
  OverlayFixture f;
  Time::SetTimeScale(0);  // a paused game still sees its ad end
  f.t.asker("Win").Ask(MyAD::Names::Video_LevelWin);
  AdOverlay* overlay = f.overlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->showing());
  EXPECT_TRUE(overlay->gameObject().activeInHierarchy());
  EXPECT_EQ(overlay->caption(), "Simulated ad\nlevel_win_mfzs\nReward in 3");
  struct Step {
    int frames;
    std::string caption;
  };
  // The steps add up to 30, 61 and 121 frames. The seconds left are rounded up: 2.5 s reads 3, and
  // one frame past the first second, with about 1.98 s left, it reads 2.
  for (const Step& s :
       {Step{30, "Reward in 3"}, Step{31, "Reward in 2"}, Step{60, "Reward in 1"}}) {
    for (int i = 0; i < s.frames; ++i) f.t.Frame();
    EXPECT_NE(overlay->caption().find(s.caption), std::string::npos) << overlay->caption();
  }
  LogCapture capture;
  // With the 121 frames above, the limit of 60 reaches frame 181, the one in which the reward
  // arrives.
  for (int i = 0; i < 60 && Completions().empty(); ++i) f.t.Frame();
  EXPECT_EQ(Completions(), std::vector<std::string>{"Win:level_win_mfzs"});
  EXPECT_FALSE(overlay->showing());
  EXPECT_FALSE(overlay->gameObject().activeSelf());
  EXPECT_TRUE(capture.Contains("[engine] ad host: watched to the reward, level_win_mfzs"));
}

TEST(AdOverlay, ClosedEarlyThenWatchedRunsBothCompletionsAtTheSecondReward) {
  OverlayFixture f;
  f.t.asker("Win").Ask(MyAD::Names::Video_AddCannon);
  for (int i = 0; i < 30; ++i) f.t.Frame();
  LogCapture capture;
  f.Tap(f.CloseCentre());
  EXPECT_FALSE(f.overlay()->showing());
  EXPECT_TRUE(capture.Contains("[engine] ad host: closed before the reward, gift_mfzs"));
  // 300 frames are 5 s, longer than the whole ad, so closing it has stopped the countdown for
  // good.
  for (int i = 0; i < 300; ++i) f.t.Frame();
  EXPECT_TRUE(Completions().empty());
  EXPECT_EQ(ADManager::Instance().pendingCount(), 1u);

  f.t.asker("Shop").Ask(MyAD::Names::Video_LevelWin);
  EXPECT_TRUE(f.overlay()->showing());
  // The second ad starts again from 3 s and pays out within these 200 frames. Its reward also runs
  // the completion left over from the closed one.
  for (int i = 0; i < 200; ++i) f.t.Frame();
  EXPECT_EQ(Completions(), (std::vector<std::string>{"Win:gift_mfzs", "Shop:level_win_mfzs"}));
}

TEST(AdOverlay, ItDrawsOverTheScreensAndKeepsPressesFromThem) {
  OverlayFixture f;
  f.t.asker("Win").Ask(MyAD::Names::Video_Reset);
  const ScreenState screen = f.t.engine.screen();
  // The nodes come in drawing order, so the last one lies on top.
  std::vector<UiNode> nodes = CollectScreenUi(f.t.engine, screen.width, screen.height);
  ASSERT_FALSE(nodes.empty());
  // Drawn last, so on top: the close button's label.
  EXPECT_EQ(nodes.back().graphic->gameObject().name, "Text");
  EXPECT_EQ(nodes.back().canvas->sortingOrder, AdOverlay::kSortingOrder);

  // The scene's full-screen button is behind the ad: a press away from Close reaches nothing.
  f.Tap({20, 20});
  EXPECT_EQ(f.t.asker("Win").taps, 0);
  EXPECT_TRUE(f.overlay()->showing());

  // A second request while the ad is up keeps the ad that is up.
  f.t.asker("Shop").Ask(MyAD::Names::Video_InkUpgrade);
  // The caption still names the first placement, home_mfzs, so the second request did not take
  // over the ad.
  EXPECT_NE(f.overlay()->caption().find("home_mfzs"), std::string::npos);

  // Closed by path, as a session script clicks it; then the scene's button works again.
  EXPECT_EQ(ClickByPath(f.t.engine, "ShowADManager/AdOverlay/Close"), "");
  EXPECT_FALSE(f.overlay()->showing());
  f.Tap({20, 20});
  EXPECT_EQ(f.t.asker("Win").taps, 1);
}

TEST(AdOverlay, ASceneWithoutAnEventSystemStillClosesTheAdByPointer) {
  ServicesTestEngine t(AdAnswer::Interactive);
  ASSERT_EQ(t.LoadJson(R"({"objects": [{"name": "Win", "components": [{"type": "Asker"}]}]})"), "");
  t.asker("Win").Ask(MyAD::Names::Video_LevelFail);
  // The request above has already made the entry object, so it can be looked up before a frame has
  // run.
  AdOverlay* overlay = GameObject::Find("ShowADManager")->GetComponentInChildren<AdOverlay>(true);
  Vector4 r = overlay->transform().Find("Close")->GetComponent<RectTransform>()->ScreenRect();
  t.engine.input().PointerDown({r.x + r.z / 2, r.y + r.w / 2});
  t.Frame();
  t.engine.input().PointerUp();
  t.Frame();
  EXPECT_FALSE(overlay->showing());
}

}  // namespace
}  // namespace lancers::test
