/*
 * Checks Rigidbody2D pushes and what happens to physics worlds and bodies when a scene is
 * replaced. Each test loads a small JSON scene into its own PhysicsTestEngine, acts on the bodies,
 * runs fixed steps and reads back velocity or position. The reload tests mark an object with
 * DontDestroyOnLoad before loading a second scene, so the components survive while the world that
 * held their body does not. Gravity scale is zero throughout, so motion comes only from the
 * velocities and pushes a test applies.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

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
  // The push is only queued up here as far as the test can tell; velocity is read after the step
  // because a Force needs a step's duration to act.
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
  // Loading alone gives the scene its world, before any step has run.
  EXPECT_EQ(system.worldCount(), 1u);
  t.Steps(1);
  ASSERT_EQ(t.LoadJson(R"({"objects": [{"name": "Empty"}]})"), "");
  EXPECT_EQ(system.worldCount(), 0u);
  // Stepping with no world left must still run through.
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
  // Reading the id does not make a new body, unlike the calls that follow.
  EXPECT_TRUE(body.bodyId().IsNull());
  body.SetVelocity({1, 0});  // makes a new body in the scene the puck is in now
  puck.SetActive(false);
  puck.SetActive(true);
  // Hiding and showing must leave both the body and its collider's shape in place, not the body
  // alone.
  EXPECT_FALSE(body.bodyId().IsNull());
  EXPECT_FALSE(puck.GetComponent<Collider2D>()->shapeId().IsNull());
  body.SetVelocity({1, 0});
  t.Steps(5);
  // Five steps of 0.02 s at 1 unit/s move the puck 0.1 from its start at x = 0.
  EXPECT_NEAR(puck.transform().position().x, 0.1f, 1e-4f);
}

// A kept pair sliding sideways, A welded to B; after a reload one call on A brings A back with
// its shape, its velocity and its weld (which brings B back too).
struct ReviveCall {
  const char* name;
  // The one call made on A after the reload, before anything else touches its body.
  std::function<void(Rigidbody2D&)> call;
};

TEST(Physics2DWorlds, AnyCallBringsAKeptBodyBack) {
  std::vector<ReviveCall> calls{
      {"WakeUp", [](Rigidbody2D& b) { b.WakeUp(); }},
      {"IsAwake", [](Rigidbody2D& b) { (void)b.IsAwake(); }},
      {"velocity", [](Rigidbody2D& b) { (void)b.velocity(); }},
      {"angularVelocity", [](Rigidbody2D& b) { (void)b.angularVelocity(); }},
      {"position", [](Rigidbody2D& b) { (void)b.position(); }},
      {"SetGravityScale", [](Rigidbody2D& b) { b.SetGravityScale(0); }},
  };
  for (auto& c : calls) {
    // A fresh engine for each call, so a body revived by one case cannot help the next.
    PhysicsTestEngine t;
    ASSERT_EQ(t.LoadJson(R"({"objects": [{"name": "Pair", "children": [
        {"name": "A", "components": [{"type": "Rigidbody2D", "gravityScale": 0},
          {"type": "CircleCollider2D", "radius": 0.2}, {"type": "FixedJoint2D", "connectedBody": "Pair/B"}]},
        {"name": "B", "position": [1, 0, 0], "components": [{"type": "Rigidbody2D", "gravityScale": 0},
          {"type": "CircleCollider2D", "radius": 0.2}]}]}]})"),
              "");
    GameObject& pair = t.Object("Pair");
    auto& a = *pair.transform().Find("A")->gameObject().GetComponent<Rigidbody2D>();
    auto& b = *pair.transform().Find("B")->gameObject().GetComponent<Rigidbody2D>();
    // Equal velocities keep the weld from pulling on either body, so A's speed stays 2.
    a.SetVelocity({2, 0});
    b.SetVelocity({2, 0});
    DontDestroyOnLoad(pair);
    t.Steps(1);
    ASSERT_EQ(t.LoadJson(R"({"objects": [{"name": "Empty"}]})"), "");
    // Read through the transform, since asking the body for its position is itself one of the
    // reviving calls.
    float before = a.transform().position().x;
    c.call(a);
    t.Steps(10);
    // Ten steps of 0.02 s at 2 units/s make 0.4, which shows the velocity outlived the old world.
    EXPECT_NEAR(a.transform().position().x - before, 0.4f, 1e-3f) << c.name;
    EXPECT_NEAR(b.transform().position().x - a.transform().position().x, 1.0f, 1e-3f) << c.name;
    // velocity() and IsAwake() can revive a body themselves, so they come after the distance
    // checks.
    EXPECT_NEAR(a.velocity().x, 2.0f, 1e-4f) << c.name;
    EXPECT_TRUE(a.IsAwake()) << c.name;
    EXPECT_FALSE(a.GetComponent<Collider2D>()->shapeId().IsNull()) << c.name;
    EXPECT_TRUE(a.GetComponent<FixedJoint2D>()->isWelded()) << c.name;
  }
}

}  // namespace
}  // namespace lancers::test
