#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraList.h"
#include "tests/platform/render/RenderTestEngine.h"
#include "tests/support/ExpectNear.h"

namespace lancers::test {
namespace {

using lancers::testing::ExpectNear;

struct MappingCase {
  const char* name;
  const char* cameraJson;  // one object holding the camera
  Vector3 screen;
  Vector3 world;  // where the screen point must land
};

// Screen 540×960 (aspect 0.5625). An orthographic camera of half height 5 sees ±2.8125 × ±5.
const MappingCase kMappings[] = {
    {"ortho centre",
     R"({"name": "Cam", "position": [0, 0, -10], "components": [
        {"type": "Camera", "orthographic": true, "orthographicSize": 5}]})",
     {270, 480, 10},
     {0, 0, 0}},
    {"ortho bottom-left corner, x right and y up",
     R"({"name": "Cam", "position": [0, 0, -10], "components": [
        {"type": "Camera", "orthographic": true, "orthographicSize": 5}]})",
     {0, 0, 10},
     {-2.8125f, -5, 0}},
    {"ortho depth only moves along the view",
     R"({"name": "Cam", "position": [1, 2, -10], "components": [
        {"type": "Camera", "orthographic": true, "orthographicSize": 5}]})",
     {540, 960, 4},
     {3.8125f, 7, -6}},
    {"ortho turned round looks along -z, so screen right is world -x",
     R"({"name": "Cam", "position": [0, 0, 10], "rotation": [0, 180, 0], "components": [
        {"type": "Camera", "orthographic": true, "orthographicSize": 5}]})",
     {540, 480, 10},
     {-2.8125f, 0, 0}},
    {"perspective centre at distance",
     R"({"name": "Cam", "position": [0, 1, -10], "components": [
        {"type": "Camera", "fieldOfView": 90}]})",
     {270, 480, 7},
     {0, 1, -3}},
    {"perspective top edge: tan(45°) × distance",
     R"({"name": "Cam", "position": [0, 0, -10], "components": [
        {"type": "Camera", "fieldOfView": 90}]})",
     {270, 960, 10},
     {0, 10, 0}},
    {"perspective right edge: aspect × tan(45°) × distance",
     R"({"name": "Cam", "position": [0, 0, -10], "components": [
        {"type": "Camera", "fieldOfView": 90}]})",
     {540, 480, 10},
     {5.625f, 0, 0}},
    {"perspective tilted down 90° looks along -y",
     R"({"name": "Cam", "position": [0, 20, 0], "rotation": [90, 0, 0], "components": [
        {"type": "Camera", "fieldOfView": 60}]})",
     {270, 480, 20},
     {0, 0, 0}},
};

TEST(RenderCamera, ScreenAndWorldMapBothWays) {
  for (const MappingCase& c : kMappings) {
    SCOPED_TRACE(c.name);
    RenderTestEngine t;
    ASSERT_EQ(t.Load(std::string("[") + c.cameraJson + "]"), "");
    Camera& cam = t.Get<Camera>("Cam");
    ExpectNear(cam.ScreenToWorldPoint(c.screen), c.world);
    ExpectNear(cam.WorldToScreenPoint(c.world), c.screen, 1e-2f);
    // Off-centre points go there and back as well.
    const Vector3 other{100, 700, 13};
    ExpectNear(cam.WorldToScreenPoint(cam.ScreenToWorldPoint(other)), other, 1e-2f);
  }
}

TEST(RenderCamera, ViewMatrixFlipsZAndUndoesThePlacement) {
  RenderTestEngine t;
  ASSERT_EQ(t.Load(R"([{"name": "Cam", "position": [1, 2, -10], "scale": [3, 3, 3],
                        "components": [{"type": "Camera"}]}])"),
            "");
  Camera& cam = t.Get<Camera>("Cam");
  const Vector4 ahead = cam.worldToCameraMatrix() * Vector4(1, 2, -5, 1);
  ExpectNear(Vector3(ahead), {0, 0, -5});  // in front is −z in view space; scale is ignored
  const Vector4 right = cam.worldToCameraMatrix() * Vector4(2, 2, -10, 1);
  ExpectNear(Vector3(right), {1, 0, 0});
}

