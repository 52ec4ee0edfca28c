#include <gtest/gtest.h>

#include "platform/core/LayerSettings.h"
#include "platform/physics/Physics2D.h"
#include "tests/platform/physics/PhysicsComponentTestEngine.h"

namespace lancers::test {
namespace {

// F and H fall onto floors G1 and G2; P hangs welded to the kinematic K.
const char* kYard = R"({"objects": [
  {"name": "G1", "position": [-3, -0.5, 0], "components": [{"type": "BoxCollider2D", "size": [4, 1]}]},
  {"name": "G2", "position": [3, -0.5, 0], "components": [{"type": "BoxCollider2D", "size": [4, 1]}]},
  {"name": "F", "position": [-3, 3, 0], "components": [
     {"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}, {"type": "ContactProbe"}]},
  {"name": "H", "position": [3, 3, 0], "components": [
     {"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}]},
  {"name": "K", "position": [0, 5, 0], "components": [
     {"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "BoxCollider2D"}]},
  {"name": "P", "position": [1.2, 5, 0], "components": [
     {"type": "Rigidbody2D"}, {"type": "BoxCollider2D"},
     {"type": "FixedJoint2D", "connectedBody": "K"}]}
]})";

TEST(Physics2DActivation, HiddenObjectsStopCollidingAndWeldsRestUntilShown) {
  PhysicsTestEngine t;
  ASSERT_EQ(t.LoadJson(kYard), "");
  t.Object("G2").SetActive(false);
  t.Object("F").SetActive(false);
  t.Steps(60);
  EXPECT_LT(t.Position("H").y, -1.0f);         // fell through the hidden floor
  EXPECT_EQ(t.Position("F"), Vector2(-3, 3));  // a hidden body stands still
  EXPECT_NEAR(glm::distance(t.Position("P"), Vector2(1.2f, 5)), 0, 1e-3f);  // the weld holds

  t.Object("K").SetActive(false);
  t.Steps(30);
  EXPECT_LT(t.Position("P").y, 4.0f);  // the weld rests while K is hidden

  t.Object("K").SetActive(true);
  t.Object("F").SetActive(true);
  t.Steps(150);
  // F fell again and landed; P was pulled back to where the weld holds it.
  EXPECT_NEAR(t.Position("F").y, 0.5f, 0.02f);
  EXPECT_EQ(t.Get<ContactProbe>("F").collisions.size(), 1u);
  EXPECT_NEAR(glm::distance(t.Position("P"), Vector2(1.2f, 5)), 0, 0.02f);
}

TEST(Physics2DLayers, LayerChangeTakesEffectAtTheNextStep) {
  PhysicsTestEngine t;
  ASSERT_EQ(t.LoadJson(R"({"objects": [
    {"name": "Floor", "position": [0, -0.5, 0], "components": [
       {"type": "BoxCollider2D", "size": [20, 1]}]},
    {"name": "Resting", "position": [-2, 0.5, 0], "components": [
       {"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}]},
    {"name": "Ghost", "layer": "DeadParts", "position": [2, 3, 0], "components": [
       {"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}]}
  ]})"),
            "");
  const int dead = LayerMask::NameToLayer("DeadParts");
  ASSERT_EQ(dead, 13);
  Physics2D::IgnoreLayerCollision(dead, 0);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(0, dead));
  t.Steps(30);
  EXPECT_NEAR(t.Position("Resting").y, 0.5f, 0.02f);
  float ghostY = t.Position("Ghost").y;
  EXPECT_LT(ghostY, 3.0f);

  // Swap: the resting body drops through, the ghost lands.
  float restingY = t.Position("Resting").y;
  t.Object("Resting").SetLayer(dead);
  t.Object("Ghost").SetLayer(0);
  t.Steps(1);
  EXPECT_LT(t.Position("Resting").y, restingY - 1e-3f);
  t.Steps(60);
  EXPECT_LT(t.Position("Resting").y, -1.0f);
  EXPECT_NEAR(t.Position("Ghost").y, 0.5f, 0.02f);
}

}  // namespace
}  // namespace lancers::test
