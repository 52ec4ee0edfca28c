/*
 * Checks that transforms and physics bodies stay in agreement in both directions. Dynamic bodies
 * write their simulated pose back to the transform, even below a turned parent, while positions
 * and scales set by code reach the bodies and shapes at the next step. The tests therefore change
 * a transform, step, and then compare it with the body or the collider bounds.
 */
#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "tests/platform/physics/PhysicsComponentTestEngine.h"

namespace lancers::test {
namespace {

// The floor's top lies at y = 0. The crate's parent is turned and offset, so mixing up local and
// world coordinates would show in its position.
const char* kSync = R"({"objects": [
  {"name": "Floor", "position": [0, -0.5, 0], "components": [
     {"type": "BoxCollider2D", "size": [40, 1]}]},
  {"name": "Holder", "position": [5, 0, 0], "rotation": [0, 0, 90], "children": [
     {"name": "Crate", "position": [2, 0, 0], "components": [
        {"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}]}]},
  {"name": "Lift", "position": [-5, 1, 0], "components": [
     {"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "BoxCollider2D"}]}
]})";

TEST(Physics2DSync, DynamicBodiesWriteBackUnderTheirParent) {
  PhysicsTestEngine t;
  ASSERT_EQ(t.LoadJson(kSync), "");
  // The parent turns by 90°, so the crate starts at world (5, 2) and falls along world −y,
  // which is the parent's local −x.
  EXPECT_NEAR(glm::distance(t.Position("Holder/Crate"), Vector2(5, 2)), 0, 1e-5f);
  t.Steps(10);
  Transform& crate = t.Object("Holder/Crate").transform();
  EXPECT_LT(t.Position("Holder/Crate").y, 1.9f);
  EXPECT_NEAR(crate.position().x, 5.0f, 1e-4f);
  // Falling changes the crate's local x alone. A local y other than 0 would mean the world pose
  // was written back without undoing the parent's rotation.
  EXPECT_NEAR(crate.localPosition().y, 0.0f, 1e-4f);
  EXPECT_NEAR(
      glm::distance(Vector2(crate.position()), t.Get<Rigidbody2D>("Holder/Crate").position()), 0,
      1e-5f);
}

TEST(Physics2DSync, TransformsSetByCodeTeleportBodies) {
  PhysicsTestEngine t;
  ASSERT_EQ(t.LoadJson(kSync), "");
  t.Steps(60);  // the crate rests on the floor
  Transform& crate = t.Object("Holder/Crate").transform();
  // This is a world position, although the crate has a turned parent. After one step the body may
  // have dropped slightly from y = 4, hence the looser check on y.
  crate.SetPosition({8, 4, 0});
  t.Steps(1);
  auto& body = t.Get<Rigidbody2D>("Holder/Crate");
  EXPECT_NEAR(body.position().x, 8.0f, 1e-4f);
  EXPECT_GT(body.position().y, 3.9f);

  // A kinematic body follows its transform and carries nothing of its own accord.
  Transform& lift = t.Object("Lift").transform();
  lift.SetPosition({-5, 3, 0});
  t.Steps(1);
  EXPECT_NEAR(glm::distance(t.Get<Rigidbody2D>("Lift").position(), Vector2(-5, 3)), 0, 1e-5f);
  // Further steps show that the jump left the lift no velocity to drift with.
  t.Steps(20);
  EXPECT_NEAR(glm::distance(t.Position("Lift"), Vector2(-5, 3)), 0, 1e-5f);
}

TEST(Physics2DSync, ScaleChangeRebuildsTheShape) {
  PhysicsTestEngine t;
  ASSERT_EQ(t.LoadJson(kSync), "");
  t.Steps(1);
  auto& box = t.Get<BoxCollider2D>("Lift");
  EXPECT_NEAR(box.bounds().size().x, 1.0f, 0.05f);
  t.Object("Lift").transform().SetLocalScale({3, 2, 1});
  t.Steps(1);
  // The box is one unit wide at scale 1, so scale (3, 2) must give bounds of 3 by 2.
  EXPECT_NEAR(box.bounds().size().x, 3.0f, 0.05f);
  EXPECT_NEAR(box.bounds().size().y, 2.0f, 0.05f);
}

TEST(Physics2DSync, ChildColliderFollowsItsLocalTransform) {
  PhysicsTestEngine t;
  ASSERT_EQ(t.LoadJson(R"({"objects": [{"name": "Cart", "position": [0, 5, 0], "components": [
      {"type": "Rigidbody2D", "gravityScale": 0}], "children": [
      {"name": "Part", "position": [1, 0, 0], "components": [{"type": "BoxCollider2D"}]}]}]})"),
            "");
  t.Steps(1);
  auto& box = t.Get<BoxCollider2D>("Cart/Part");
  // Part has no body of its own, so its collider belongs to the one on its parent.
  EXPECT_EQ(box.attachedRigidbody(), &t.Get<Rigidbody2D>("Cart"));
  EXPECT_NEAR(box.bounds().center().x, 1.0f, 1e-4f);
  Transform& part = t.Object("Cart/Part").transform();
  // Scale and position change before the same step. Cart stays at x = 0 without gravity, so the
  // bounds must end up centred on -1 and 2 wide.
  part.SetLocalScale({2, 1, 1});
  part.SetLocalPosition({-1, 0, 0});
  t.Steps(1);
  EXPECT_NEAR(box.bounds().center().x, -1.0f, 1e-4f);
  EXPECT_NEAR(box.bounds().size().x, 2.0f, 0.05f);
}

}  // namespace
}  // namespace lancers::test