TEST(RenderCamera, ExplicitProjectionReplacesSettingsUntilReset) {
  RenderTestEngine t;
  ASSERT_EQ(t.Load(R"([{"name": "Cam", "position": [0, 0, -10], "components": [
                        {"type": "Camera", "orthographic": true, "orthographicSize": 5}]}])"),
            "");
  Camera& cam = t.Get<Camera>("Cam");
  const Matrix4 ortho = cam.projectionMatrix();
  const Matrix4 wide = glm::perspective(glm::radians(90.0f), 0.5625f, 0.3f, 1000.0f);

  cam.SetProjectionMatrix(wide);
  cam.orthographicSize = 1;  // ignored while a matrix is set
  EXPECT_TRUE(cam.hasCustomProjection());
  EXPECT_EQ(cam.projectionMatrix(), wide);
  ExpectNear(cam.ScreenToWorldPoint({270, 960, 10}), {0, 10, 0});

  cam.ResetProjectionMatrix();
  cam.orthographicSize = 5;
  EXPECT_FALSE(cam.hasCustomProjection());
  EXPECT_EQ(cam.projectionMatrix(), ortho);
  ExpectNear(cam.ScreenToWorldPoint({270, 960, 10}), {0, 5, 0});
}

// A set matrix follows later field-of-view changes as a zoom about the centre: a perspective
// made at the first field of view shows as the camera's own at the new one, a flat one zooms
// by the same ratio, and setting another matrix keeps the first field of view as the base.
TEST(RenderCamera, ASetMatrixFollowsTheFieldOfView) {
  RenderTestEngine t;
  ASSERT_EQ(t.Load(R"([{"name": "Cam", "position": [0, 0, -10], "components": [
                        {"type": "Camera", "fieldOfView": 60}]}])"),
            "");
  Camera& cam = t.Get<Camera>("Cam");
  const float a = cam.aspect();
  const Matrix4 persp60 = Camera::PerspectiveMatrix(60, a, 0.3f, 1000);
  const Matrix4 flat = Camera::OrthographicMatrix(-8 * a, 8 * a, -8, 8, 0.3f, 1000);

  cam.SetProjectionMatrix(flat);
  EXPECT_EQ(cam.projectionMatrix(), flat);  // unchanged field of view: shown as set
  EXPECT_FLOAT_EQ(cam.customProjectionFieldOfView(), 60);

  cam.fieldOfView = 40;
  cam.SetProjectionMatrix(persp60);  // the base stays 60
  EXPECT_FLOAT_EQ(cam.customProjectionFieldOfView(), 60);
  EXPECT_EQ(cam.customProjectionMatrix(), persp60);
  const Matrix4 persp40 = Camera::PerspectiveMatrix(40, a, 0.3f, 1000);
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(cam.projectionMatrix()[c][r], persp40[c][r], 1e-5f);

  cam.SetProjectionMatrix(flat);
  const float zoom = std::tan(glm::radians(30.0f)) / std::tan(glm::radians(20.0f));
  ExpectNear(cam.ScreenToWorldPoint({540, 960, 0}), {8 * a / zoom, 8 / zoom, -10});

  // After a reset the next matrix takes the field of view of that moment as its base.
  cam.ResetProjectionMatrix();
  cam.SetProjectionMatrix(flat);
  EXPECT_FLOAT_EQ(cam.customProjectionFieldOfView(), 40);
  EXPECT_EQ(cam.projectionMatrix(), flat);
}

// A matrix set on `cam` shows with its x and y rows scaled by `zoom` and the rest as set.
void ExpectShownZoomed(Camera& cam, const Matrix4& matrix, float zoom) {
  cam.SetProjectionMatrix(matrix);
  const Matrix4 shown = cam.projectionMatrix();
  for (int c = 0; c < 4; ++c) {
    EXPECT_NEAR(shown[c][0], matrix[c][0] * zoom, 1e-5f);
    EXPECT_NEAR(shown[c][1], matrix[c][1] * zoom, 1e-5f);
    EXPECT_EQ(shown[c][2], matrix[c][2]);
    EXPECT_EQ(shown[c][3], matrix[c][3]);
  }
}

