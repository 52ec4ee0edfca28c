#include <gtest/gtest.h>

#include "camera/MatrixBlender.h"
#include "camera/PerspectiveSwitcher.h"
#include "camera/RegisterCameraTypes.h"
#include "platform/render/Camera.h"
#include "tests/support/GameTypesCheck.h"

namespace lancers::test {
namespace {

TEST(CameraTypes, FixtureValuesArriveAndSurviveCopiesAndDumps) {
  CheckFolderFixture("GameTypes/Camera", RegisterCameraTypes);
}

// The switcher drives a blender, and the blender a camera, on the same object.
TEST(CameraTypes, ASwitcherBringsItsBlenderAndCamera) {
  GameEngine t;
  ASSERT_EQ(t.LoadJson(R"({"name": "T", "objects": [
      {"name": "Main", "components": [{"type": "PerspectiveSwitcher"}]}]})"),
            "");
  GameObject* main = t.Find("Main");
  EXPECT_NE(main->GetComponent<MatrixBlender>(), nullptr);
  EXPECT_NE(main->GetComponent<Camera>(), nullptr);
}

}  // namespace
}  // namespace lancers::test
