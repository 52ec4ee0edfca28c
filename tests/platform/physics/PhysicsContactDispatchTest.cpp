#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "tests/platform/physics/PhysicsComponentTestEngine.h"

namespace lancers::test {
namespace {

// A ball (body on the parent, collider on the child) thrown down at 10 units/s through a trigger
// zone onto a static floor.
const char* kDrop = R"({"objects": [
  {"name": "Ball", "position": [0, 3, 0], "components": [
     {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "ContactProbe"}],
   "children": [{"name": "Shape", "components": [
     {"type": "CircleCollider2D", "radius": 0.25}, {"type": "ContactProbe"}]}]},
  {"name": "Zone", "position": [0, 1.6, 0], "components": [
     {"type": "BoxCollider2D", "size": [2, 0.3], "isTrigger": true}, {"type": "ContactProbe"}]},
  {"name": "Ground", "components": [
     {"type": "BoxCollider2D", "size": [10, 1]}, {"type": "ContactProbe"}]}
]})";

TEST(Physics2DContacts, BothSidesHearTheLandingOnceWithItsSpeed) {
  PhysicsTestEngine t;
  ASSERT_EQ(t.LoadJson(kDrop), "");
  t.Get<Rigidbody2D>("Ball").SetVelocity({0, -10});
  t.Steps(80);

  auto& ball = t.Get<ContactProbe>("Ball").collisions;
  auto& shape = t.Get<ContactProbe>("Ball/Shape").collisions;
  auto& ground = t.Get<ContactProbe>("Ground").collisions;
  // The body's object and the collider's object both receive; the floor once; the zone never.
  ASSERT_EQ(ball.size(), 1u);
  ASSERT_EQ(shape.size(), 1u);
  ASSERT_EQ(ground.size(), 1u);
  EXPECT_TRUE(t.Get<ContactProbe>("Zone").collisions.empty());

  EXPECT_EQ(ball[0].self, "Shape");
  EXPECT_EQ(ball[0].other, "Ground");
  EXPECT_TRUE(ball[0].hasBody);
  EXPECT_FALSE(ball[0].otherHasBody);
  EXPECT_NEAR(glm::length(ball[0].relativeVelocity), 10.0f, 0.05f);
  EXPECT_LT(ball[0].relativeVelocity.y, 0.0f);  // this side minus the other: moving down

  EXPECT_EQ(ground[0].self, "Ground");
  EXPECT_EQ(ground[0].other, "Shape");
  EXPECT_FALSE(ground[0].hasBody);
  EXPECT_NEAR(glm::length(ground[0].relativeVelocity), 10.0f, 0.05f);
  EXPECT_GT(ground[0].relativeVelocity.y, 0.0f);

  // The ball came to rest on the floor and stayed there.
  EXPECT_NEAR(t.Position("Ball").y, 0.75f, 0.02f);
}

TEST(Physics2DContacts, TriggerReportsEnterOnceToBothSides) {
  PhysicsTestEngine t;
  ASSERT_EQ(t.LoadJson(kDrop), "");
  t.Get<Rigidbody2D>("Ball").SetVelocity({0, -10});
  t.Steps(80);
  EXPECT_EQ(t.Get<ContactProbe>("Zone").triggers, std::vector<std::string>{"Shape"});
  EXPECT_EQ(t.Get<ContactProbe>("Ball/Shape").triggers, std::vector<std::string>{"Zone"});
  EXPECT_EQ(t.Get<ContactProbe>("Ball").triggers, std::vector<std::string>{"Zone"});
  EXPECT_TRUE(t.Get<ContactProbe>("Ground").triggers.empty());
}

TEST(Physics2DContacts, FloorMadeATriggerByCodeLetsTheBallThrough) {
  PhysicsTestEngine t;
  ASSERT_EQ(t.LoadJson(kDrop), "");
  auto* ground = t.Object("Ground").GetComponent<BoxCollider2D>();
  ground->SetTrigger(true);  // the floor turns into a zone
  t.Get<Rigidbody2D>("Ball").SetVelocity({0, -10});
  t.Steps(40);
  EXPECT_TRUE(t.Get<ContactProbe>("Ground").collisions.empty());
  EXPECT_EQ(t.Get<ContactProbe>("Ground").triggers, std::vector<std::string>{"Shape"});
  EXPECT_LT(t.Position("Ball").y, -1.0f);
}

// Destroys whatever it hits, at once.
class Crusher : public Behaviour {
 public:
  int hits = 0;
  void OnCollisionEnter2D(const Collision2D& c) override {
    ++hits;
    DestroyImmediate(c.gameObject);
  }
};

