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

}  // namespace
}  // namespace lancers::test
