#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera/MultipleTargetCamera.h"
#include "drawing/Cart.h"
#include "drawing/Piece.h"
#include "platform/core/Json.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "tests/match/MatchTestWorld.h"

namespace lancers::test {
namespace {

// The match scene with what the drawing stage and the fight start meet: a screen control in the
// middle of the screen with the event system, a drawing camera and the fight camera.
std::string SceneWithCamerasAndAControl() {
  Json scene = Json::parse(MatchTestWorld::MatchScene({}));
  Json& objects = scene["objects"];
  objects.push_back(
      {{"name", "Controls"},
       {"components", Json::array({{{"type", "Canvas"}}})},
       {"children",
        Json::array(
            {{{"name", "Fight"},
              {"components", Json::array({{{"type", "RectTransform"}, {"sizeDelta", {200, 100}}},
                                          {{"type", "Image"}}})}}})}});
  objects.push_back({{"name", "Events"}, {"components", Json::array({{{"type", "EventSystem"}}})}});
  objects.push_back(
      {{"name", "DrawingCamera"}, {"components", Json::array({{{"type", "Camera"}}})}});
  objects.push_back(
      {{"name", "FightCamera"},
       {"components", Json::array({{{"type", "Camera"}}, {{"type", "MultipleTargetCamera"}}})}});
  for (Json& object : objects)
    if (object["name"] == "Controller") object["components"][0]["drawingCamera"] = "DrawingCamera";
  return scene.dump();
}

// Screen 1080 x 1920 at canvas scale 1: the control spans x 440..640, y 910..1010.
constexpr Vector2 kOnControl{540, 960}, kOffControl{540, 200};

struct World {
  MatchTestWorld world;
  std::vector<bool> answers;  // isUIClicked, asked once a frame after the updates, as Draw does
  World() {
    EXPECT_EQ(world.Start(SceneWithCamerasAndAControl()), "");
    Engine& e = world.engine();
    e.screen().width = 1080;
    e.screen().height = 1920;
    e.AddPhaseHook(FramePhase::Input, [&e] { e.input().BeginFrame(); });
    world.Frames(1);
    e.AddPhaseHook(FramePhase::AfterUpdate,
                   [this] { answers.push_back(world.controller().isUIClicked()); });
  }
  Input& input() { return world.engine().input(); }
  bool Frame() {
    world.Frames(1);
    return answers.back();
  }
};

TEST(GameControllerPointer, APressOrReleaseOnAControlIsTheScreensNotTheDrawings) {
  World w;
  w.input().PointerDown(kOnControl);
  EXPECT_TRUE(w.Frame()) << "pressed on the control";
  EXPECT_FALSE(w.Frame()) << "held on it: neither pressed nor released this frame";
  w.input().PointerUp();
  EXPECT_TRUE(w.Frame()) << "released on it";
  EXPECT_FALSE(w.Frame()) << "resting on it";

  w.input().PointerDown(kOffControl);
  EXPECT_FALSE(w.Frame()) << "pressed beside it";
  w.input().PointerMove(kOnControl);
  EXPECT_FALSE(w.Frame()) << "dragged onto it";
  w.input().PointerUp();
  EXPECT_TRUE(w.Frame()) << "released on it after a drag";
}

TEST(GameControllerPointer, OnlyATouchInItsFirstPhaseCanLandOnAControl) {
  World w;
  w.input().TouchEvent(3, TouchPhase::Began, kOnControl);
  EXPECT_TRUE(w.Frame()) << "a finger coming down on the control";
  w.input().TouchEvent(3, TouchPhase::Ended, kOnControl);
  EXPECT_FALSE(w.Frame()) << "lifted from the control: released, but not a first phase";

  w.input().TouchEvent(4, TouchPhase::Began, kOffControl);
  EXPECT_FALSE(w.Frame()) << "a finger coming down beside the control";
  w.input().TouchEvent(4, TouchPhase::Ended, kOffControl);
  EXPECT_FALSE(w.Frame());

  // A finger resting on the control while a mouse press comes: the first touch decides, and it
  // is no longer in its first phase.
  w.input().TouchEvent(5, TouchPhase::Began, kOnControl);
  EXPECT_TRUE(w.Frame());
  w.input().PointerDown(kOnControl);
  EXPECT_FALSE(w.Frame());
}

// The drawing camera's object goes and the fight camera takes both seats 0.7 s into the fight,
// on real time: a paused simulation must not keep the drawing camera up.
TEST(GameControllerFightStart, TheTwoDelayedCallsRunAfterSevenTenthsOfRealTime) {
  for (float timeScale : {1.0f, 0.0f}) {
    SCOPED_TRACE(timeScale == 0 ? "paused" : "running");
    World w;
    GameObject* drawing = w.world.Find("DrawingCamera");
    auto* fightCamera = w.world.Find("FightCamera")->GetComponent<MultipleTargetCamera>();
    ASSERT_NE(fightCamera, nullptr);
    Time::SetTimeScale(timeScale);
    w.world.controller().StartFight();
    EXPECT_EQ(w.world.controller().State, GameController::States::play);
    w.world.Frames(40);  // 0.667 s
    EXPECT_TRUE(drawing->activeSelf());
    EXPECT_TRUE(fightCamera->targets.empty());
    w.world.Frames(3);  // 0.717 s
    EXPECT_FALSE(drawing->activeSelf());
    ASSERT_EQ(fightCamera->targets.size(), 2u);
    EXPECT_EQ(fightCamera->targets[0].get(), &w.world.levels().player->seat->gameObject());
    EXPECT_EQ(fightCamera->targets[1].get(), &w.world.levels().enemy->seat->gameObject());
    w.world.Frames(60);
    EXPECT_EQ(fightCamera->targets.size(), 2u) << "each call runs once";
  }
}

}  // namespace
}  // namespace lancers::test
