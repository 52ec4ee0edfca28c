/*
 * Checks what happens when collider properties and object scale are changed by code after loading.
 * Geometry changes are picked up by the next step, so those tests compare world bounds before and
 * after one, while friction and bounciness must reach the physics world without a step. Refused
 * values have to leave the previous shape or material in force.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/PolygonCollider2D.h"
#include "tests/platform/physics/PhysicsComponentTestEngine.h"

namespace lancers::test {
namespace {

// One static collider of each kind, one unit wide, centred on its object.
const char* kShapes = R"({"objects": [
  {"name": "Box", "components": [{"type": "BoxCollider2D"}]},
  {"name": "Circle", "position": [5, 0, 0], "components": [{"type": "CircleCollider2D"}]},
  {"name": "Capsule", "position": [10, 0, 0], "components": [
     {"type": "CapsuleCollider2D", "size": [0.5, 1]}]},
  {"name": "Polygon", "position": [15, 0, 0], "components": [{"type": "PolygonCollider2D"}]}
]})";

// A setter call and the bounds it must lead to. The centre is given relative to the object, so the
// cases need not repeat where each object stands in the scene.
struct SetterCase {
  const char* name;
  const char* object;
  std::function<void(PhysicsTestEngine&)> set;
  Vector2 sizeAfter;    // of the collider's world bounds after the next step
  Vector2 centreShift;  // of those bounds' centre from the object
};

TEST(Physics2DShapes, GeometrySettersRebuildAtTheNextStep) {
  std::vector<SetterCase> cases{
      {"box size",
       "Box",
       [](PhysicsTestEngine& t) {
         t.Get<BoxCollider2D>("Box").SetSize({2, 1});
       },
       {2, 1},
       {0, 0}},
      {"circle radius",
       "Circle",
       [](PhysicsTestEngine& t) { t.Get<CircleCollider2D>("Circle").SetRadius(1); },
       {2, 2},
       {0, 0}},
      {"capsule direction",
       "Capsule",
       [](PhysicsTestEngine& t) {
         // Both setters run before a single step, so the rebuild has to use the new direction and
         // the new size together.
         t.Get<CapsuleCollider2D>("Capsule").SetDirection(CapsuleDirection2D::Horizontal);
         t.Get<CapsuleCollider2D>("Capsule").SetSize({1, 0.5f});
       },
       {1, 0.5f},
       {0, 0}},
      {"polygon points",
       "Polygon",
       [](PhysicsTestEngine& t) {
         // The outline is concave at (1, 1). It spans x from 0 to 3 and y from 0 to 2, which gives
         // the size (3, 2) and a centre at (1.5, 1).
         t.Get<PolygonCollider2D>("Polygon").SetPoints({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {0, 2}});
       },
       {3, 2},
       {1.5f, 1}},
      {"offset",
       "Box",
       [](PhysicsTestEngine& t) {
         t.Get<BoxCollider2D>("Box").SetOffset({1, 0});
       },
       {1, 1},
       {1, 0}},
      // Refused: the shape stays as it was.
      {"negative size",
       "Box",
       [](PhysicsTestEngine& t) {
         t.Get<BoxCollider2D>("Box").SetSize({-1, 1});
       },
       {1, 1},
       {0, 0}},
      {"crossing outline",
       "Polygon",
       [](PhysicsTestEngine& t) {
         // The edges (0, 0)–(1, 1) and (1, 0)–(0, 1) cross at (0.5, 0.5), so the default outline,
         // one unit wide, must stay.
         t.Get<PolygonCollider2D>("Polygon").SetPoints({{0, 0}, {1, 1}, {1, 0}, {0, 1}});
       },
       {1, 1},
       {0, 0}},
  };
  // A fresh engine for each case keeps changes from adding up, since several cases alter the same
  // object.
  for (auto& c : cases) {
    PhysicsTestEngine t;
    ASSERT_EQ(t.LoadJson(kShapes), "");
    t.Steps(1);
    // Looking the collider up by its base type lets one loop handle the different shapes.
    Collider2D& collider = t.Get<Collider2D>(c.object);
    Bounds2D before = collider.bounds();
    c.set(t);
    EXPECT_EQ(collider.bounds().size(), before.size()) << c.name << ": not before the step";
    t.Steps(1);
    // Polygons carry the engine's thin skin around them.
    EXPECT_NEAR(collider.bounds().size().x, c.sizeAfter.x, 0.03f) << c.name;
    EXPECT_NEAR(collider.bounds().size().y, c.sizeAfter.y, 0.03f) << c.name;
    // For the polygon at (15, 0) the new bounds are centred near (16.5, 1), so the shift comes out
    // as (1.5, 1).
    Vector2 shift = collider.bounds().center() - Vector2(t.Object(c.object).transform().position());
    EXPECT_NEAR(shift.x, c.centreShift.x, 0.02f) << c.name;
    EXPECT_NEAR(shift.y, c.centreShift.y, 0.02f) << c.name;
  }
}

// No step runs here, so the shape must exist in the world as soon as the scene has loaded, and the
// setters must write straight through to it.
TEST(Physics2DShapes, MaterialSettersApplyAtOnce) {
  PhysicsTestEngine t;
  ASSERT_EQ(t.LoadJson(kShapes), "");
  auto& box = t.Get<BoxCollider2D>("Box");
  auto& world = t.engine.activeScene().Service<PhysicsScene>().world();
  box.SetFriction(0.9f);
  box.SetBounciness(0.5f);
  box.SetFriction(-1);  // refused
  EXPECT_FLOAT_EQ(box.friction(), 0.9f);
  EXPECT_FLOAT_EQ(world.GetShapeFriction(box.shapeId()), 0.9f);
  EXPECT_FLOAT_EQ(world.GetShapeBounciness(box.shapeId()), 0.5f);
}

// A concave outline is split once; rebuilding it under a new scale or a mirror maps the pieces.
TEST(Physics2DShapes, ConcavePolygonFollowsScaleAndMirror) {
  PhysicsTestEngine t;
  ASSERT_EQ(t.LoadJson(R"({"objects": [{"name": "L", "components": [
      {"type": "PolygonCollider2D", "points": [[0, 0], [2, 0], [2, 1], [1, 1], [1, 3], [0, 3]]}]}]})"),
            "");
  t.Steps(1);
  auto& polygon = t.Get<PolygonCollider2D>("L");
  auto& world = t.engine.activeScene().Service<PhysicsScene>().world();
  // Remembered so that the loop can tell whether a rebuild under another scale still has the same
  // pieces.
  int pieces = world.GetShapePieceCount(polygon.shapeId());
  EXPECT_GT(pieces, 1);
  // The scales are absolute and do not build on one another. A negative x scale swaps the sides:
  // the outline from 0 to 2 becomes -2 to 0, so minimum and maximum must be worked out again.
  struct Case {
    Vector3 scale;
    Bounds2D expected;
  } cases[] = {{{2, 1, 1}, {{0, 0}, {4, 3}}},
               {{-1, 1, 1}, {{-2, 0}, {0, 3}}},
               {{-0.5f, 0.5f, 1}, {{-1, 0}, {0, 1.5f}}}};
  for (const Case& c : cases) {
    t.Object("L").transform().SetLocalScale(c.scale);
    t.Steps(1);
    Bounds2D b = polygon.bounds();
    EXPECT_NEAR(b.min.x, c.expected.min.x, 0.03f);
    EXPECT_NEAR(b.min.y, c.expected.min.y, 0.03f);
    EXPECT_NEAR(b.max.x, c.expected.max.x, 0.03f);
    EXPECT_NEAR(b.max.y, c.expected.max.y, 0.03f);
    EXPECT_EQ(world.GetShapePieceCount(polygon.shapeId()), pieces);
    // The probes scale with the outline. At (-0.5, 0.5) the point (0.5, 2.5) becomes (-0.25,
    // 1.25), inside the upright arm, and (1.5, 2.5) becomes (-0.75, 1.25), in the notch. One hit
    // is expected because the pieces belong to a single shape.
    EXPECT_TRUE(world.QueryPoint(Vector2(c.scale) * Vector2(0.5f, 2.5f)).size() == 1u);
    EXPECT_TRUE(world.QueryPoint(Vector2(c.scale) * Vector2(1.5f, 2.5f)).empty()) << "the notch";
  }
}

}  // namespace
}  // namespace lancers::test