// On a screen wider than wideScreenAspect a perspective view keeps the horizontal extent it has
// at that aspect; a flat view keeps its height; a blend is narrowed by its share of perspective.
TEST(RenderCamera, AWideScreenNarrowsThePerspectiveShareOfTheView) {
  RenderTestEngine t;
  t.engine.screen().width = 1280;
  t.engine.screen().height = 720;
  ASSERT_EQ(t.Load(R"([{"name": "Cam", "components": [
                        {"type": "Camera", "fieldOfView": 60, "wideScreenAspect": 1}]}])"),
            "");
  Camera& cam = t.Get<Camera>("Cam");
  const float a = 1280.0f / 720.0f;
  const Matrix4 persp = Camera::PerspectiveMatrix(60, a, 0.3f, 1000);
  const Matrix4 flat = Camera::OrthographicMatrix(-8 * a, 8 * a, -8, 8, 0.3f, 1000);
  struct Case {
    const char* what;
    Matrix4 matrix;
    float zoom;
  };
  Matrix4 half;
  for (int c = 0; c < 4; ++c) half[c] = (flat[c] + persp[c]) * 0.5f;
  for (const Case& k : {Case{"perspective", persp, a}, Case{"flat", flat, 1},
                        Case{"halfway", half, std::sqrt(a)}}) {
    SCOPED_TRACE(k.what);
    ExpectShownZoomed(cam, k.matrix, k.zoom);
  }
  // The camera's own perspective too; the horizontal extent is that of a square screen.
  cam.ResetProjectionMatrix();
  EXPECT_NEAR(cam.ScreenToWorldPoint({1280, 360, 10}).x, 10 * std::tan(glm::radians(30.0f)), 1e-3f);
  // A screen no wider than the aspect is left alone.
  t.engine.screen().width = 720;
  t.engine.screen().height = 1280;
  ExpectNear(cam.projectionMatrix(), Camera::PerspectiveMatrix(60, 0.5625f, 0.3f, 1000));
}

// On a screen narrower than tallScreenAspect a flat view keeps the horizontal extent it has at
// that aspect, the camera's own as well as a set one; perspective is left alone.
TEST(RenderCamera, ATallScreenWidensTheFlatShareOfTheView) {
  RenderTestEngine t;
  t.engine.screen().width = 540;
  t.engine.screen().height = 1170;
  ASSERT_EQ(t.Load(R"([{"name": "Cam", "position": [0, 0, -10], "components": [
                        {"type": "Camera", "orthographic": true, "orthographicSize": 8,
                         "tallScreenAspect": 0.5625}]}])"),
            "");
  Camera& cam = t.Get<Camera>("Cam");
  const float a = 540.0f / 1170.0f;
  // The flat view's right edge is where a 9:16 screen has it, 8 * 0.5625 = 4.5 across.
  EXPECT_NEAR(cam.ScreenToWorldPoint({540, 585, 10}).x, 4.5f, 1e-3f);
  const Matrix4 persp = Camera::PerspectiveMatrix(60, a, 0.3f, 1000);
  const Matrix4 flat = Camera::OrthographicMatrix(-8 * a, 8 * a, -8, 8, 0.3f, 1000);
  Matrix4 half;
  for (int c = 0; c < 4; ++c) half[c] = (flat[c] + persp[c]) * 0.5f;
  struct Case {
    const char* what;
    Matrix4 matrix;
    float zoom;
  };
  for (const Case& k : {Case{"flat", flat, a / 0.5625f}, Case{"perspective", persp, 1},
                        Case{"halfway", half, std::sqrt(a / 0.5625f)}}) {
    SCOPED_TRACE(k.what);
    ExpectShownZoomed(cam, k.matrix, k.zoom);
  }
  // A screen no narrower than the aspect is left alone.
  cam.ResetProjectionMatrix();
  t.engine.screen().height = 960;
  ExpectNear(cam.projectionMatrix(), Camera::OrthographicMatrix(-4.5f, 4.5f, -8, 8, 0.3f, 1000));
}

