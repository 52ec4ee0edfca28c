/*
 * Checks fixed joints by loading small JSON scenes into a test engine, stepping it, and reading
 * back poses, components and the joint count of the physics world. Welds are made at load, by code
 * and inside a contact handler, and they end when the joint, one of its bodies or the object
 * holding a body is destroyed. Destroy waits for the end of the frame, so the tests step before
 * reading counts, while a joint removed with DestroyImmediate leaves the count at once.
 */
#include <gtest/gtest.h>

#include "platform/physics/PhysicsScene.h"
#include "tests/platform/physics/PhysicsComponentTestEngine.h"

namespace lancers::test {
namespace {

// Asks the world itself rather than counting components, so a joint that outlived its component
// would still show up.
size_t Joints(PhysicsTestEngine& t) {
  return t.engine.activeScene().Service<PhysicsScene>().world().JointCount();
}

TEST(Physics2DJoints, WeldMadeWhileKinematicHoldsOnceDynamic) {
  PhysicsTestEngine t;
  ASSERT_EQ(t.LoadJson(R"({"objects": [
    {"name": "A", "position": [0, 5, 0], "components": [
       {"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "BoxCollider2D"}]},
    {"name": "B", "position": [1.5, 5.5, 0], "rotation": [0, 0, 30], "components": [
       {"type": "Rigidbody2D", "isKinematic": true}, {"type": "CircleCollider2D"},
       {"type": "FixedJoint2D", "connectedBody": "A"}]}
  ]})"),
            "");
  t.Steps(5);
  auto& a = t.Get<Rigidbody2D>("A");
  auto& b = t.Get<Rigidbody2D>("B");
  // The weld has to exist while both bodies are still kinematic, because switching them to dynamic
  // later adds no new joint.
  ASSERT_TRUE(t.Get<FixedJoint2D>("B").isWelded());
  // Kinematic bodies stayed put under gravity.
  EXPECT_EQ(t.Position("B"), Vector2(1.5f, 5.5f));
  EXPECT_TRUE(t.Get<Rigidbody2D>("B").isKinematic());
  a.SetIsKinematic(false);
  b.SetIsKinematic(false);
  // The spin makes the test stricter: falling alone would keep the offset between two unjoined
  // bodies too.
  a.AddTorque(3, ForceMode2D::Impulse);
  t.Steps(60);
  // They fell and turned as one piece.
  EXPECT_LT(a.position().y, 2.0f);
  // The pair has turned by now, so the offset no longer equals (1.5, 0.5). What a rigid weld keeps
  // is its length, about 1.58, and the 30° between the two bodies.
  Vector2 offset = b.position() - a.position();
  EXPECT_NEAR(glm::length(offset), glm::length(Vector2(1.5f, 0.5f)), 1e-3f);
  EXPECT_NEAR(b.rotation() - a.rotation(), 30.0f, 0.1f);
  EXPECT_GT(std::abs(a.rotation()), 5.0f);

  // Without the weld they go separate ways.
  DestroyImmediate(&t.Get<FixedJoint2D>("B"));
  EXPECT_EQ(Joints(t), 0u);
  b.SetVelocity({4, 0});
  t.Steps(10);
  // Compares with the offset vector taken just before the weld was destroyed, so B must have moved
  // relative to A within these ten steps.
  EXPECT_GT(glm::length(b.position() - a.position() - offset), 0.5f);
}

TEST(Physics2DJoints, DestroyedBodyTakesItsJointsAndTheirComponents) {
  PhysicsTestEngine t;
  ASSERT_EQ(t.LoadJson(R"({"objects": [
    {"name": "C0", "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}]},
    {"name": "C1", "position": [1, 0, 0], "components": [{"type": "Rigidbody2D"},
       {"type": "BoxCollider2D"}, {"type": "FixedJoint2D", "connectedBody": "C0"}]},
    {"name": "C2", "position": [2, 0, 0], "components": [{"type": "Rigidbody2D"},
       {"type": "BoxCollider2D"}, {"type": "FixedJoint2D", "connectedBody": "C1"}]},
    {"name": "C3", "position": [3, 0, 0], "components": [{"type": "Rigidbody2D"},
       {"type": "BoxCollider2D"}, {"type": "FixedJoint2D", "connectedBody": "C0"}]}
  ]})"),
            "");
  t.Steps(1);
  // C1 and C3 are welded to C0, and C2 to C1, which makes three.
  EXPECT_EQ(Joints(t), 3u);
  Destroy(&t.Object("C0"));
  t.Steps(1);
  // Both welds to C0 and their components are gone; the weld between C1 and C2 stays.
  EXPECT_EQ(Joints(t), 1u);
  EXPECT_EQ(t.Object("C1").GetComponent<FixedJoint2D>(), nullptr);
  EXPECT_EQ(t.Object("C3").GetComponent<FixedJoint2D>(), nullptr);
  // Stops the test here if the component is gone, since the next line uses it.
  ASSERT_NE(t.Object("C2").GetComponent<FixedJoint2D>(), nullptr);
  EXPECT_TRUE(t.Get<FixedJoint2D>("C2").isWelded());

  // Destroying only a body component does the same.
  DestroyImmediate(&t.Get<Rigidbody2D>("C1"));
  t.Steps(1);
  EXPECT_EQ(Joints(t), 0u);
  EXPECT_EQ(t.Object("C2").GetComponent<FixedJoint2D>(), nullptr);
}

TEST(Physics2DJoints, JointAddedByCodeWeldsToTheBodyAssignedAfterwards) {
  PhysicsTestEngine t;
  ASSERT_EQ(t.LoadJson(R"({"objects": [
    {"name": "Anchor", "position": [0, 5, 0], "components": [
       {"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "BoxCollider2D"}]},
    {"name": "Weight", "position": [1.5, 5, 0], "components": [
       {"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}]}
  ]})"),
            "");
  t.Steps(1);
  // The new joint has no connected body yet and so holds Weight to the world. Assigning the anchor
  // must replace that weld, or Weight could not follow; the count of 1 further down shows that no
  // second joint is left.
  auto* joint = t.Object("Weight").AddComponent<FixedJoint2D>();
  joint->SetConnectedBody(&t.Get<Rigidbody2D>("Anchor"));  // re-welds from the world to it
  t.Steps(1);
  Vector2 start = t.Position("Weight");
  t.Object("Anchor").transform().SetPosition({-2, 5, 0});  // the kinematic anchor is moved
  t.Steps(30);
  EXPECT_EQ(Joints(t), 1u);
  // The anchor went from x = 0 to x = -2, so Weight must shift by the same -2, from about 1.5 to
  // about -0.5, without sagging under gravity.
  EXPECT_NEAR(glm::distance(t.Position("Weight"), start + Vector2(-2, 0)), 0, 0.02f);
}

TEST(Physics2DJoints, StrippingEveryPhysicsComponentLeavesAnEmptyWorld) {
  PhysicsTestEngine t;
  ASSERT_EQ(t.LoadJson(R"({"objects": [{"name": "Cart", "children": [
    {"name": "A", "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}]},
    {"name": "B", "position": [1, 0, 0], "components": [{"type": "Rigidbody2D"},
       {"type": "CircleCollider2D"}, {"type": "FixedJoint2D", "connectedBody": "Cart/A"}],
     "children": [{"name": "Tip", "position": [0.5, 0, 0], "components": [
       {"type": "PolygonCollider2D"}]}]}
  ]}]})"),
            "");
  t.Steps(1);
  GameObject& cart = t.Object("Cart");
  // Joints first, then bodies, then colliders, all deferred to the end of the frame.
  for (auto* joint : cart.GetComponentsInChildren<FixedJoint2D>()) Destroy(joint);
  // Destroying a body also takes its joints, so the joint on B is now due to go in two ways and
  // must still be removed cleanly.
  for (auto* body : cart.GetComponentsInChildren<Rigidbody2D>()) Destroy(body);
  for (auto* collider : cart.GetComponentsInChildren<Collider2D>()) Destroy(collider);
  t.Steps(2);
  auto& world = t.engine.activeScene().Service<PhysicsScene>().world();
  EXPECT_EQ(world.BodyCount(), 0u);
  EXPECT_EQ(world.ShapeCount(), 0u);
  EXPECT_EQ(world.JointCount(), 0u);
  // Stripping components must leave the objects themselves in place, down to the child that held
  // just a collider.
  EXPECT_NE(t.engine.activeScene().FindByPath("Cart/B/Tip"), nullptr);
}

// Moves its object next to the body it hits and welds itself there, in the contact handler.
class Sticker : public Behaviour {
 public:
  // Ignores hits on colliders without a body, and returns early once a joint exists so that later
  // contacts add no second weld. The move comes before the weld and no step runs in between, so
  // the weld has to take the new transform and not the pose at the moment of contact.
  void OnCollisionEnter2D(const Collision2D& c) override {
    if (!c.otherRigidbody || GetComponent<FixedJoint2D>()) return;
    transform().SetPosition(c.otherRigidbody->transform().position() + Vector3(0, 2, 0));
    gameObject().AddComponent<FixedJoint2D>()->SetConnectedBody(c.otherRigidbody);
  }
};

TEST(Physics2DJoints, WeldMadeRightAfterAMoveByCodeHoldsTheNewPose) {
  PhysicsTestEngine t;
  // Must come before LoadJson, because the scene names this component type.
  t.engine.registry().Register<Sticker>("Sticker");
  ASSERT_EQ(t.LoadJson(R"({"objects": [
    {"name": "Post", "components": [
       {"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "BoxCollider2D"}]},
    {"name": "Dart", "position": [0, 1.5, 0], "components": [
       {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.2}, {"type": "Sticker"}]}
  ]})"),
            "");
  t.Steps(60);
  ASSERT_NE(t.Object("Dart").GetComponent<FixedJoint2D>(), nullptr);
  // Post stands at the origin, so the handler put Dart at (0, 2). A weld made from the contact
  // pose would hold it lower, near y = 0.7.
  EXPECT_NEAR(glm::distance(t.Position("Dart"), Vector2(0, 2)), 0, 1e-3f);
}

}  // namespace
}  // namespace lancers::test
