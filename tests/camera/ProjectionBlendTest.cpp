#include <gtest/gtest.h>

#include "camera/MatrixBlender.h"
#include "camera/PerspectiveSwitcher.h"
#include "tests/camera/CameraTestWorld.h"
#include "tests/support/ExpectNear.h"

namespace lancers::test {
namespace {

using lancers::testing::ExpectNear;

Matrix4 Numbered(float base) {
  Matrix4 m;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) m[c][r] = base + float(c * 4 + r);
  return m;
}

TEST(MatrixLerp, BlendsEveryEntryAndClampsTheTime) {
  const Matrix4 from = Numbered(0), to = Numbered(100);
  struct Case {
    float time, share;
  };
  for (Case k :
       {Case{-3, 0}, Case{0, 0}, Case{0.25f, 0.25f}, Case{0.5f, 0.5f}, Case{1, 1}, Case{7, 1}}) {
    SCOPED_TRACE(k.time);
    const Matrix4 got = MatrixBlender::MatrixLerp(from, to, k.time);
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) EXPECT_FLOAT_EQ(got[c][r], float(c * 4 + r) + 100 * k.share);
  }
  EXPECT_EQ(MatrixBlender::MatrixLerp(from, to, -1), from);
  EXPECT_EQ(MatrixBlender::MatrixLerp(from, to, 2), to);
}

const char* kSwitcher = R"([{"name": "Cam", "tag": "MainCamera", "position": [0, 0, -20],
    "components": [{"type": "Camera", "fieldOfView": 60},
                   {"type": "PerspectiveSwitcher", "orthographicSize": 8}]}])";

TEST(PerspectiveSwitcher, StartsFlatOverTheCamerasOwnSettingsFromTheScreen) {
  CameraWorld w(540, 960);
  ASSERT_EQ(w.Load(kSwitcher), "");
  w.Frames(1);
  PerspectiveSwitcher& s = w.Get<PerspectiveSwitcher>("Cam");
  Camera& cam = w.Get<Camera>("Cam");
  const float a = 540.0f / 960.0f;
  EXPECT_FLOAT_EQ(s.aspect(), a);
  EXPECT_TRUE(s.orthoOn());
  EXPECT_EQ(s.ortho(), Camera::OrthographicMatrix(-8 * a, 8 * a, -8, 8, 0.3f, 1000));
  ExpectNear(s.perspective(), Camera::PerspectiveMatrix(60, a, 0.3f, 1000));
  EXPECT_TRUE(cam.hasCustomProjection());
  EXPECT_EQ(cam.projectionMatrix(), s.ortho());
  // The flat view of half height 8 around the camera.
  ExpectNear(cam.ScreenToWorldPoint({540, 960, 20}), {8 * a, 8, 0});
}

TEST(PerspectiveSwitcher, BlendsToPerspectiveOverThreeSecondsAndEndsOnItExactly) {
  CameraWorld w;
  ASSERT_EQ(w.Load(kSwitcher), "");
  w.Frames(1);
  PerspectiveSwitcher& s = w.Get<PerspectiveSwitcher>("Cam");
  Camera& cam = w.Get<Camera>("Cam");
  s.EnableSwitch();
  EXPECT_FALSE(s.orthoOn());
  w.Seconds(1.5f);
  // Within a frame of halfway.
  const Matrix4 now = cam.customProjectionMatrix();
  const float share = (now[2][3] - s.ortho()[2][3]) / (s.perspective()[2][3] - s.ortho()[2][3]);
  EXPECT_NEAR(share, 0.5f, 1.0f / 60);
  ExpectNear(now, MatrixBlender::MatrixLerp(s.ortho(), s.perspective(), share));

  // A stopped game holds the blend where it is.
  w.engine.time().timeScale = 0;
  w.Seconds(1);
  EXPECT_EQ(cam.customProjectionMatrix(), now);
  w.engine.time().timeScale = 1;

  // A late last frame still ends exactly on the target.
  w.engine.time().maximumDeltaTime = 2;
  w.engine.Frame(1.9f);
  w.Frames(1);
  EXPECT_EQ(cam.customProjectionMatrix(), s.perspective());
  EXPECT_EQ(cam.projectionMatrix(), s.perspective());
}

