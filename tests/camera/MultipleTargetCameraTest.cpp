#include <gtest/gtest.h>

#include <string>

#include "camera/MultipleTargetCamera.h"
#include "platform/system/LogCapture.h"
#include "tests/camera/CameraTestWorld.h"

namespace lancers::test {
namespace {

// The fight camera with two plain targets; the camera's own field of view starts at `fov`.
std::string FightScene(float fov = 50, const std::string& extra = "") {
  // The extra text lands inside the MultipleTargetCamera object after its other fields, so it must
  // start with a comma. A key repeated there replaces the earlier one, which is how tests swap the
  // target list. C exists but is not a target by default.
  return R"([{"name": "Cam", "tag": "MainCamera", "components": [
               {"type": "Camera", "fieldOfView": )" +
         std::to_string(fov) + R"(},
               {"type": "MultipleTargetCamera", "targets": ["A", "B"], "offset": [1, 6, -30])" +
         extra + R"(}]},
             {"name": "A"}, {"name": "B"}, {"name": "C"}])";
}

TEST(FightCameraZoom, TheWantedViewWidensWithTheHorizontalSpreadOnly) {
  struct Case {
    const char* what;
    int width, height;
    Vector3 a, b;
    float wanted;
  };
  // The wanted view runs linearly from 50 degrees at no spread to 65 at 40 units and stays there
  // beyond. 20 apart is half way: 50 + 15 * 0.5 = 57.5. On the 540x1170 screen the upper end is
  // 75, so the same spread gives 62.5.
  const Case cases[] = {
      {"together", 540, 960, {3, 0, 0}, {3, 0, 0}, 50},
      {"20 apart", 540, 960, {-2, 0, 0}, {18, 0, 0}, 57.5f},
      {"40 apart", 540, 960, {0, 0, 0}, {40, 0, 0}, 65},
      {"60 apart: capped", 540, 960, {0, 0, 0}, {-60, 0, 0}, 65},
      {"only height and depth differ", 540, 960, {1, 0, 0}, {1, 30, 12}, 50},
      {"tall phone, 40 apart", 540, 1170, {0, 0, 0}, {40, 0, 0}, 75},
      {"tall phone, 20 apart", 540, 1170, {0, 0, 0}, {20, 0, 0}, 62.5f},
      {"1 : 2 keeps the limit", 500, 1000, {0, 0, 0}, {40, 0, 0}, 65},
      {"2 : 5 keeps the limit", 400, 1000, {0, 0, 0}, {40, 0, 0}, 65},
      {"landscape", 1280, 720, {0, 0, 0}, {40, 0, 0}, 65},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    CameraWorld w(k.width, k.height);
    // The cap on a frame's length is raised so that the 1.5 second frame below counts in full.
    w.engine.time().maximumDeltaTime = 2;
    ASSERT_EQ(w.Load(FightScene()), "");
    w.Place("A", k.a);
    w.Place("B", k.b);
    Camera& cam = w.Get<Camera>("Cam");
    // A 1/60 s frame closes a sixtieth of the gap.
    w.Frames(1);
    EXPECT_NEAR(cam.fieldOfView, 50 + (k.wanted - 50) / 60, 1e-4f);
    // A frame longer than a second lands on the wanted view at once.
    w.engine.Frame(1.5f);
    // The share of the gap closed in a frame stops at 1. Unclamped, 1.5 seconds would overshoot:
    // from 50.25 towards 65 it would reach about 72.4.
    EXPECT_NEAR(cam.fieldOfView, k.wanted, 1e-4f);
  }
}

