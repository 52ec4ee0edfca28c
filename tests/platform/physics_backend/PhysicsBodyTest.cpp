/*
 * Exercises bodies and shapes of PhysicsWorld directly, without engine components. The tests
 * create a body, attach shapes, change state through setters and step the world, then read back
 * poses, velocities, sleep state or contact events. Fifty steps make one second, so a step lasts
 * 0.02 s, and many of the expected numbers follow from that. Some changes must show before the
 * next step, others are checked by what the simulation does afterwards.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "PhysicsTestScene.h"
#include "platform/physics_backend/PhysicsWorld.h"
#include "tests/support/ExpectNear.h"

namespace lancers::physics_backend {
namespace {

using testing::AddDynamicBody;
using testing::AddFloor;
using testing::CountKind;
using testing::StepFor;
using Kind = ContactEvent::Kind;

using lancers::testing::ExpectNear;

TEST(PhysicsBody, CreationAppliesTheWholeDefinition) {
  PhysicsWorld world;
  // The scalar values read back below differ from one another, so a mix-up between two of them
  // would be noticed.
  const BodyDef def{.type = BodyType::Kinematic,
                    .position = glm::vec2(1.0f, 2.0f),
                    .angle = 0.5f,
                    .linearVelocity = glm::vec2(3.0f, -1.0f),
                    .angularVelocity = 2.0f,
                    .gravityScale = 0.25f,
                    .linearDamping = 0.1f,
                    .angularDamping = 0.2f,
                    .mass = 6.0f,
                    .fixedRotation = true,
                    .enabled = false,
                    .bullet = true,
                    .userData = 0xC0FFEEull};

  const BodyId body = world.CreateBody(def).Value();

  EXPECT_EQ(world.GetBodyType(body), BodyType::Kinematic);
  EXPECT_EQ(world.GetPosition(body), def.position);
  EXPECT_FLOAT_EQ(world.GetAngle(body), 0.5f);
  EXPECT_EQ(world.GetLinearVelocity(body), def.linearVelocity);
  EXPECT_FLOAT_EQ(world.GetGravityScale(body), 0.25f);
  EXPECT_FLOAT_EQ(world.GetLinearDamping(body), 0.1f);
  EXPECT_FLOAT_EQ(world.GetAngularDamping(body), 0.2f);
  EXPECT_FLOAT_EQ(world.GetTargetMass(body), 6.0f);
  EXPECT_TRUE(world.IsFixedRotation(body));
  EXPECT_FALSE(world.IsEnabled(body));
  EXPECT_TRUE(world.IsBullet(body));
  EXPECT_EQ(world.GetBodyUserData(body), 0xC0FFEEull);
}

TEST(PhysicsBody, KinematicBodiesFollowTheirVelocityAndIgnoreGravity) {
  PhysicsWorld world;
  const BodyId body = world
                          .CreateBody(BodyDef{.type = BodyType::Kinematic,
                                              .linearVelocity = glm::vec2(2.0f, 0.0f),
                                              .angularVelocity = 1.0f})
                          .Value();
  (void)world.AddBox(body, ShapeDef{}, glm::vec2(0.0f), glm::vec2(1.0f));

  StepFor(world, 50);

  // Fifty steps of 0.02 s at 2 m/s and 1 rad/s give 2 m and 1 rad. With gravity the body would
  // have dropped by about 4.9 m.
  ExpectNear(world.GetPosition(body), glm::vec2(2.0f, 0.0f), 1e-4f);
  EXPECT_NEAR(world.GetAngle(body), 1.0f, 1e-4f);
}

TEST(PhysicsBody, SwitchingTypeKeepsPoseAndVelocity) {
  PhysicsWorld world;
  const BodyId body = world
                          .CreateBody(BodyDef{.type = BodyType::Kinematic,
                                              .position = glm::vec2(0.0f, 10.0f),
                                              .angle = 0.4f,
                                              .linearVelocity = glm::vec2(2.0f, 0.0f)})
                          .Value();
  // Centred away from the origin, so the centre of mass moves when it turns dynamic.
  (void)world.AddBox(body, ShapeDef{}, glm::vec2(1.0f, 0.0f), glm::vec2(1.0f));
  StepFor(world, 5);
  const glm::vec2 position = world.GetPosition(body);

  ASSERT_TRUE(world.SetBodyType(body, BodyType::Dynamic));

  // Compared exactly: the position is that of the body origin, which must not shift when the
  // centre of mass does.
  EXPECT_EQ(world.GetPosition(body), position);
  EXPECT_FLOAT_EQ(world.GetAngle(body), 0.4f);
  ExpectNear(world.GetLinearVelocity(body), glm::vec2(2.0f, 0.0f), 1e-5f);
  EXPECT_TRUE(world.IsAwake(body));
  world.Step();
  EXPECT_LT(world.GetLinearVelocity(body).y, 0.0f) << "now gravity pulls it";

  ASSERT_TRUE(world.SetBodyType(body, BodyType::Kinematic));
  // Includes the downward speed gained while dynamic. It must be kept on the switch back to
  // kinematic, but gravity may no longer add to it.
  const glm::vec2 carried = world.GetLinearVelocity(body);
  StepFor(world, 10);
  ExpectNear(world.GetLinearVelocity(body), carried, 1e-5f);

  ASSERT_TRUE(world.SetBodyType(body, BodyType::Static));
  // Static is the exception to keeping velocity: it drops to zero at the switch, before any step.
  EXPECT_EQ(world.GetLinearVelocity(body), glm::vec2(0.0f));
  const glm::vec2 parked = world.GetPosition(body);
  StepFor(world, 10);
  EXPECT_EQ(world.GetPosition(body), parked);
}

TEST(PhysicsBody, TurningDynamicOnTheFloorLandsAtTheNextStep) {
  PhysicsWorld world;
  AddFloor(world);
  // Built kinematic, slightly sunk into the floor: kinematic bodies ignore static ones.
  const BodyId cart =
      world.CreateBody(BodyDef{.type = BodyType::Kinematic, .position = glm::vec2(0.0f, 0.45f)})
          .Value();
  (void)world.AddBox(cart, ShapeDef{}, glm::vec2(0.0f), glm::vec2(1.0f));
  // The box reaches from y = -0.05 to 0.95, so it already overlaps the floor, yet no contact may
  // be reported while it is kinematic.
  ASSERT_EQ(StepFor(world, 3).size(), 0u);

  ASSERT_TRUE(world.SetBodyType(cart, BodyType::Dynamic));
  const std::vector<ContactEvent>& next = world.Step();

  // The overlap is older than the switch, so the world has to look at this pair again even though
  // neither body moved. One begin event is expected, in the very first step.
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0].kind, Kind::CollisionBegin);
}

TEST(PhysicsBody, TeleportingMovesAndWakesASleepingBody) {
  PhysicsWorld world;
  AddFloor(world);
  const BodyId body = AddDynamicBody(world, glm::vec2(0.0f, 0.5f));
  (void)world.AddBox(body, ShapeDef{}, glm::vec2(0.0f), glm::vec2(1.0f));
  // Two seconds at rest, enough for the body to fall asleep.
  StepFor(world, 100);
  ASSERT_FALSE(world.IsAwake(body)) << "resting bodies fall asleep";

  ASSERT_TRUE(world.SetTransform(body, glm::vec2(3.0f, 4.0f), 1.0f));

  EXPECT_EQ(world.GetPosition(body), glm::vec2(3.0f, 4.0f));
  EXPECT_FLOAT_EQ(world.GetAngle(body), 1.0f);
  EXPECT_TRUE(world.IsAwake(body));
  world.Step();
  // Shows that the body really is simulated again: it starts to fall from its new height.
  EXPECT_LT(world.GetPosition(body).y, 4.0f);
}

// One way of taking the floor from under a sleeping body. The name becomes part of the test name,
// so it may hold just letters, digits and underscores. The function gets the floor's shape and
// looks up the body itself where it needs it.
struct FloorRemoval {
  std::string name;
  std::function<void(PhysicsWorld&, ShapeId floor)> remove;
};

// GoogleTest finds this function by argument type and prints the name instead of the raw bytes of
// the struct.
void PrintTo(const FloorRemoval& removal, std::ostream* out) {
  *out << removal.name;
}

class PhysicsBodySleeping : public ::testing::TestWithParam<FloorRemoval> {};

// A sleeping body is not moved by gravity, so each change that ends its support also has to wake
// it. The floor is on layer 2 and the body on layer 5. Layers 5 and 6 are set apart beforehand, so
// that moving the floor to layer 6 ends the contact.
TEST_P(PhysicsBodySleeping, WakesWhenItsFloorGoesAway) {
  PhysicsWorld world;
  LayerCollisionMatrix matrix = AllLayersCollide();
  SetLayersCollide(matrix, 5, 6, false);
  ASSERT_TRUE(world.SetLayerCollisionMatrix(matrix));
  const ShapeId floor = AddFloor(world, 2);
  const BodyId body = AddDynamicBody(world, glm::vec2(0.0f, 0.5f));
  (void)world.AddBox(body, ShapeDef{.layer = 5}, glm::vec2(0.0f), glm::vec2(1.0f));
  StepFor(world, 100);
  ASSERT_FALSE(world.IsAwake(body));

  GetParam().remove(world, floor);
  // In 0.6 s a free fall covers about 1.8 m, taking the body from y = 0.5 to about -1.3, below the
  // limit of -1. A body left asleep would still be at 0.5.
  StepFor(world, 30);

  EXPECT_LT(world.GetPosition(body).y, -1.0f) << "fell instead of hanging in the air";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PhysicsBodySleeping,
    ::testing::Values(
        FloorRemoval{"RemoveShape", [](PhysicsWorld& w, ShapeId f) { (void)w.RemoveShape(f); }},
        FloorRemoval{"DestroyBody",
                     [](PhysicsWorld& w, ShapeId f) { (void)w.DestroyBody(w.GetShapeBody(f)); }},
        FloorRemoval{"Disable", [](PhysicsWorld& w,
                                   ShapeId f) { (void)w.SetEnabled(w.GetShapeBody(f), false); }},
        FloorRemoval{"Move",
                     [](PhysicsWorld& w, ShapeId f) {
                       (void)w.SetTransform(w.GetShapeBody(f), glm::vec2(0.0f, -5.0f), 0.0f);
                     }},
        FloorRemoval{"Relayer", [](PhysicsWorld& w, ShapeId f) { (void)w.SetShapeLayer(f, 6); }},
        FloorRemoval{"MakeSensor",
                     [](PhysicsWorld& w, ShapeId f) { (void)w.SetShapeSensor(f, true); }},
        FloorRemoval{"ChangeMatrix",
                     [](PhysicsWorld& w, ShapeId) {
                       // Starts from the current matrix so that the other layer pairs keep their
                       // settings, then separates the floor's layer 2 from the body's layer 5.
                       LayerCollisionMatrix matrix = w.GetLayerCollisionMatrix();
                       SetLayersCollide(matrix, 2, 5, false);
                       (void)w.SetLayerCollisionMatrix(matrix);
                     }}),
    [](const auto& info) { return info.param.name; });

TEST(PhysicsBody, VelocityAtAPointIncludesTheSpin) {
  PhysicsWorld world(glm::vec2(0.0f));
  const BodyId body = world
                          .CreateBody(BodyDef{.position = glm::vec2(2.0f, 0.0f),
                                              .linearVelocity = glm::vec2(1.0f, 0.0f),
                                              .angularVelocity = 3.0f})
                          .Value();
  (void)world.AddCircle(body, ShapeDef{}, glm::vec2(0.0f), 0.5f);

  // One metre to the right of the centre, spinning anticlockwise: 3 m/s upwards on top of 1 m/s.
  ExpectNear(world.GetLinearVelocityAtPoint(body, glm::vec2(3.0f, 0.0f)), glm::vec2(1.0f, 3.0f),
             1e-5f);
  // One metre above the centre the spin points to the left: 3 m/s against the body's own 1 m/s
  // leaves -2 m/s.
  ExpectNear(world.GetLinearVelocityAtPoint(body, glm::vec2(2.0f, 1.0f)), glm::vec2(-2.0f, 0.0f),
             1e-5f);
}

// Both bodies are hit one metre to the right of their centre. The upward force turns the first
// anticlockwise, the downward impulse turns the second clockwise. Without gravity nothing else
// changes their speed.
TEST(PhysicsBody, OffCentreForcesAndImpulsesTurnTheBody) {
  PhysicsWorld world(glm::vec2(0.0f));
  const BodyId pushed = AddDynamicBody(world, glm::vec2(0.0f));
  const BodyId kicked = AddDynamicBody(world, glm::vec2(5.0f, 0.0f));
  for (BodyId body : {pushed, kicked}) {
    (void)world.AddBox(body, ShapeDef{}, glm::vec2(0.0f), glm::vec2(2.0f, 0.2f));
  }

  ASSERT_TRUE(world.AddForceAtPoint(pushed, glm::vec2(0.0f, 5.0f), glm::vec2(1.0f, 0.0f)));
  ASSERT_TRUE(
      world.ApplyLinearImpulseAtPoint(kicked, glm::vec2(0.0f, -1.0f), glm::vec2(6.0f, 0.0f)));
  EXPECT_LT(world.GetAngularVelocity(kicked), 0.0f) << "an impulse acts at once";
  // An impulse of 1 changes the speed by 1 m/s, so the body has a mass of 1 here. Hitting it off
  // centre adds spin without taking away from this linear speed.
  EXPECT_NEAR(world.GetLinearVelocity(kicked).y, -1.0f, 1e-5f);
  world.Step();

  EXPECT_GT(world.GetAngularVelocity(pushed), 0.0f);
  EXPECT_GT(world.GetLinearVelocity(pushed).y, 0.0f);
  // The force was used up in the step before, so the spin must be equal after this step and the
  // next one. A force that stayed on would keep raising it.
  world.Step();
  const float spin = world.GetAngularVelocity(pushed);
  world.Step();
  EXPECT_FLOAT_EQ(world.GetAngularVelocity(pushed), spin) << "a force lasts one step only";
}

TEST(PhysicsBody, GravityScaleAndDampingShapeTheFall) {
  PhysicsWorld world;
  const BodyId normal = AddDynamicBody(world, glm::vec2(0.0f, 0.0f));
  const BodyId floaty = AddDynamicBody(world, glm::vec2(2.0f, 0.0f));
  const BodyId draggy = AddDynamicBody(world, glm::vec2(4.0f, 0.0f));
  ASSERT_TRUE(world.SetGravityScale(floaty, 0.0f));
  ASSERT_TRUE(world.SetLinearDamping(draggy, 5.0f));

  StepFor(world, 50);

  // One second of free fall gives 9.81 m/s. With a damping of 5 the speed levels off near 9.81 /
  // 5, about 1.96 m/s, which stays within the limit of 2.5.
  EXPECT_NEAR(world.GetLinearVelocity(normal).y, -9.81f, 1e-3f);
  EXPECT_EQ(world.GetLinearVelocity(floaty).y, 0.0f);
  EXPECT_GT(world.GetLinearVelocity(draggy).y, -2.5f) << "terminal speed about g / damping";
}

TEST(PhysicsBody, ContinuousCollisionStopsAFastBallAtAThinWall) {
  for (bool continuous : {false, true}) {
    PhysicsWorld world(glm::vec2(0.0f));
    world.SetContinuousCollision(continuous);
    EXPECT_EQ(world.IsContinuousCollision(), continuous);
    const BodyId wall = world.CreateBody(BodyDef{.type = BodyType::Static}).Value();
    (void)world.AddBox(wall, ShapeDef{}, glm::vec2(0.0f), glm::vec2(0.05f, 4.0f));
    const BodyId ball = world
                            .CreateBody(BodyDef{.position = glm::vec2(-1.0f, 0.0f),
                                                .linearVelocity = glm::vec2(60.0f, 0.0f)})
                            .Value();
    (void)world.AddCircle(ball, ShapeDef{}, glm::vec2(0.0f), 0.05f);

    StepFor(world, 5);

    if (continuous) {
      EXPECT_LT(world.GetPosition(ball).x, 0.0f) << "stopped at the wall";
    } else {
      EXPECT_GT(world.GetPosition(ball).x, 1.0f) << "passed through between two steps";
    }
  }
}

TEST(PhysicsBody, ShapeBoundsFollowTheBody) {
  PhysicsWorld world(glm::vec2(0.0f));
  const BodyId body = AddDynamicBody(world, glm::vec2(5.0f, 1.0f));
  const ShapeId pill =
      world.AddCapsule(body, ShapeDef{}, glm::vec2(0.0f, 1.0f), glm::vec2(1.0f, 3.0f), true)
          .Value();
  EXPECT_EQ(world.GetShapePieceCount(pill), 3);

  // Body position (5, 1) plus shape offset (0, 1) puts the centre at (5, 2). Half of the size (1,
  // 3) to either side gives (4.5, 0.5) to (5.5, 3.5).
  PhysicsBounds bounds = world.GetShapeBounds(pill);
  ExpectNear(bounds.min, glm::vec2(4.5f, 0.5f), 0.02f);
  ExpectNear(bounds.max, glm::vec2(5.5f, 3.5f), 0.02f);

  // A quarter turn lays the pill on its side about the body origin.
  ASSERT_TRUE(world.SetTransform(body, glm::vec2(0.0f), 1.5707964f));
  // Read without a step, so the bounds must follow the teleport at once. The offset (0, 1) turns
  // into (-1, 0) and the half size into (1.5, 0.5), which gives (-2.5, -0.5) to (0.5, 0.5).
  bounds = world.GetShapeBounds(pill);
  ExpectNear(bounds.min, glm::vec2(-2.5f, -0.5f), 0.02f);
  ExpectNear(bounds.max, glm::vec2(0.5f, 0.5f), 0.02f);

  // No longer than it is wide: just a circle.
  const ShapeId squat =
      world.AddCapsule(body, ShapeDef{}, glm::vec2(0.0f), glm::vec2(2.0f, 1.5f), true).Value();
  EXPECT_EQ(world.GetShapePieceCount(squat), 1);
  bounds = world.GetShapeBounds(squat);
  // The width of 2 becomes the diameter, so the shape is taller than the 1.5 asked for.
  ExpectNear(bounds.max - bounds.min, glm::vec2(2.0f), 1e-4f);
}

TEST(PhysicsBody, ShapeMaterialsAndUserDataAreKept) {
  PhysicsWorld world;
  AddFloor(world);
  const BodyId body = AddDynamicBody(world, glm::vec2(0.0f, 3.0f));
  const ShapeId ball =
      world.AddCircle(body, ShapeDef{.friction = 0.7f, .userData = 77}, glm::vec2(0.0f), 0.5f)
          .Value();
  EXPECT_FLOAT_EQ(world.GetShapeFriction(ball), 0.7f);
  EXPECT_EQ(world.GetShapeUserData(ball), 77u);
  EXPECT_EQ(world.GetShapeBody(ball), body);
  // The list holds the single shape added to this body, not the floor's.
  EXPECT_EQ(world.GetBodyShapes(body), std::vector<ShapeId>{ball});

  ASSERT_TRUE(world.SetShapeBounciness(ball, 0.8f));
  EXPECT_FLOAT_EQ(world.GetShapeBounciness(ball), 0.8f);
  // Collects the events of three seconds. The ball's underside starts 2.5 m up, so with a rebound
  // of 0.8 it lands after about 0.7, 1.9 and 2.8 s. Landing repeatedly also means that contact
  // ends in between, since a resting ball would begin contact once.
  const std::vector<ContactEvent> events = StepFor(world, 150);

  EXPECT_GE(CountKind(events, Kind::CollisionBegin), 3) << "a bouncy ball lands again and again";
}

}  // namespace
}  // namespace lancers::physics_backend