TEST(RenderCamera, HalfwayBlendOfProjectionsStillMapsBothWays) {
  RenderTestEngine t;
  ASSERT_EQ(t.Load(R"([{"name": "Cam", "position": [0, 0, -10], "components": [
                        {"type": "Camera", "orthographic": true}]}])"),
            "");
  Camera& cam = t.Get<Camera>("Cam");
  const Matrix4 ortho = cam.projectionMatrix();
  cam.orthographic = false;
  const Matrix4 persp = cam.projectionMatrix();
  Matrix4 blend;
  for (int c = 0; c < 4; ++c) blend[c] = (ortho[c] + persp[c]) * 0.5f;
  cam.SetProjectionMatrix(blend);
  const Vector3 screen{400, 200, 12};
  ExpectNear(cam.WorldToScreenPoint(cam.ScreenToWorldPoint(screen)), screen, 1e-2f);
}

TEST(RenderCamera, ProjectionBuildersMatchTheCamerasOwnAndFrameTheScreen) {
  RenderTestEngine t;
  ASSERT_EQ(t.Load(R"([{"name": "Cam", "position": [0, 0, -10], "components": [
                        {"type": "Camera"}]}])"),
            "");
  Camera& cam = t.Get<Camera>("Cam");
  const float a = float(cam.pixelWidth()) / float(cam.pixelHeight());

  // A perspective built by hand equals the camera's own, so a blend that ends on it hands
  // back to the camera's settings without a jump.
  ExpectNear(cam.projectionMatrix(), Camera::PerspectiveMatrix(60, a, 0.3f, 1000));
  cam.orthographic = true;
  cam.orthographicSize = 50;
  EXPECT_EQ(Camera::OrthographicMatrix(-50 * a, 50 * a, -50, 50, 0.3f, 1000),
            cam.projectionMatrix());

  // A flat view of half height 50 set by hand: the screen corners are ±50 × aspect, ±50, and
  // screen depth 0 lands on the camera's own plane.
  cam.orthographic = false;
  cam.SetProjectionMatrix(Camera::OrthographicMatrix(-50 * a, 50 * a, -50, 50, 0.3f, 1000));
  ExpectNear(cam.ScreenToWorldPoint({0, 0, 0}), {-50 * a, -50, -10});
  ExpectNear(cam.ScreenToWorldPoint({540, 960, 0}), {50 * a, 50, -10});
  ExpectNear(cam.ScreenToWorldPoint({270, 480, 8}), {0, 0, -2});
}

TEST(RenderCamera, AspectAndPixelSizeFollowTheScreenUnlessSet) {
  RenderTestEngine t;
  ASSERT_EQ(t.Load(R"([{"name": "Cam", "components": [{"type": "Camera"}]}])"), "");
  Camera& cam = t.Get<Camera>("Cam");
  EXPECT_FLOAT_EQ(cam.aspect(), 540.0f / 960.0f);
  t.engine.screen().width = 1000;
  t.engine.screen().height = 500;
  EXPECT_FLOAT_EQ(cam.aspect(), 2.0f);
  EXPECT_EQ(cam.pixelWidth(), 1000);
  EXPECT_EQ(cam.pixelHeight(), 500);
  cam.SetAspect(1.0f);
  EXPECT_FLOAT_EQ(cam.aspect(), 1.0f);
  EXPECT_FLOAT_EQ(cam.projectionMatrix()[0][0], cam.projectionMatrix()[1][1]);
  cam.ResetAspect();
  EXPECT_FLOAT_EQ(cam.aspect(), 2.0f);
}

