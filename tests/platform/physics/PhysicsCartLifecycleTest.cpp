#include <gtest/gtest.h>

#include "platform/core/LayerSettings.h"
#include "platform/core/ObjectCloner.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsScene.h"
#include "tests/platform/physics/PhysicsComponentTestEngine.h"

namespace lancers::test {
namespace {

// A cart as the game builds one: a root without a body, built-in parts welded by the template,
// everything kinematic until the fight; a floor below.
const char* kGarage = R"({"objects": [
  {"name": "Floor", "tag": "Ground", "position": [0, -1, 0], "components": [
     {"type": "BoxCollider2D", "size": [60, 1]}]},
  {"name": "Cart", "position": [0, 2, 0], "children": [
    {"name": "Seat", "components": [
       {"type": "Rigidbody2D", "isKinematic": true}, {"type": "BoxCollider2D"}]},
    {"name": "Wheel", "position": [1.5, -0.5, 0], "components": [
       {"type": "Rigidbody2D", "isKinematic": true}, {"type": "CircleCollider2D", "radius": 0.5},
       {"type": "FixedJoint2D", "connectedBody": "Cart/Seat"}]}
  ]}
]})";

size_t Joints(PhysicsTestEngine& t) {
  return t.engine.activeScene().Service<PhysicsScene>().world().JointCount();
}

float Gap(GameObject& a, GameObject& b) {
  return glm::distance(Vector2(a.transform().position()), Vector2(b.transform().position()));
}

TEST(Physics2DCarts, HiddenMirroredCopyReleasedToPhysicsFallsAsOneWhenShown) {
  PhysicsTestEngine t;
  ASSERT_EQ(t.LoadJson(kGarage), "");
  t.Steps(1);
  GameObject* copy = Instantiate(t.Object("Cart"), Vector3(17, 2, 0), Quaternion(1, 0, 0, 0));
  ASSERT_NE(copy, nullptr);
  copy->transform().SetLocalScale({-1, 1, 1});  // faces the other way
  copy->SetActive(false);
  GameObject& seat = copy->transform().Find("Seat")->gameObject();
  GameObject& wheel = copy->transform().Find("Wheel")->gameObject();
  // The copy's weld points at the copy's own seat, not at the original.
  EXPECT_EQ(wheel.GetComponent<FixedJoint2D>()->connectedBody(), seat.GetComponent<Rigidbody2D>());

  // Released while hidden: nothing moves until the cart is shown.
  for (auto* body : copy->GetComponentsInChildren<Rigidbody2D>(true)) body->SetIsKinematic(false);
  t.Steps(30);
  EXPECT_EQ(Vector2(seat.transform().position()), Vector2(17, 2));
  copy->SetActive(true);
  t.Steps(120);
  EXPECT_FALSE(seat.GetComponent<Rigidbody2D>()->isKinematic());
  EXPECT_LT(seat.transform().position().y, 1.0f);
  EXPECT_GT(seat.transform().position().y, -0.6f);  // it rests on the floor
  // Mirrored: the wheel sits on the seat's left, still welded at its distance.
  EXPECT_LT(wheel.transform().position().x, seat.transform().position().x);
  EXPECT_NEAR(Gap(seat, wheel), glm::length(Vector2(1.5f, 0.5f)), 0.01f);
  // The original never moved.
  EXPECT_EQ(t.Position("Cart/Seat"), Vector2(0, 2));
}

TEST(Physics2DCarts, PieceJoinedWhileHiddenHoldsOnceShownAndReleased) {
  PhysicsTestEngine t;
  ASSERT_EQ(t.LoadJson(kGarage), "");
  t.Steps(1);
  // A drawn piece: created under the cart, hidden at once, welded and made kinematic hidden.
  GameObject* piece = Instantiate(t.Object("Cart/Wheel"), Vector3(-1, 2, 0), Quaternion(1, 0, 0, 0),
                                  &t.Object("Cart").transform());
  piece->name = "Piece";
  piece->SetActive(false);
  DestroyImmediate(piece->GetComponent<FixedJoint2D>());  // a copy of the wheel's own weld
  auto* joint = piece->AddComponent<FixedJoint2D>();
  joint->SetConnectedBody(&t.Get<Rigidbody2D>("Cart/Seat"));
  // The same pair joined twice gives two welds, as repeated joining does.
  piece->AddComponent<FixedJoint2D>()->SetConnectedBody(&t.Get<Rigidbody2D>("Cart/Seat"));
  piece->GetComponent<Rigidbody2D>()->SetIsKinematic(true);
  t.Steps(3);
  EXPECT_FALSE(joint->isWelded());  // a hidden piece holds nothing yet
  piece->SetActive(true);
  t.Steps(1);
  EXPECT_TRUE(joint->isWelded());
  EXPECT_EQ(piece->GetComponents<FixedJoint2D>().size(), 2u);
  EXPECT_EQ(Joints(t), 3u);

  for (auto* body : t.Object("Cart").GetComponentsInChildren<Rigidbody2D>())
    body->SetIsKinematic(false);
  t.Steps(120);
  GameObject& seat = t.Object("Cart/Seat");
  EXPECT_LT(seat.transform().position().y, 1.0f);
  EXPECT_NEAR(Gap(seat, *piece), 1.0f, 0.01f);
  EXPECT_NEAR(Gap(seat, t.Object("Cart/Wheel")), glm::length(Vector2(1.5f, 0.5f)), 0.01f);
}

