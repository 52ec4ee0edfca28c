/*
 * Loads small JSON scenes into a headless engine, steps a fixed number of frames and checks the
 * resulting positions, fields of view, flags and log lines. The CameraPoint tests share one scene
 * and hand it the two carts before calling Init; from there the match is driven only by writing
 * the controller's State and stepping a frame. Tests that loop over screens or flags build a new
 * world per case, so no camera state carries over.
 */
#include <gtest/gtest.h>

#include <string>

#include "camera/CameraFitter.h"
#include "camera/CameraPoint.h"
#include "camera/VictoryScreenCameraFollow.h"
#include "platform/system/LogCapture.h"
#include "services/ABTestManager.h"
#include "tests/camera/CameraTestWorld.h"

namespace lancers::test {
namespace {

using States = GameController::States;

// ControllerAndCarts gives bare objects without brackets, so the array is closed here. Main starts
// orthographic at 50 degrees, which makes the later swap to perspective at 3 degrees visible.
std::string PointScene() {
  return "[" + ControllerAndCarts() + R"(,
      {"name": "Main", "tag": "MainCamera", "components": [
        {"type": "Camera", "orthographic": true, "fieldOfView": 50}]},
      {"name": "Point", "position": [0, 2, 0], "components": [{"type": "CameraPoint"}]}])";
}

TEST(CameraPoint, TheBaseDistanceFollowsTheScreen) {
  struct Case {
    int width, height;
    float zoom;
  };
  // The larger distance belongs to a band of tall screens only: height over width of 2.17 and 2.22
  // gives 40, while exactly 2 and 2.5 fall outside and keep 30, as do 16:9 and landscape.
  for (Case k : {Case{540, 960, 30}, Case{540, 1170, 40}, Case{450, 1000, 40}, Case{500, 1000, 30},
                 Case{400, 1000, 30}, Case{1280, 720, 30}}) {
    SCOPED_TRACE(std::to_string(k.width) + "x" + std::to_string(k.height));
    CameraWorld w(k.width, k.height);
    ASSERT_EQ(w.Load(PointScene()), "");
    w.Frames(1);
    CameraPoint& point = w.Get<CameraPoint>("Point");
    point.player = &w.Get<Cart>("PlayerCart");
    point.enemy = &w.Get<Cart>("EnemyCart");
    // Both carts are set before Init, and the seats it ends up with are the ones those carts refer
    // to.
    point.Init();
    EXPECT_EQ(point.seatPlayer(), &w.Get<Piece>("PlayerCart/Seat"));
    EXPECT_EQ(point.seatEnemy(), &w.Get<Piece>("EnemyCart/Seat"));
    EXPECT_FLOAT_EQ(point.zoom(), k.zoom);
  }
}

TEST(CameraPoint, SwapsTheMainCameraFramesTheSeatsAndZoomsInAtTheEnd) {
  CameraWorld w;
  LogCapture log;
  ASSERT_EQ(w.Load(PointScene()), "");
  w.Frames(1);
  CameraPoint& point = w.Get<CameraPoint>("Point");
  point.player = &w.Get<Cart>("PlayerCart");
  point.enemy = &w.Get<Cart>("EnemyCart");
  point.Init();
  GameController& controller = w.Get<GameController>("GameController");
  Camera& main = w.Get<Camera>("Main");

  // Nothing happens while drawing.
  w.Frames(3);
  EXPECT_EQ(point.counter(), 0);
  ExpectNear(w.PositionOf("Point"), {0, 2, 0});

  // The state is polled, so one frame after the write is enough for the swap to start.
  controller.State = States::play;
  w.Frames(1);
  EXPECT_TRUE(log.Contains("camera swap init"));
  EXPECT_EQ(point.counter(), 2);
  EXPECT_FALSE(main.orthographic);
  EXPECT_FLOAT_EQ(main.fieldOfView, 3);
  ExpectNear(w.PositionOf("Main"), {0.21f, 0, -523.7f});
  // Seats 10 apart with the base distance 30: midway between them, 40 back.
  ExpectNear(w.PositionOf("Point"), {5, 2, -40});

  w.Seconds(0.7f);
  ExpectNear(w.PositionOf("Main"), {7.25f, 13.94f, -50});
  EXPECT_FLOAT_EQ(main.fieldOfView, 60);
  ExpectTurn(main.transform(), {15, 0, 0});

  // The framing follows the seats.
  w.Place("EnemyCart/Seat", {20, 1, 0});
  // One frame suffices because the framing is not smoothed: the midpoint of 0 and 20 is 10, and
  // the depth is the base 30 plus the spread 20, so -50.
  w.Frames(1);
  ExpectNear(w.PositionOf("Point"), {10, 2, -50});

  controller.State = States::win;
  w.Frames(1);
  EXPECT_EQ(point.counter(), 3);
  EXPECT_TRUE(log.Contains("gameover zoom"));
  // Over these 66 frames the base distance drops from 30 to 15 and the point sinks by 8. With the
  // seats still 20 apart, the depth becomes -(15 + 20) = -35.
  w.Seconds(1.1f);
  EXPECT_FLOAT_EQ(point.zoom(), 15);
  ExpectNear(w.PositionOf("Point"), {10, -6, -35});
  EXPECT_EQ(point.counter(), 3);  // it never goes back
}

