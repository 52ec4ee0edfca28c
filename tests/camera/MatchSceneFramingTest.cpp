// The shipped match scene seen through its cameras: flat while drawing, blended into the fight
// view, both seats in the picture, and the end framings on their seat, at phone and desktop
// screen shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/RegisterTypes.h"
#include "camera/MultipleTargetCamera.h"
#include "match/GameController.h"
#include "match/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "tests/support/ShippedGameEngine.h"

namespace lancers::test {
namespace {

struct MatchRun : testing::ShippedGameEngine {
  MatchRun(int width, int height) {
    engine.screen().width = width;
    engine.screen().height = height;
    engine.AddPhaseHook(FramePhase::Input, [this] { engine.input().BeginFrame(); });
  }
  // The body of the winning session's cart, one frame per point: without it nothing holds the
  // seat, which falls at the fight start and ends the match before the fight framing is seen.
  void DrawCartBody() {
    std::ifstream in(std::string(LANCERS_TEST_FIXTURES) + "/scripts/FightWin.jsonl");
    std::string line;
    while (std::getline(in, line)) {
      const Json event = Json::parse(line);
      if (!event.contains("pointer") || event.contains("screen")) continue;
      const std::string phase = event["pointer"];
      if (phase == "up") {
        engine.input().PointerUp();
        Seconds(1.0f / 60);
        break;
      }
      const Vector3 at = Camera::main()->WorldToScreenPoint(
          {event["world"][0].get<float>(), event["world"][1].get<float>(), 0});
      if (phase == "down")
        engine.input().PointerDown({at.x, at.y});
      else
        engine.input().PointerMove({at.x, at.y});
      Seconds(1.0f / 60);
    }
    Seconds(0.5f);
  }
  Camera& CameraAt(const std::string& path) {
    return *engine.activeScene().FindByPath(path)->GetComponent<Camera>();
  }
};

// How far the blend has gone: a flat matrix carries 0 where a perspective one carries −1.
float PerspectiveShare(const Camera& camera) {
  return -camera.projectionMatrix()[2][3];
}

// Inside the picture with a margin, in front of the camera.
void ExpectInView(const Camera& camera, Vector3 world, const char* what) {
  const Vector3 v = camera.WorldToViewportPoint(world);
  EXPECT_GT(v.z, 0) << what;
  EXPECT_GT(v.x, 0.03f) << what;
  EXPECT_LT(v.x, 0.97f) << what;
  EXPECT_GT(v.y, 0.05f) << what;
  EXPECT_LT(v.y, 0.9f) << what;  // clear of the top bar
}

struct Shape {
  int width, height;
};

class MatchSceneFraming : public ::testing::TestWithParam<Shape> {};

TEST_P(MatchSceneFraming, FlatWhileDrawingThenBothSeatsThenTheEndFraming) {
  for (const char* ending : {"VictoryZoom", "VictoryFallZoom", "LossFallZoom"}) {
    SCOPED_TRACE(ending);
    MatchRun run(GetParam().width, GetParam().height);
    ASSERT_EQ(run.engine.scenes().LoadSceneNow("Match"), std::nullopt);
    run.Seconds(1);
    Camera& drawing = run.CameraAt("DrawingCamera");
    Camera& fight = run.CameraAt("FightCamera");
    LevelManager* level = run.engine.activeScene().FindObjectOfType<LevelManager>();
    ASSERT_TRUE(level && level->player && level->player->seat && level->enemy &&
                level->enemy->seat);
    auto seat = [](const Ref<Cart>& cart) { return cart->seat->transform().position(); };

    // Drawing: the fight camera is the picture and shows what the drawing camera maps.
    EXPECT_GT(fight.depth, drawing.depth);
    EXPECT_EQ(PerspectiveShare(fight), 0);
    const Vector3 p = seat(level->player);
    const Vector3 a = fight.WorldToScreenPoint(p), b = drawing.WorldToScreenPoint(p);
    EXPECT_NEAR(a.x, b.x, 0.5f);
    EXPECT_NEAR(a.y, b.y, 0.5f);
    // The player's cart whole and the opponent's card across, a tall phone's sides included.
    for (const Ref<Piece>& wheel : level->player->wheels) {
      const Vector3 centre = wheel->transform().position();
      ExpectInView(fight, centre - Vector3(0.5f, 0, 0), "a wheel's back");
      ExpectInView(fight, centre + Vector3(0.5f, 0, 0), "a wheel's front");
    }
    const Vector3 card =
        run.engine.activeScene().FindByPath("EnemyThumb/Board")->transform().position();
    ExpectInView(fight, card - Vector3(1.5f, 0, 0), "the opponent card's left");
    ExpectInView(fight, card + Vector3(1.5f, 0, 0), "the opponent card's right");

    run.DrawCartBody();
    GameController::inst->StartFight();
    run.Seconds(1.5f);
    EXPECT_GT(PerspectiveShare(fight), 0.4f);
    EXPECT_LT(PerspectiveShare(fight), 0.6f);
    run.Seconds(4);
    EXPECT_EQ(PerspectiveShare(fight), 1);
    EXPECT_EQ(Camera::main(), &fight);
    MultipleTargetCamera* mtc = run.engine.activeScene().FindObjectOfType<MultipleTargetCamera>();
    // The fight zoom has settled on the spread of the seats (kept to a phone's width) and is
    // what the picture shows.
    const float spread = std::abs(seat(level->player).x - seat(level->enemy).x);
    const float phoneView = mtc->maxZoom + (mtc->minZoom - mtc->maxZoom) *
                                               std::clamp(spread / mtc->zoomLimiter, 0.0f, 1.0f);
    const float shown = std::min(fight.aspect(), fight.wideScreenAspect);
    const float kept = glm::degrees(
        2 * std::atan(std::tan(glm::radians(phoneView) / 2) * mtc->frameAspect / shown));
    EXPECT_NEAR(mtc->WantedFieldOfView(), std::max(kept, mtc->minFrameView), 1e-3f);
    EXPECT_NEAR(fight.fieldOfView, mtc->WantedFieldOfView(), 1.5f);
    // (A window wider than the camera's wide-screen aspect shows a square screen's width.)
    const float narrowing = std::max(1.0f, fight.aspect() / fight.wideScreenAspect);
    EXPECT_NEAR(fight.projectionMatrix()[1][1],
                narrowing / std::tan(glm::radians(fight.fieldOfView) / 2), 1e-3f);
    ExpectInView(fight, seat(level->player), "player's seat");
    ExpectInView(fight, seat(level->enemy), "opponent's seat");
    // A phone's spare height goes above the carts: their seats sit near the seat line, low in
    // the picture; a landscape window keeps them in the middle.
    const float seatsAt = (fight.WorldToViewportPoint(seat(level->player)).y +
                           fight.WorldToViewportPoint(seat(level->enemy)).y) /
                          2;
    EXPECT_NEAR(seatsAt, fight.aspect() < 1 ? mtc->seatLine : 0.5f, 0.04f);

    const bool lost = std::string(ending) == "LossFallZoom";
    if (lost) {
      GameController::inst->Lose();
      mtc->LossFallZoom();
    } else {
      GameController::inst->Win();
      std::string(ending) == "VictoryZoom" ? mtc->VictoryZoom() : mtc->VictoryFallZoom();
    }
    run.Seconds(6);
    EXPECT_NEAR(fight.fieldOfView, 25, 0.5f);
    ExpectInView(fight, seat(lost ? level->enemy : level->player), "followed seat");
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, MatchSceneFraming,
                         ::testing::Values(Shape{540, 960}, Shape{540, 1170}, Shape{1280, 720}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace lancers::test