TEST(RenderCamera, MainIsTheFirstEnabledTaggedCameraElseTheFirstEnabled) {
  RenderTestEngine t;
  EXPECT_EQ(Camera::main(), nullptr);
  ASSERT_EQ(t.Load(R"([
      {"name": "Plain", "components": [{"type": "Camera"}]},
      {"name": "Off", "tag": "MainCamera", "components": [{"type": "Camera", "enabled": false}]},
      {"name": "Hidden", "tag": "MainCamera", "active": false, "components": [{"type": "Camera"}]},
      {"name": "Main", "tag": "MainCamera", "components": [{"type": "Camera"}]},
      {"name": "Main2", "tag": "MainCamera", "components": [{"type": "Camera"}]}])"),
            "");
  EXPECT_EQ(Camera::main(), &t.Get<Camera>("Main"));
  t.Get<Camera>("Main").SetEnabled(false);
  EXPECT_EQ(Camera::main(), &t.Get<Camera>("Main2"));
  t.Object("Main2").tag = "Untagged";
  EXPECT_EQ(Camera::main(), &t.Get<Camera>("Plain"));
  t.Object("Hidden").SetActive(true);
  EXPECT_EQ(Camera::main(), &t.Get<Camera>("Hidden"));
  t.Object("Plain").SetActive(false);
  t.Object("Hidden").SetActive(false);
  EXPECT_EQ(Camera::main(), &t.Get<Camera>("Main2"));
  t.Get<Camera>("Main2").SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST(RenderCamera, CamerasUnderTheLastSolidClearAreNotShown) {
  struct Case {
    const char* name;
    const char* cameras;  // objects A, B, C
    std::vector<const char*> shown;
  };
  const Case cases[] = {
      {"a solid clear over another",
       R"([{"name": "A", "components": [{"type": "Camera", "depth": 1}]},
           {"name": "B", "components": [{"type": "Camera", "depth": 2}]}])",
       {"B"}},
      {"depth-only cameras draw over the solid one, in depth order",
       R"([{"name": "C", "components": [{"type": "Camera", "depth": 3, "clearFlags": "Depth"}]},
           {"name": "A", "components": [{"type": "Camera", "depth": 0}]},
           {"name": "B", "components": [{"type": "Camera", "depth": 2, "clearFlags": "Nothing"}]}])",
       {"A", "B", "C"}},
      {"no solid clear: every camera",
       R"([{"name": "A", "components": [{"type": "Camera", "clearFlags": "Depth"}]},
           {"name": "B", "components": [{"type": "Camera", "clearFlags": "Nothing"}]}])",
       {"A", "B"}},
      {"a disabled camera covers nothing",
       R"([{"name": "A", "components": [{"type": "Camera", "depth": 1}]},
           {"name": "B", "components": [{"type": "Camera", "depth": 2, "enabled": false}]}])",
       {"A"}},
  };
  for (const Case& c : cases) {
    RenderTestEngine t;
    ASSERT_EQ(t.Load(c.cameras), "") << c.name;
    std::vector<std::string> shown;
    for (const Camera* camera : t.engine.Service<CameraList>().Shown())
      shown.push_back(camera->gameObject().name);
    EXPECT_EQ(shown, std::vector<std::string>(c.shown.begin(), c.shown.end())) << c.name;
  }
}

TEST(RenderCamera, BadSettingsAreLoadErrorsAtTheirPath) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"type": "Camera", "orthographicSize": -1})", "/objects/0/components/0/orthographicSize"},
      {R"({"type": "Camera", "fieldOfView": 0})", "/objects/0/components/0/fieldOfView"},
      {R"({"type": "Camera", "nearClipPlane": -0.1})", "/objects/0/components/0/nearClipPlane"},
      {R"({"type": "Camera", "clearFlags": "Sky"})", "/objects/0/components/0/clearFlags"},
  };
  for (auto& [component, path] : cases) {
    SCOPED_TRACE(component);
    RenderTestEngine t;
    const std::string error =
        t.Load(std::string(R"([{"name": "Cam", "components": [)") + component + "]}]");
    EXPECT_NE(error.find("test.json"), std::string::npos) << error;
    EXPECT_NE(error.find(path), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace lancers::test