TEST(CameraFitter, WidensTheMainCameraByTheShareOfANineBySixteenScreen) {
  struct Case {
    int width, height;
    float factor;
  };
  // The factor is 0.5625 divided by width over height. At 450x1000 that is 0.5625 / 0.45 = 1.25,
  // so 60 degrees become 75; a landscape screen gets a factor below 1 and narrows.
  for (Case k : {Case{540, 960, 1}, Case{450, 1000, 1.25f}, Case{540, 1170, 0.5625f * 1170 / 540},
                 Case{1280, 720, 0.5625f * 720 / 1280}}) {
    SCOPED_TRACE(std::to_string(k.width) + "x" + std::to_string(k.height));
    CameraWorld w(k.width, k.height);
    ASSERT_EQ(w.Load(R"([{"name": "Main", "tag": "MainCamera", "components": [
        {"type": "Camera", "fieldOfView": 60}]},
        {"name": "Fitter", "components": [{"type": "CameraFitter"}]}])"),
              "");
    // Two frames also show that the factor is applied once: applying it on both would give 93.75
    // degrees at 450x1000.
    w.Frames(2);
    EXPECT_NEAR(w.Get<Camera>("Main").fieldOfView, 60 * k.factor, 1e-3f);
  }
}

TEST(ABTESTDynamicCamera, AllowsDynamicResolutionOnlyWhenTheFlagIsOn) {
  // Testing both values shows that the camera's setting comes from the flag and is not a constant.
  for (bool flag : {false, true}) {
    SCOPED_TRACE(flag);
    CameraWorld w;
    ASSERT_EQ(w.Load(std::string(R"([{"name": "Flags", "components": [
        {"type": "ABTestManager", "dynamicResolutionCamera": )") +
                     (flag ? "true" : "false") + R"(}]},
        {"name": "Cam", "components": [{"type": "Camera"}, {"type": "ABTESTDynamicCamera"}]}])"),
              "");
    w.Frames(1);
    EXPECT_EQ(w.Get<Camera>("Cam").allowDynamicResolution, flag);
  }
}

TEST(VictoryScreenCameraFollow, KeepsItsOffsetFromTheMainCamera) {
  CameraWorld w;
  ASSERT_EQ(w.Load(R"([{"name": "Main", "tag": "MainCamera", "position": [1, 2, 3],
        "components": [{"type": "Camera"}]},
      {"name": "Follower", "components": [
        {"type": "VictoryScreenCameraFollow", "offset": [0, -4, 10]}]}])"),
            "");
  w.Frames(1);
  ExpectNear(w.PositionOf("Follower"), {1, -2, 13});
  w.Place("Main", {-5, 0, 0});
  // The new position is reached in a single frame, so the follower adds its offset directly with
  // no glide.
  w.Frames(1);
  ExpectNear(w.PositionOf("Follower"), {-5, -4, 10});
}

}  // namespace
}  // namespace lancers::test