// With a chosen screen aspect the formula's view is that screen's, and every other screen gets
// the view of the same width (a wide window only as wide as its wide-screen aspect lets it).
TEST(FightCameraZoom, AChosenScreenAspectKeepsItsWidthAndTheSpeedScalesTheClosing) {
  struct Case {
    const char* what;
    int width, height;
    float wideScreenAspect;
    float wanted;
    const char* extra = "";
  };
  const Case cases[] = {
      {"the chosen screen", 540, 960, 0, 57.5f},
      {"tall phone: wider, and no XZoom", 540, 1170, 0, 67.5357f},
      {"landscape", 1280, 720, 0, 19.6953f},
      {"landscape shown as a square", 1280, 720, 1, 34.3002f},
      {"landscape, no narrower than the floor", 1280, 720, 0, 25, R"(, "minFrameView": 25)"},
      {"a floor below the kept view changes nothing", 540, 1170, 0, 67.5357f,
       R"(, "minFrameView": 60)"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    CameraWorld w(k.width, k.height);
    ASSERT_EQ(
        w.Load(FightScene(50, R"(, "frameAspect": 0.5625, "zoomSpeed": 6)" + std::string(k.extra))),
        "");
    w.Get<Camera>("Cam").wideScreenAspect = k.wideScreenAspect;
    w.Place("A", {-2, 0, 0});
    w.Place("B", {18, 0, 0});
    MultipleTargetCamera& mtc = w.Get<MultipleTargetCamera>("Cam");
    Camera& cam = w.Get<Camera>("Cam");
    w.Frames(1);
    EXPECT_NEAR(mtc.WantedFieldOfView(), k.wanted, 1e-3f);
    // Six times a sixtieth of the gap: a tenth.
    EXPECT_NEAR(cam.fieldOfView, 50 + (k.wanted - 50) / 10, 1e-3f);
    w.Seconds(3);
    EXPECT_NEAR(cam.fieldOfView, k.wanted, 1e-3f);
  }
}

TEST(FightCameraMove, GlidesToTheCentreOfTheTargetBoxPlusTheOffset) {
  CameraWorld w;
  ASSERT_EQ(w.Load(FightScene(50, R"(, "targets": ["A", "B", "C"])")), "");
  w.Place("A", {-2, 1, 0});
  w.Place("B", {18, 3, 0});
  w.Place("C", {4, 9, 5});
  MultipleTargetCamera& mtc = w.Get<MultipleTargetCamera>("Cam");
  // The centre is that of the box around the targets, not their average: x runs from -2 to 18 and
  // gives 8, where the mean would be about 6.7. The greatest distance is the box's width in x, 20.
  ExpectNear(mtc.GetCenterPoint(), {8, 5, 2.5f});
  EXPECT_FLOAT_EQ(mtc.GetGreatestDistance(), 20);
  // The centre's height goes into the depth; the camera's height is the offset's alone.
  w.Seconds(5);
  // The centre's own depth of 2.5 plays no part in the camera's position.
  ExpectNear(w.PositionOf("Cam"), {8 + 1, 6, 5 - 30}, 1e-2f);
  // A single target is followed by its own position.
  mtc.targets.resize(1);
  ExpectNear(mtc.GetCenterPoint(), {-2, 1, 0});
  EXPECT_FLOAT_EQ(mtc.GetGreatestDistance(), 0);
}

TEST(FightCameraMove, WithNoTargetsNothingMoves) {
  CameraWorld w;
  // The 44 degree start differs from the 50 that targets standing together ask for, so an unwanted
  // zoom step would show up.
  ASSERT_EQ(w.Load(R"([{"name": "Cam", "position": [3, 4, -5], "components": [
      {"type": "Camera", "fieldOfView": 44}, {"type": "MultipleTargetCamera"}]}])"),
            "");
  w.Seconds(2);
  ExpectNear(w.PositionOf("Cam"), {3, 4, -5});
  EXPECT_FLOAT_EQ(w.Get<Camera>("Cam").fieldOfView, 44);
}

TEST(FightCameraInit, TakesBothSeatsTiltsOnceAndTightensTheGlideAfterAMoment) {
  CameraWorld w;
  ASSERT_EQ(w.Load("[" + ControllerAndCarts() + R"(,
      {"name": "Cam", "tag": "MainCamera", "components": [
        {"type": "Camera"}, {"type": "MultipleTargetCamera"}]}])"),
            "");
  w.Frames(1);
  // The carts must be in the level before Init, which takes the two seats from there.
  SeatTheCarts(w);
  MultipleTargetCamera& mtc = w.Get<MultipleTargetCamera>("Cam");
  EXPECT_EQ(mtc.rotationState(), 1);
  mtc.Init();
  ASSERT_EQ(mtc.targets.size(), 2u);
  EXPECT_EQ(mtc.targets[0].get(), w.Find("PlayerCart/Seat"));
  EXPECT_EQ(mtc.targets[1].get(), w.Find("EnemyCart/Seat"));
  // Init sets the state to 0 to ask for the tilt, and the next frame starts it and puts the state
  // back to 1, so it runs once per request.
  EXPECT_EQ(mtc.rotationState(), 0);
  EXPECT_FLOAT_EQ(mtc.smoothTime, 0.4f);

  w.Frames(1);
  EXPECT_EQ(mtc.rotationState(), 1);
  // About 0.42 seconds after Init the tilt is complete but the glide is still slow. The next half
  // second, spent at time scale 0, brings it to 0.1.
  w.Seconds(0.4f);
  ExpectTurn(w.Find("Cam")->transform(), {15, 0, 0});
  EXPECT_FLOAT_EQ(mtc.smoothTime, 0.4f);
  // The tightening runs on real time: a stopped game does not hold it back.
  w.engine.time().timeScale = 0;
  w.Seconds(0.5f);
  EXPECT_FLOAT_EQ(mtc.smoothTime, 0.1f);

  // A second call appends again: four entries.
  mtc.Init();
  EXPECT_EQ(mtc.targets.size(), 4u);
}

