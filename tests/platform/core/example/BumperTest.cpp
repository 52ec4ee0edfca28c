#include "tests/platform/core/example/Bumper.h"

#include <gtest/gtest.h>

#include "platform/physics/RegisterPhysicsTypes.h"
#include "tests/support/SceneTestEngine.h"

namespace lancers::test {
namespace {

struct BumperScene : SceneTestEngine {
  Bumper* bumper = nullptr;
  BumperScene() {
    RegisterPhysicsTypes(engine.registry());
    engine.registry().Register<Bumper>("Bumper");
    if (auto error = engine.scenes().LoadSceneNow("BumperTest")) ADD_FAILURE() << *error;
    bumper = Find("Bumper")->GetComponent<Bumper>();
  }
  // Runs frames until the bumper is hit; false if it never is.
  bool UntilHit() {
    for (int i = 0; i < 120 && bumper->hits == 0; ++i) Frames(1);
    return bumper->hits > 0;
  }
};

TEST(ExampleBumper, AHitPunchesTheFaceAndShowsTheLightForAMoment) {
  BumperScene t;
  GameObject* light = t.Find("Bumper/Light");
  Transform& face = t.Find("Bumper/Face")->transform();
  EXPECT_FALSE(light->activeSelf());

  ASSERT_TRUE(t.UntilHit());
  EXPECT_TRUE(light->activeSelf());
  t.Frames(3);
  EXPECT_GT(face.localScale().x, 1.01f);  // punched out

  t.Frames(30);  // half a second after the hit
  EXPECT_FALSE(light->activeSelf());
  EXPECT_FLOAT_EQ(face.localScale().x, 1);  // the punch ends where it began
  t.Frames(60);
  EXPECT_EQ(t.bumper->hits, 1);  // the ball's bounces and its rest are softer than minSpeed
}

TEST(ExampleBumper, ANegativeMinimumSpeedIsALoadError) {
  BumperScene t;
  EXPECT_EQ(t.LoadJson(R"({"objects": [{"name": "B", "components": [
      {"type": "Bumper", "minSpeed": -1}]}]})"),
            "test.json: /objects/0/components/0/minSpeed: minSpeed must not be negative");
}

}  // namespace
}  // namespace lancers::test
