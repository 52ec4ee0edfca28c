/*
 * Checks that the layer collision matrix decides which shapes touch, both for new contacts and for
 * ones that already exist. The tests put the floor on one layer and a box on another, step the
 * world and look at the events and at where the box ends up. A layer or matrix changed between
 * steps must take effect at the next step. Invalid matrices and layer numbers must be refused
 * without altering what was in force.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "platform/physics_backend/PhysicsWorld.h"

namespace lancers::physics_backend {
namespace {

using testing::AddDynamicBody;
using testing::AddFloor;
using testing::CountKind;
using testing::StepFor;
using Kind = ContactEvent::Kind;

constexpr int kFloorLayer = 3;
constexpr int kCartLayer = 8;
constexpr int kGhostLayer = 9;

// Floor and cart layers collide; the ghost layer passes through the floor.
LayerCollisionMatrix ArenaMatrix() {
  // Starting from a full matrix leaves a single exception. The pair has to be cleared in both
  // directions, because the world refuses a matrix whose two halves disagree.
  LayerCollisionMatrix matrix = AllLayersCollide();
  SetLayersCollide(matrix, kFloorLayer, kGhostLayer, false);
  return matrix;
}

struct LayerCase {
  int bodyLayer;
  // True when the body should come to rest on the floor, false when it should fall through.
  bool lands;
};

class PhysicsLayersMatrix : public ::testing::TestWithParam<LayerCase> {};

// The box's foot starts 1.5 above the floor and needs roughly 28 steps to reach it. The 60 steps
// therefore leave time to settle, or to fall about 7 and end far below -2.
TEST_P(PhysicsLayersMatrix, DecidesWhetherABodyLandsOrFallsThrough) {
  PhysicsWorld world;
  ASSERT_TRUE(world.SetLayerCollisionMatrix(ArenaMatrix()));
  AddFloor(world, kFloorLayer);
  const BodyId body = AddDynamicBody(world, glm::vec2(0.0f, 2.0f));
  ASSERT_TRUE(world.AddBox(body, ShapeDef{.layer = GetParam().bodyLayer}, glm::vec2(0.0f),
                           glm::vec2(1.0f)));

  const std::vector<ContactEvent> events = StepFor(world, 60);

  EXPECT_EQ(CountKind(events, Kind::CollisionBegin), GetParam().lands ? 1 : 0);
  if (GetParam().lands) {
    EXPECT_NEAR(world.GetPosition(body).y, 0.5f, 0.05f);
  } else {
    EXPECT_LT(world.GetPosition(body).y, -2.0f);
  }
}

// The middle row puts the body on the floor's own layer, which still collides with itself.
INSTANTIATE_TEST_SUITE_P(Layers, PhysicsLayersMatrix,
                         ::testing::Values(LayerCase{kCartLayer, true},
                                           LayerCase{kFloorLayer, true},
                                           LayerCase{kGhostLayer, false}));

TEST(PhysicsLayers, MovingAShapeToAnIgnoredLayerDropsItAtTheNextStep) {
  PhysicsWorld world;
  ASSERT_TRUE(world.SetLayerCollisionMatrix(ArenaMatrix()));
  AddFloor(world, kFloorLayer);
  const BodyId body = AddDynamicBody(world, glm::vec2(0.0f, 0.5f));
  const ShapeId box =
      world.AddBox(body, ShapeDef{.layer = kCartLayer}, glm::vec2(0.0f), glm::vec2(1.0f)).Value();
  ASSERT_EQ(CountKind(StepFor(world, 20), Kind::CollisionBegin), 1);
  // Taken after settling, so that even the tiny drop of a single step can be seen against it.
  const float restingY = world.GetPosition(body).y;

  ASSERT_TRUE(world.SetShapeLayer(box, kGhostLayer));
  EXPECT_EQ(world.GetShapeLayer(box), kGhostLayer);
  // Exactly one step: the touch must end and the support must vanish together, without a step in
  // which the box is still held.
  const std::vector<ContactEvent>& next = world.Step();

  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0].kind, Kind::CollisionEnd);
  EXPECT_LT(world.GetPosition(body).y, restingY) << "no longer held up";
}

TEST(PhysicsLayers, MovingAShapeToACollidingLayerStopsItAtTheNextStep) {
  PhysicsWorld world;
  ASSERT_TRUE(world.SetLayerCollisionMatrix(ArenaMatrix()));
  AddFloor(world, kFloorLayer);
  // Already sunk into the floor while it was a ghost, and still falling.
  const BodyId body = AddDynamicBody(world, glm::vec2(0.0f, 0.3f));
  const ShapeId box =
      world.AddBox(body, ShapeDef{.layer = kGhostLayer}, glm::vec2(0.0f), glm::vec2(1.0f)).Value();
  // The foot is already at 0.3 - 0.5 = -0.2, inside the floor, and the ignored pair must give no
  // events despite the overlap.
  ASSERT_EQ(StepFor(world, 2).size(), 0u);

  ASSERT_TRUE(world.SetShapeLayer(box, kCartLayer));
  // Step returns a reference, so its events are checked before the world is stepped again below.
  const std::vector<ContactEvent>& next = world.Step();

  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0].kind, Kind::CollisionBegin);
  StepFor(world, 60);
  EXPECT_NEAR(world.GetPosition(body).y, 0.5f, 0.05f) << "pushed back out and resting";
}

// The world starts with its default matrix, under which the ghost layer does touch the floor. Only
// the later change forbids the pair.
TEST(PhysicsLayers, ChangingTheMatrixRefiltersExistingTouches) {
  PhysicsWorld world;
  AddFloor(world, kFloorLayer);
  const BodyId body = AddDynamicBody(world, glm::vec2(0.0f, 0.5f));
  ASSERT_TRUE(world.AddBox(body, ShapeDef{.layer = kGhostLayer}, glm::vec2(0.0f), glm::vec2(1.0f)));
  ASSERT_EQ(CountKind(StepFor(world, 10), Kind::CollisionBegin), 1);

  ASSERT_TRUE(world.SetLayerCollisionMatrix(ArenaMatrix()));
  EXPECT_FALSE(world.LayersCollide(kGhostLayer, kFloorLayer));
  const std::vector<ContactEvent>& next = world.Step();

  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0].kind, Kind::CollisionEnd);
}

TEST(PhysicsLayers, RejectsAnAsymmetricMatrixAndKeepsTheOldOne) {
  PhysicsWorld world;
  std::vector<std::string> reported;
  world.SetErrorReporter([&](const std::string& message) { reported.push_back(message); });
  LayerCollisionMatrix lopsided = AllLayersCollide();
  // Clears bit 7 in row 4 but leaves bit 4 in row 7 set, so the two rows contradict each other
  // about the same pair.
  lopsided[4] &= ~(1u << 7);

  const PhysicsStatus status = world.SetLayerCollisionMatrix(lopsided);

  EXPECT_FALSE(status);
  EXPECT_NE(status.Message().find("layer 4"), std::string::npos) << status.Message();
  EXPECT_NE(status.Message().find("layer 7"), std::string::npos) << status.Message();
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0], status.Message());
  // The pair still collides, so the refused matrix was not applied even in part.
  EXPECT_TRUE(world.LayersCollide(4, 7));
}

TEST(PhysicsLayers, RejectsAShapeOutsideTheLayers) {
  PhysicsWorld world;
  const BodyId body = AddDynamicBody(world, glm::vec2(0.0f));
  // The values just outside either end of the valid range, which runs from 0 to kPhysicsLayerCount
  // - 1.
  for (int layer : {-1, kPhysicsLayerCount}) {
    const PhysicsResult<ShapeId> result =
        world.AddCircle(body, ShapeDef{.layer = layer}, glm::vec2(0.0f), 1.0f);
    EXPECT_FALSE(result);
    EXPECT_NE(result.Message().find("layer " + std::to_string(layer)), std::string::npos)
        << result.Message();
  }
  const ShapeId circle = world.AddCircle(body, ShapeDef{}, glm::vec2(0.0f), 1.0f).Value();
  EXPECT_FALSE(world.SetShapeLayer(circle, 32));
  EXPECT_EQ(world.GetShapeLayer(circle), 0);
  // Only the valid circle counts; the two refused ones left nothing behind.
  EXPECT_EQ(world.ShapeCount(), 1u);
}

}  // namespace
}  // namespace lancers::physics_backend