TEST(Physics2DContacts, HandlerMayDestroyTheOtherSideAtOnce) {
  PhysicsTestEngine t;
  t.engine.registry().Register<Crusher>("Crusher");
  ASSERT_EQ(t.LoadJson(R"({"objects": [
    {"name": "Ball", "position": [0, 1, 0], "components": [
       {"type": "Rigidbody2D"}, {"type": "CircleCollider2D"}, {"type": "Crusher"}]},
    {"name": "Left", "position": [-0.3, -0.5, 0], "components": [
       {"type": "BoxCollider2D", "size": [0.6, 1]}, {"type": "ContactProbe"}]},
    {"name": "Right", "position": [0.3, -0.5, 0], "components": [
       {"type": "BoxCollider2D", "size": [0.6, 1]}, {"type": "ContactProbe"}]}
  ]})"),
            "");
  t.Steps(100);
  // Both floor halves were hit and destroyed mid-dispatch; the ball fell on.
  EXPECT_EQ(t.Get<Crusher>("Ball").hits, 2);
  EXPECT_EQ(t.engine.activeScene().FindByPath("Left"), nullptr);
  EXPECT_EQ(t.engine.activeScene().FindByPath("Right"), nullptr);
  EXPECT_LT(t.Position("Ball").y, -3.0f);
}

// Takes its own collider out after the first touch, as a pick-up does.
class PickUp : public Behaviour {
 public:
  int touches = 0;
  void OnCollisionEnter2D(const Collision2D&) override {
    ++touches;
    Destroy(GetComponent<Collider2D>());
  }
};

TEST(Physics2DContacts, ColliderDestroyedByItsHandlerIsNotTouchedAgainInTheSameStep) {
  PhysicsTestEngine t;
  t.engine.registry().Register<PickUp>("PickUp");
  // Two balls land on the bar in the same step.
  ASSERT_EQ(t.LoadJson(R"({"objects": [
    {"name": "Bar", "components": [
       {"type": "BoxCollider2D", "size": [4, 0.2]}, {"type": "PickUp"}]},
    {"name": "L", "position": [-1, 1, 0], "components": [
       {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.25}]},
    {"name": "R", "position": [1, 1, 0], "components": [
       {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.25}]}
  ]})"),
            "");
  t.Steps(90);
  EXPECT_EQ(t.Get<PickUp>("Bar").touches, 1);
  EXPECT_LT(t.Position("L").y, -1.0f);  // the bar is gone for both
  EXPECT_LT(t.Position("R").y, -1.0f);
}

// Keeps what each contact names as the other side.
class OtherSide : public Behaviour {
 public:
  std::vector<std::string> bodyObjects, colliderObjects;
  std::vector<float> speeds;
  void OnCollisionEnter2D(const Collision2D& c) override {
    bodyObjects.push_back(c.otherBodyObject()->name);
    colliderObjects.push_back(c.gameObject->name);
    speeds.push_back(c.relativeSpeed());
  }
};

TEST(Physics2DContacts, OtherBodyObjectIsTheBodyWhereverTheColliderSits) {
  PhysicsTestEngine t;
  t.engine.registry().Register<OtherSide>("OtherSide");
  ASSERT_EQ(t.LoadJson(R"({"objects": [
    {"name": "Spear", "position": [0, 2, 0], "components": [
       {"type": "Rigidbody2D"}, {"type": "OtherSide"}],
     "children": [{"name": "Tip", "components": [{"type": "CircleCollider2D", "radius": 0.25}]}]},
    {"name": "Ground", "components": [
       {"type": "BoxCollider2D", "size": [10, 1]}, {"type": "OtherSide"}]}
  ]})"),
            "");
  t.Get<Rigidbody2D>("Spear").SetVelocity({0, -6});
  t.Steps(60);
  auto& ground = t.Get<OtherSide>("Ground");
  auto& spear = t.Get<OtherSide>("Spear");
  ASSERT_EQ(ground.bodyObjects.size(), 1u);
  EXPECT_EQ(ground.bodyObjects[0], "Spear");
  EXPECT_EQ(ground.colliderObjects[0], "Tip");
  ASSERT_EQ(spear.bodyObjects.size(), 1u);
  EXPECT_EQ(spear.bodyObjects[0], "Ground");  // a static collider stands for itself
  EXPECT_GT(spear.speeds[0], 6.0f);
  EXPECT_EQ(spear.speeds[0], ground.speeds[0]);
}

// A crate resting on the floor inside a trigger zone, its collider rebuilt every frame while
// its foot stays on the floor, as hit feedback that punches a body's width does.
struct RebuildEveryFrame {
  const char* name;
  std::function<void(PhysicsTestEngine&, int frame)> rebuild;
};