TEST(FightCameraEndFraming, EachRequestKeepsOneSeatAtTheNarrowView) {
  struct Case {
    const char* request;
    void (MultipleTargetCamera::*call)();
    const char* kept;
    Vector3 offset;
    Vector3 turn;
    const char* extra = "";
  };
  // (The fight framing's own width keeping and zoom speed give way to the narrow view.)
  const char* fightFraming = R"(, "frameAspect": 0.5625, "zoomSpeed": 10)";
  const Case cases[] = {
      {"VictoryZoom", &MultipleTargetCamera::VictoryZoom, "A", {57, 16, -30}, {15, -40, 0}},
      {"VictoryZoom at a set height",
       &MultipleTargetCamera::VictoryZoom,
       "A",
       {57, 23, -30},
       {15, -40, 0},
       R"(, "victoryHeight": 23)"},
      {"VictoryFallZoom", &MultipleTargetCamera::VictoryFallZoom, "A", {1, 6, -30}, {0, 0, 0}},
      {"LossFallZoom", &MultipleTargetCamera::LossFallZoom, "B", {1, 6, -30}, {0, 0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.request);
    CameraWorld w;
    LogCapture log;
    const std::string logged = std::string(k.request).substr(0, std::string(k.request).find(' '));
    ASSERT_EQ(
        w.Load(FightScene(57, R"(, "smoothTime": 0.1)" + std::string(fightFraming) + k.extra)), "");
    w.Place("A", {-2, 1, 0});
    w.Place("B", {18, 1, 0});
    MultipleTargetCamera& mtc = w.Get<MultipleTargetCamera>("Cam");
    w.Frames(1);
    (mtc.*k.call)();
    EXPECT_TRUE(log.Contains(logged));
    EXPECT_FLOAT_EQ(mtc.smoothTime, 0.4f);
    EXPECT_FLOAT_EQ(mtc.maxZoom, 25);
    EXPECT_FLOAT_EQ(mtc.frameAspect, 0);
    EXPECT_FLOAT_EQ(mtc.zoomSpeed, 1);
    ASSERT_EQ(mtc.targets.size(), 1u);
    EXPECT_EQ(mtc.targets[0].get(), w.Find(k.kept));
    ExpectNear(mtc.offset, k.offset);
    w.Seconds(8);
    EXPECT_NEAR(w.Get<Camera>("Cam").fieldOfView, 25, 0.05f);
    const Vector3 seat = w.PositionOf(k.kept);
    ExpectNear(w.PositionOf("Cam"), {seat.x + k.offset.x, k.offset.y, seat.y + k.offset.z}, 1e-2f);
    ExpectTurn(w.Find("Cam")->transform(), k.turn);
  }
}

// A request that finds fewer targets than it removes removes what is there and reads nothing
// past the list.
TEST(FightCameraEndFraming, ARequestBeforeTheSeatsAreInRemovesOnlyWhatIsThere) {
  struct Case {
    const char* request;
    void (MultipleTargetCamera::*call)();
    size_t before, after;
  };
  // With a single target the victory requests find no second entry to remove and keep it, while
  // the loss request removes the first and leaves the list empty.
  const Case cases[] = {
      {"VictoryZoom, empty", &MultipleTargetCamera::VictoryZoom, 0, 0},
      {"VictoryZoom, one", &MultipleTargetCamera::VictoryZoom, 1, 1},
      {"VictoryFallZoom, empty", &MultipleTargetCamera::VictoryFallZoom, 0, 0},
      {"VictoryFallZoom, one", &MultipleTargetCamera::VictoryFallZoom, 1, 1},
      {"LossFallZoom, empty", &MultipleTargetCamera::LossFallZoom, 0, 0},
      {"LossFallZoom, one", &MultipleTargetCamera::LossFallZoom, 1, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.request);
    CameraWorld w;
    ASSERT_EQ(w.Load(FightScene(50, k.before ? R"(, "targets": ["A"])" : R"(, "targets": [])")),
              "");
    MultipleTargetCamera& mtc = w.Get<MultipleTargetCamera>("Cam");
    w.Frames(1);
    (mtc.*k.call)();
    EXPECT_EQ(mtc.targets.size(), k.after);
    // The narrow view is set even when there was nothing to remove.
    EXPECT_FLOAT_EQ(mtc.maxZoom, 25);
    w.Seconds(1);  // and the camera carries on
  }
}

}  // namespace
}  // namespace lancers::test