TEST(Physics2DCarts, DeadPieceMovedToItsLayerAndUnweldedFallsOff) {
  PhysicsTestEngine t;
  ASSERT_EQ(t.LoadJson(R"({"objects": [
    {"name": "Floor", "position": [0, -1, 0], "components": [
       {"type": "BoxCollider2D", "size": [60, 1]}]},
    {"name": "Cart", "position": [0, 4, 0], "children": [
      {"name": "Seat", "components": [
         {"type": "Rigidbody2D", "isKinematic": true}, {"type": "BoxCollider2D"}]},
      {"name": "Arm", "position": [1, 0, 0], "components": [
         {"type": "Rigidbody2D"}, {"type": "BoxCollider2D"},
         {"type": "FixedJoint2D", "connectedBody": "Cart/Seat"}]},
      {"name": "Hand", "position": [2, 0, 0], "components": [
         {"type": "Rigidbody2D"}, {"type": "BoxCollider2D"},
         {"type": "FixedJoint2D", "connectedBody": "Cart/Arm"}]}
    ]}
  ]})"),
            "");
  t.Steps(10);
  ASSERT_EQ(Joints(t), 2u);
  // The arm dies: its own welds go, and every weld in the cart that holds on to its body.
  GameObject& arm = t.Object("Cart/Arm");
  auto* armBody = arm.GetComponent<Rigidbody2D>();
  arm.SetLayer(LayerMask::NameToLayer("DeadParts"));
  for (auto* joint : arm.GetComponents<FixedJoint2D>()) {
    joint->SetEnabled(false);  // its weld goes at once, the component at the end of the frame
    Destroy(joint);
  }
  EXPECT_EQ(Joints(t), 1u);
  for (auto* joint : t.Object("Cart").GetComponentsInChildren<FixedJoint2D>())
    if (joint->connectedBody() == armBody) Destroy(joint);
  t.Steps(1);
  EXPECT_EQ(Joints(t), 0u);
  EXPECT_EQ(arm.GetComponent<FixedJoint2D>(), nullptr);
  EXPECT_EQ(t.Object("Cart/Hand").GetComponent<FixedJoint2D>(), nullptr);
  t.Steps(90);
  EXPECT_EQ(arm.layer(), 13);
  EXPECT_LT(t.Position("Cart/Arm").y, 1.0f);  // fell to the floor
  EXPECT_EQ(t.Position("Cart/Seat"), Vector2(0, 4));
  EXPECT_LT(t.Position("Cart/Hand").y, 1.0f);  // nothing held the hand either
}

// Hovers by pushing up against gravity in every FixedUpdate.
class Hover : public Behaviour {
 public:
  int steps = 0;
  void FixedUpdate() override {
    auto* body = GetComponent<Rigidbody2D>();
    body->AddForce(-Physics2D::gravity() * body->mass() * body->gravityScale());
    ++steps;
  }
};

TEST(Physics2DCarts, ForcesAddedInFixedUpdateActInThatSameStep) {
  PhysicsTestEngine t;
  t.engine.registry().Register<Hover>("Hover");
  ASSERT_EQ(t.LoadJson(R"({"objects": [{"name": "Kite", "position": [0, 3, 0], "components": [
    {"type": "Rigidbody2D", "mass": 2.5, "gravityScale": 0.5}, {"type": "CircleCollider2D"},
    {"type": "Hover"}]}]})"),
            "");
  t.Steps(120);
  EXPECT_GT(t.Get<Hover>("Kite").steps, 90);
  EXPECT_NEAR(t.Position("Kite").y, 3.0f, 1e-4f);
  EXPECT_NEAR(t.Get<Rigidbody2D>("Kite").velocity().y, 0.0f, 1e-4f);
}

TEST(Physics2DCarts, ImpulseRightAfterInstantiateMovesTheCopy) {
  PhysicsTestEngine t;
  ASSERT_EQ(t.LoadJson(R"({"objects": [{"name": "Coin", "position": [50, 0, 0], "components": [
    {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.2}]}]})"),
            "");
  GameObject* coin = Instantiate(t.Object("Coin"), Vector3(1, 2, 0), Quaternion(1, 0, 0, 0));
  coin->GetComponent<Rigidbody2D>()->AddForce({0.5f, 1}, ForceMode2D::Impulse);
  t.Steps(1);
  EXPECT_NEAR(coin->GetComponent<Rigidbody2D>()->velocity().x, 0.5f, 1e-5f);
  EXPECT_NEAR(coin->GetComponent<Rigidbody2D>()->velocity().y, 1.0f, 1e-5f);
  EXPECT_EQ(t.Position("Coin"), Vector2(50, 0));
}

}  // namespace
}  // namespace lancers::test
