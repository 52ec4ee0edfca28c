/*
 * Checks that a body keeps the mass it was given however its shapes are added, removed or altered,
 * while its centre of mass and rotational inertia follow from those shapes. A table of bodies with
 * hand-worked centres and inertias drives one parameterised test. Separate tests then take a
 * single body through a chain of changes, and cover a body without shapes, motion under impulses
 * and forces, and masses that must be refused. Each test builds its own PhysicsWorld, so nothing
 * carries over between them.
 */
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "PhysicsTestScene.h"
#include "platform/physics_backend/PhysicsWorld.h"

namespace lancers::physics_backend {
namespace {

using testing::AddDynamicBody;

struct MassCase {
  std::string name;
  float target;
  // Called once the body already exists with its target mass, so the mass has to be spread afresh
  // over shapes that arrive later.
  std::function<void(PhysicsWorld&, BodyId)> addShapes;
  // Measured from the body's position, not from the world origin.
  glm::vec2 localCentre;
  float inertia;  // about the centre of mass, for the target mass
};

void PrintTo(const MassCase& mass, std::ostream* out) {
  *out << mass.name;
}

// Inertias are about the centre of mass, so a shape's offset from the body does not enter for a
// single shape: the 2 by 1 box gives 3 * 5 / 12 = 1.25 and the circle 0.5 * 2 * 0.25 = 0.25. With
// several shapes, each one's distance from the common centre adds m d^2.
std::vector<MassCase> MassCases() {
  // Each lambda captures this by copy because the lambdas outlive the function.
  const ShapeDef solid;
  return {
      {"OffsetBox", 3.0f,
       [solid](PhysicsWorld& w, BodyId b) {
         (void)w.AddBox(b, solid, glm::vec2(1.0f, 0.0f), glm::vec2(2.0f, 1.0f));
       },
       glm::vec2(1.0f, 0.0f), 3.0f * (4.0f + 1.0f) / 12.0f},
      {"Circle", 2.0f,
       [solid](PhysicsWorld& w, BodyId b) {
         (void)w.AddCircle(b, solid, glm::vec2(0.0f, -2.0f), 0.5f);
       },
       glm::vec2(0.0f, -2.0f), 0.5f * 2.0f * 0.25f},
      // Two unit boxes a metre either side: each 2 kg, I = 2 (1 + 1) / 12 + 2 * 1^2.
      {"TwoBoxes", 4.0f,
       [solid](PhysicsWorld& w, BodyId b) {
         (void)w.AddBox(b, solid, glm::vec2(-1.0f, 0.0f), glm::vec2(1.0f));
         (void)w.AddBox(b, solid, glm::vec2(1.0f, 0.0f), glm::vec2(1.0f));
       },
       glm::vec2(0.0f), 2.0f * (2.0f * 2.0f / 12.0f + 2.0f * 1.0f)},
      {"LPolygon", 1.0f,
       [solid](PhysicsWorld& w, BodyId b) {
         const std::vector<glm::vec2> outline = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
         (void)w.AddPolygon(b, solid, outline);
       },
       // Three unit squares with centres (0.5,0.5), (1.5,0.5), (0.5,1.5).
       glm::vec2(2.5f / 3.0f, 2.5f / 3.0f),
       // Each square weighs 1/3: m/6 about its own centre plus m d^2, with d^2 of 2/9, 5/9, 5/9.
       3.0f * (1.0f / 18.0f) + (1.0f / 3.0f) * (12.0f / 9.0f)},
      // A sensor weighs nothing: only the box counts.
      {"BoxWithSensor", 5.0f,
       [solid](PhysicsWorld& w, BodyId b) {
         (void)w.AddBox(b, solid, glm::vec2(0.0f), glm::vec2(1.0f, 1.0f));
         (void)w.AddCircle(b, ShapeDef{.isSensor = true}, glm::vec2(4.0f, 0.0f), 2.0f);
       },
       glm::vec2(0.0f), 5.0f * 2.0f / 12.0f},
  };
}

class PhysicsMassScaling : public ::testing::TestWithParam<MassCase> {};

TEST_P(PhysicsMassScaling, KeepsTheTargetMassWithTheShapesCentreAndScaledInertia) {
  const MassCase& c = GetParam();
  PhysicsWorld world;
  // Placed away from the origin so that mixing up world and body coordinates would put the centre
  // 10 off.
  const BodyId body =
      world.CreateBody(BodyDef{.position = glm::vec2(10.0f, 0.0f), .mass = c.target}).Value();
  c.addShapes(world, body);

  EXPECT_FLOAT_EQ(world.GetMass(body), c.target);
  EXPECT_FLOAT_EQ(world.GetTargetMass(body), c.target);
  // Subtracting the position is enough to reach body coordinates because the body is not turned.
  const glm::vec2 centre = world.GetWorldCenterOfMass(body) - world.GetPosition(body);
  EXPECT_NEAR(centre.x, c.localCentre.x, 1e-4f);
  EXPECT_NEAR(centre.y, c.localCentre.y, 1e-4f);
  // The tolerance is relative, 0.2 % of the expected value, since the cases differ in size: for
  // 1.25 it allows 0.0025.
  EXPECT_NEAR(world.GetInertia(body), c.inertia, 2e-3f * c.inertia);
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, PhysicsMassScaling, ::testing::ValuesIn(MassCases()),
                         [](const auto& info) { return info.param.name; });

// The steps build on each other: each expectation relies on the shapes and body type left by the
// lines before it, so they cannot be reordered freely.
TEST(PhysicsMass, StaysOnTargetThroughEveryChange) {
  PhysicsWorld world;
  const BodyId body = world.CreateBody(BodyDef{.type = BodyType::Kinematic, .mass = 2.5f}).Value();
  EXPECT_EQ(world.GetMass(body), 0.0f) << "kinematic bodies are not simulated by mass";

  // Added while the body is still kinematic, so the switch to dynamic has to work out the mass
  // from a shape that is already there.
  const ShapeId box = world.AddBox(body, ShapeDef{}, glm::vec2(0.0f), glm::vec2(1.0f)).Value();
  ASSERT_TRUE(world.SetBodyType(body, BodyType::Dynamic));
  EXPECT_FLOAT_EQ(world.GetMass(body), 2.5f) << "after turning dynamic";

  const ShapeId circle = world.AddCircle(body, ShapeDef{}, glm::vec2(3.0f, 0.0f), 1.0f).Value();
  EXPECT_FLOAT_EQ(world.GetMass(body), 2.5f) << "after adding a shape";

  ASSERT_TRUE(world.SetShapeSensor(circle, true));
  EXPECT_FLOAT_EQ(world.GetMass(body), 2.5f) << "after making a shape a sensor";
  // With the circle left out, the centre falls back to that of the box alone.
  EXPECT_NEAR(world.GetWorldCenterOfMass(body).x, 0.0f, 1e-5f);

  ASSERT_TRUE(world.SetShapeSensor(circle, false));
  // At equal density the unit box has area 1 and the circle pi, so the centre lies near 3 * pi /
  // (1 + pi) = 2.28.
  EXPECT_GT(world.GetWorldCenterOfMass(body).x, 1.0f) << "the circle weighs again";

  ASSERT_TRUE(world.RemoveShape(box));
  EXPECT_FLOAT_EQ(world.GetMass(body), 2.5f) << "after removing a shape";
  // Only the circle is left, so the centre is its own, at x = 3.
  EXPECT_NEAR(world.GetWorldCenterOfMass(body).x, 3.0f, 1e-5f);

  ASSERT_TRUE(world.SetFixedRotation(body, true));
  EXPECT_FLOAT_EQ(world.GetMass(body), 2.5f) << "after fixing rotation";
  EXPECT_EQ(world.GetInertia(body), 0.0f);
  ASSERT_TRUE(world.SetFixedRotation(body, false));
  // Releasing the rotation must bring the inertia back: a disc of radius 1 has m r^2 / 2, here
  // 1.25.
  EXPECT_NEAR(world.GetInertia(body), 0.5f * 2.5f, 1e-4f);

  ASSERT_TRUE(world.SetMass(body, 7.0f));
  EXPECT_FLOAT_EQ(world.GetMass(body), 7.0f);
  EXPECT_NEAR(world.GetInertia(body), 0.5f * 7.0f, 1e-4f) << "inertia scales with mass";
}

TEST(PhysicsMass, ABodyWithoutShapesStillHasItsMassAndTurns) {
  PhysicsWorld world;
  const BodyId body = world.CreateBody(BodyDef{.mass = 4.0f}).Value();

  EXPECT_FLOAT_EQ(world.GetMass(body), 4.0f);
  // No shape is there to derive an inertia from, yet it must be above zero for torque to turn the
  // body; the upper bound keeps it small.
  const float inertia = world.GetInertia(body);
  EXPECT_GT(inertia, 0.0f);
  EXPECT_LT(inertia, 0.1f);
  ASSERT_TRUE(world.AddTorque(body, 1.0f));
  world.Step();
  EXPECT_GT(world.GetAngularVelocity(body), 0.0f);
}

TEST(PhysicsMass, TheSimulationMovesTheTargetMass) {
  // Without gravity, the y velocity checked below comes from the applied force alone.
  PhysicsWorld world(glm::vec2(0.0f));
  const BodyId light = world.CreateBody(BodyDef{.mass = 0.5f}).Value();
  // Five metres apart, the boxes cannot meet: the light one travels only about 0.8 m in the step.
  const BodyId heavy =
      world.CreateBody(BodyDef{.position = glm::vec2(5.0f, 0.0f), .mass = 8.0f}).Value();
  // Same shape, very different masses.
  for (BodyId body : {light, heavy}) {
    (void)world.AddBox(body, ShapeDef{}, glm::vec2(0.0f), glm::vec2(1.0f));
    ASSERT_TRUE(world.ApplyLinearImpulse(body, glm::vec2(4.0f, 0.0f)));
  }
  ASSERT_TRUE(world.AddForce(light, glm::vec2(0.0f, 10.0f)));
  world.Step(0.1f);

  // Impulse over mass: 4 / 0.5 = 8 for the light body and 4 / 8 = 0.5 for the heavy one.
  EXPECT_NEAR(world.GetLinearVelocity(light).x, 8.0f, 1e-4f);
  EXPECT_NEAR(world.GetLinearVelocity(heavy).x, 0.5f, 1e-4f);
  // Force over mass times the step: 10 / 0.5 * 0.1 = 2.
  EXPECT_NEAR(world.GetLinearVelocity(light).y, 10.0f / 0.5f * 0.1f, 1e-4f);
}

TEST(PhysicsMass, RejectsAMassThatIsNotPositive) {
  PhysicsWorld world;
  const BodyId body = AddDynamicBody(world, glm::vec2(0.0f));
  // NaN compares false with everything, so a plain "mass <= 0" check would let it through.
  for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    const PhysicsStatus status = world.SetMass(body, bad);
    EXPECT_FALSE(status);
    EXPECT_NE(status.Message().find("SetMass"), std::string::npos) << status.Message();
    EXPECT_FALSE(world.CreateBody(BodyDef{.mass = bad}));
  }
  // A refused SetMass leaves the earlier mass in place, and the refused CreateBody calls add no
  // bodies.
  EXPECT_FLOAT_EQ(world.GetMass(body), 1.0f);
  EXPECT_EQ(world.BodyCount(), 1u);
}

}  // namespace
}  // namespace lancers::physics_backend
