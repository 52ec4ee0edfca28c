#include <gtest/gtest.h>

#include "platform/physics/PhysicsSystem.h"
#include "tests/platform/physics/PhysicsComponentTestEngine.h"

namespace lancers::test {
namespace {

const char* kFloating = R"({"objects": [{"name": "Puck", "components": [
    {"type": "Rigidbody2D", "mass": 2, "gravityScale": 0}, {"type": "CircleCollider2D"}]}]})";

struct Push {
  ForceMode2D mode;
  Vector2 amount;
  Vector2 velocityAfterOneStep;
};

class Physics2DPushes : public ::testing::TestWithParam<Push> {};

TEST_P(Physics2DPushes, ChangeVelocityByMass) {
  PhysicsTestEngine t;
  ASSERT_EQ(t.LoadJson(kFloating), "");
  auto& puck = t.Get<Rigidbody2D>("Puck");
  puck.AddForce(GetParam().amount, GetParam().mode);
  t.Steps(1);
  EXPECT_NEAR(puck.velocity().x, GetParam().velocityAfterOneStep.x, 1e-5f);
  EXPECT_NEAR(puck.velocity().y, GetParam().velocityAfterOneStep.y, 1e-5f);
}

// Mass 2: an impulse of 2 gives 1 unit/s; a force of 2 for one 0.02 s step gives 0.02.
INSTANTIATE_TEST_SUITE_P(Physics2D, Physics2DPushes,
                         ::testing::Values(Push{ForceMode2D::Impulse, {2, 0}, {1, 0}},
                                           Push{ForceMode2D::Force, {2, 0}, {0.02f, 0}},
                                           Push{ForceMode2D::Impulse, {0, -4}, {0, -2}}));

TEST(Physics2DWorlds, SceneUnloadDestroysItsWorld) {
  PhysicsTestEngine t;
  ASSERT_EQ(t.LoadJson(kFloating), "");
  auto& system = t.engine.Service<PhysicsSystem>();
  EXPECT_EQ(system.worldCount(), 1u);
  t.Steps(1);
  ASSERT_EQ(t.LoadJson(R"({"objects": [{"name": "Empty"}]})"), "");
  EXPECT_EQ(system.worldCount(), 0u);
  t.Steps(1);
}

TEST(Physics2DWorlds, KeptObjectsRebuildInTheirNewSceneWhenShownAgain) {
  PhysicsTestEngine t;
  ASSERT_EQ(t.LoadJson(kFloating), "");
  GameObject& puck = t.Object("Puck");
  DontDestroyOnLoad(puck);
  t.Steps(1);
  ASSERT_EQ(t.LoadJson(R"({"objects": [{"name": "Empty"}]})"), "");
  // The old world went with its scene; the puck lost its body.
  auto& body = *puck.GetComponent<Rigidbody2D>();
  EXPECT_TRUE(body.bodyId().IsNull());
  body.SetVelocity({1, 0});  // makes a new body in the scene the puck is in now
  puck.SetActive(false);
  puck.SetActive(true);
  EXPECT_FALSE(body.bodyId().IsNull());
  EXPECT_FALSE(puck.GetComponent<Collider2D>()->shapeId().IsNull());
  body.SetVelocity({1, 0});
  t.Steps(5);
  EXPECT_NEAR(puck.transform().position().x, 0.1f, 1e-4f);
}

}  // namespace
}  // namespace lancers::test