TEST(PerspectiveSwitcher, ASecondSwitchBlendsBackFromWhereTheFirstHadGot) {
  CameraWorld w;
  ASSERT_EQ(w.Load(kSwitcher), "");
  w.Frames(1);
  PerspectiveSwitcher& s = w.Get<PerspectiveSwitcher>("Cam");
  Camera& cam = w.Get<Camera>("Cam");
  s.EnableSwitch();
  w.Seconds(1);
  const Matrix4 reached = cam.customProjectionMatrix();
  s.EnableSwitch();
  EXPECT_TRUE(s.orthoOn());
  w.Frames(1);
  // No jump: one frame into a 3 s blend from `reached` towards the flat matrix.
  ExpectNear(cam.customProjectionMatrix(),
             MatrixBlender::MatrixLerp(reached, s.ortho(), 1.0f / 180), 1e-4f);
  w.Seconds(3.1f);
  EXPECT_EQ(cam.customProjectionMatrix(), s.ortho());
}

// A window resized while drawing, during the blend or after it: the views take the new shape,
// and a running blend still ends on time, on the new target.
TEST(PerspectiveSwitcher, FollowsAResizedScreen) {
  const float landscape = 1280.0f / 720.0f;
  for (float switchedFor : {-1.0f, 1.0f, 4.0f}) {
    SCOPED_TRACE(switchedFor);
    CameraWorld w;
    ASSERT_EQ(w.Load(kSwitcher), "");
    w.Frames(1);
    PerspectiveSwitcher& s = w.Get<PerspectiveSwitcher>("Cam");
    Camera& cam = w.Get<Camera>("Cam");
    if (switchedFor > 0) {
      s.EnableSwitch();
      w.Seconds(switchedFor);
    }
    w.engine.screen().width = 1280;
    w.engine.screen().height = 720;
    w.Frames(1);
    EXPECT_FLOAT_EQ(s.aspect(), landscape);
    EXPECT_EQ(s.ortho(),
              Camera::OrthographicMatrix(-8 * landscape, 8 * landscape, -8, 8, 0.3f, 1000));
    ExpectNear(s.perspective(), Camera::PerspectiveMatrix(60, landscape, 0.3f, 1000));
    if (switchedFor < 0) {
      EXPECT_EQ(cam.customProjectionMatrix(), s.ortho());
    }
    w.Seconds(3.1f - std::max(switchedFor, 0.0f));
    EXPECT_EQ(cam.customProjectionMatrix(), switchedFor < 0 ? s.ortho() : s.perspective());
  }
}

// The fight camera's zoom shows on the blended matrix, and a perspective end shows as the
// camera's own perspective at its current field of view.
TEST(PerspectiveSwitcher, FieldOfViewChangesShowThroughTheBlend) {
  CameraWorld w;
  ASSERT_EQ(w.Load(kSwitcher), "");
  w.Frames(1);
  PerspectiveSwitcher& s = w.Get<PerspectiveSwitcher>("Cam");
  Camera& cam = w.Get<Camera>("Cam");
  s.EnableSwitch();
  w.Seconds(1);
  const Vector3 corner = cam.ScreenToWorldPoint({540, 960, 20});
  cam.fieldOfView = 40;
  const Vector3 zoomed = cam.ScreenToWorldPoint({540, 960, 20});
  const float ratio = std::tan(glm::radians(20.0f)) / std::tan(glm::radians(30.0f));
  EXPECT_NEAR(zoomed.y, corner.y * ratio, 1e-3f);
  w.Seconds(3);
  ExpectNear(cam.projectionMatrix(), Camera::PerspectiveMatrix(40, cam.aspect(), 0.3f, 1000));
}

}  // namespace
}  // namespace lancers::test