TEST(Physics2DContacts, RebuiltCollidersKeepTheirTouches) {
  const char* scene = R"({"objects": [
    {"name": "Crate", "position": [0, 1, 0], "components": [
       {"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}, {"type": "ContactProbe"}],
     "children": [{"name": "Sensor", "position": [0, 0.5, 0], "components": [
       {"type": "CircleCollider2D", "radius": 0.2}]}]},
    {"name": "Zone", "position": [0, 1.5, 0], "components": [
       {"type": "BoxCollider2D", "size": [3, 0.5], "isTrigger": true}, {"type": "ContactProbe"}]},
    {"name": "Ground", "components": [
       {"type": "BoxCollider2D", "size": [10, 1]}, {"type": "ContactProbe"}]}
  ]})";
  auto pulse = [](int frame) { return 1.0f + 0.3f * std::sin(frame * 0.9f); };
  std::vector<RebuildEveryFrame> cases{
      {"scale of the body's object",
       [&](PhysicsTestEngine& t, int frame) {
         t.Object("Crate").transform().SetLocalScale({pulse(frame), 1, 1});
       }},
      {"size set by code",
       [&](PhysicsTestEngine& t, int frame) {
         t.Get<BoxCollider2D>("Crate").SetSize({pulse(frame), 1});
       }},
      {"explicit rebuild",
       [](PhysicsTestEngine& t, int) {
         t.Get<BoxCollider2D>("Crate").Rebuild();
         t.Get<Collider2D>("Crate/Sensor").Rebuild();
       }},
      {"child collider moved under its body",
       [&](PhysicsTestEngine& t, int frame) {
         t.Object("Crate/Sensor").transform().SetLocalPosition({0.1f * pulse(frame), 0.5f, 0});
       }},
  };
  for (auto& c : cases) {
    PhysicsTestEngine t;
    ASSERT_EQ(t.LoadJson(scene), "");
    for (int frame = 0; frame < 60; ++frame) {
      if (frame >= 20) c.rebuild(t, frame);
      t.Steps(1);
    }
    // One touch each: the crate on the floor, the crate and its sensor in the zone.
    EXPECT_EQ(t.Get<ContactProbe>("Crate").collisions.size(), 1u) << c.name;
    EXPECT_EQ(t.Get<ContactProbe>("Ground").collisions.size(), 1u) << c.name;
    EXPECT_EQ(t.Get<ContactProbe>("Crate").triggers.size(), 2u) << c.name;
    EXPECT_EQ(t.Get<ContactProbe>("Zone").triggers.size(), 2u) << c.name;
    EXPECT_NEAR(t.Position("Crate").y, 1.0f, 0.02f) << c.name;
  }
}

// Counts the landings its object hears, as a second kind of receiver.
class LandingCounter : public Behaviour {
 public:
  int landings = 0;
  void OnCollisionEnter2D(const Collision2D&) override { ++landings; }
};

TEST(Physics2DContacts, ReceiversFollowComponentsAddedAndRemoved) {
  PhysicsTestEngine t;
  t.engine.registry().Register<LandingCounter>("LandingCounter");
  ASSERT_EQ(t.LoadJson(R"({"objects": [
    {"name": "Ball", "position": [0, 1, 0], "components": [
       {"type": "Rigidbody2D"}, {"type": "ContactProbe"}],
     "children": [{"name": "Shape", "components": [{"type": "CircleCollider2D", "radius": 0.25}]}]},
    {"name": "Cart", "position": [5, 3, 0], "components": [{"type": "Rigidbody2D", "gravityScale": 0}]},
    {"name": "Ground", "components": [{"type": "BoxCollider2D", "size": [20, 1]}]}
  ]})"),
            "");
  GameObject& ball = t.Object("Ball");
  auto drop = [&](float x) {
    ball.transform().SetPosition({x, 1.5f, 0});
    t.Get<Rigidbody2D>("Ball").SetVelocity({0, 0});
    t.Steps(60);
  };
  t.Steps(60);
  ASSERT_EQ(t.Get<ContactProbe>("Ball").collisions.size(), 1u);

  // A receiver added after the first landing hears the second.
  auto* added = ball.AddComponent<LandingCounter>();
  drop(0);
  EXPECT_EQ(added->landings, 1);
  EXPECT_EQ(t.Get<ContactProbe>("Ball").collisions.size(), 2u);

  // One removed at once hears nothing more; the others still do.
  DestroyImmediate(ball.GetComponent<ContactProbe>());
  auto* second = ball.AddComponent<LandingCounter>();
  drop(0);
  EXPECT_EQ(added->landings, 2);
  EXPECT_EQ(second->landings, 1);

  // The collider's object on its own once it belongs to another body: the ball's receivers
  // are no longer its receivers, the new body's are.
  GameObject& shape = t.Object("Ball/Shape");
  GameObject& cart = t.Object("Cart");
  auto* cartCounter = cart.AddComponent<LandingCounter>();
  shape.transform().SetParent(&cart.transform(), false);
  cart.GetComponent<Rigidbody2D>()->SetVelocity({0, -5});
  t.Steps(60);
  EXPECT_EQ(cartCounter->landings, 1);
  EXPECT_EQ(added->landings, 2);
}

}  // namespace
}  // namespace lancers::test
