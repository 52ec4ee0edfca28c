#include <gtest/gtest.h>

#include <cmath>

#include <fmt/format.h>

#include "platform/physics/PhysicsScene.h"
#include "tests/platform/physics/PhysicsComponentTestEngine.h"

namespace lancers::test {
namespace {

// A cart: a slightly tilted chain of four welded links (one a concave L) on two welded wheels,
// under a parent; the same cart again under a parent mirrored in x, both over one floor centred
// on x = 0. The links stay clear of the floor, so each side touches it only with round wheels.
std::string Chain(const std::string& root, float scaleX) {
  std::string parts;
  for (int i = 0; i < 4; ++i) {
    std::string collider =
        i == 2 ? R"({"type": "PolygonCollider2D", "points": [[-0.3, -0.1], [0.3, -0.1],
                    [0.3, 0.3], [0.15, 0.3], [0.15, 0.05], [-0.3, 0.05]]})"
               : R"({"type": "BoxCollider2D", "size": [0.6, 0.2], "offset": [0.05, 0]})";
    std::string joint = i == 0 ? ""
                               : fmt::format(R"(, {{"type": "FixedJoint2D",
                                   "connectedBody": "{}/L{}"}})",
                                             root, i - 1);
    parts += fmt::format(R"({}{{"name": "L{}", "position": [{}, {}, 0], "rotation": [0, 0, {}],
        "components": [{{"type": "Rigidbody2D", "mass": {}}}, {}{}]}})",
                         i ? "," : "", i, 1.5 + 0.5 * i, 2.0 + 0.12 * i, 8 + 3 * i, 1 + 0.5 * i,
                         collider, joint);
  }
  for (int w = 0; w < 2; ++w)
    parts += fmt::format(R"(, {{"name": "W{}", "position": [{}, {}, 0], "components": [
        {{"type": "Rigidbody2D", "mass": 0.5}}, {{"type": "CircleCollider2D", "radius": 0.25}},
        {{"type": "FixedJoint2D", "connectedBody": "{}/L{}"}}]}})",
                         w, 1.5 + 1.5 * w, 1.6 + 0.36 * w, root, 3 * w);
  return fmt::format(R"({{"name": "{}", "scale": [{}, 1, 1], "children": [{}]}})", root, scaleX,
                     parts);
}

float AngleBetween(float a, float b) {
  float d = std::fmod(a - b, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

TEST(Physics2DMirror, MirroredCartStaysTheMirrorImage) {
  PhysicsTestEngine t;
  std::string scene = R"({"objects": [)" + Chain("Cart", 1) + "," + Chain("Mirror", -1) +
                      R"(, {"name": "Floor", "position": [0, -0.5, 0],
                            "components": [{"type": "BoxCollider2D", "size": [40, 1]}]}]})";
  ASSERT_EQ(t.LoadJson(scene), "");
  const float kRadiansToDegrees = 57.29578f;
  const char* parts[] = {"L0", "L1", "L2", "L3", "W0", "W1"};
  for (int step = 0; step < 200; ++step) {
    t.Steps(1);
    for (const char* part : parts) {
      Vector2 a = t.Position(std::string("Cart/") + part);
      Vector2 b = t.Position(std::string("Mirror/") + part);
      ASSERT_NEAR(a.x, -b.x, 1e-4f) << part << " at step " << step;
      ASSERT_NEAR(a.y, b.y, 1e-4f) << part << " at step " << step;
      float angleA = t.Get<Rigidbody2D>(std::string("Cart/") + part).rotation();
      float angleB = t.Get<Rigidbody2D>(std::string("Mirror/") + part).rotation();
      ASSERT_NEAR(AngleBetween(angleA, -angleB), 0.0f, 1e-4f * kRadiansToDegrees)
          << part << " at step " << step;
    }
  }
  // The cart really landed on both wheels, tipped over, and the welds kept it in one piece.
  EXPECT_NEAR(t.Position("Cart/W0").y, 0.25f, 0.02f);
  EXPECT_NEAR(t.Position("Cart/W1").y, 0.25f, 0.02f);
  // Both wheels down means the line between them, 13.5° up at the start, is level.
  float tipped = 8.0f - std::atan2(0.36f, 1.5f) * kRadiansToDegrees;
  EXPECT_NEAR(AngleBetween(t.Get<Rigidbody2D>("Cart/L0").rotation(), tipped), 0.0f, 0.5f);
  EXPECT_NEAR(glm::distance(t.Position("Cart/L0"), t.Position("Cart/L1")),
              glm::length(Vector2(0.5f, 0.12f)), 1e-2f);
  // The mirrored links sit under their parent with mirrored local values and unit scale.
  Transform& mirrored = t.Object("Mirror/L1").transform();
  EXPECT_NEAR(mirrored.localPosition().x, t.Object("Cart/L1").transform().localPosition().x, 1e-4f);
  EXPECT_EQ(mirrored.localScale(), Vector3(1, 1, 1));
}

TEST(Physics2DMirror, MirroringAWeldedCartAtRunTimeReweldsItMirrored) {
  PhysicsTestEngine t;
  ASSERT_EQ(t.LoadJson(R"({"objects": [{"name": "Cart", "children": [
    {"name": "A", "position": [2, 1, 0], "rotation": [0, 0, 10], "components": [
       {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "BoxCollider2D"}]},
    {"name": "B", "position": [3.5, 1.5, 0], "rotation": [0, 0, 40], "components": [
       {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D"},
       {"type": "FixedJoint2D", "connectedBody": "Cart/A"}]}]}]})"),
            "");
  t.Steps(2);
  t.Object("Cart").transform().SetLocalScale({-1, 1, 1});
  t.Steps(50);
  // Both sit at their mirror places, and the weld holds the mirrored pose instead of pulling
  // back to the old one.
  EXPECT_NEAR(glm::distance(t.Position("Cart/A"), Vector2(-2, 1)), 0, 1e-3f);
  EXPECT_NEAR(glm::distance(t.Position("Cart/B"), Vector2(-3.5f, 1.5f)), 0, 1e-3f);
  EXPECT_NEAR(AngleBetween(t.Get<Rigidbody2D>("Cart/B").rotation(), -40), 0, 0.05f);
  EXPECT_EQ(t.engine.activeScene().Service<PhysicsScene>().world().JointCount(), 1u);
}

TEST(Physics2DMirror, SameSceneTwiceGivesTheSameBits) {
  std::vector<Vector2> runs[2];
  for (auto& run : runs) {
    PhysicsTestEngine t;
    ASSERT_EQ(t.LoadJson(R"({"objects": [)" + Chain("Cart", 1) + R"(, {"name": "Floor",
        "position": [0, -0.5, 0], "components": [{"type": "BoxCollider2D", "size": [40, 1]}]}]})"),
              "");
    for (int i = 0; i < 50; ++i) {
      t.Steps(3);
      run.push_back(t.Position("Cart/L3"));
    }
  }
  EXPECT_EQ(runs[0], runs[1]);
}

}  // namespace
}  // namespace lancers::test
