#include <gtest/gtest.h>

#include "platform/core/LayerSettings.h"
#include "platform/physics/Physics2D.h"
#include "tests/platform/physics/PhysicsComponentTestEngine.h"

namespace lancers::test {
namespace {

// A turned plank (body on the parent, shape on the child), a trigger on a named layer and a
// hidden box.
const char* kShelf = R"({"objects": [
  {"name": "Plank", "rotation": [0, 0, 45], "components": [
     {"type": "Rigidbody2D", "isKinematic": true}],
   "children": [{"name": "Board", "components": [
     {"type": "BoxCollider2D", "size": [4, 0.2]}]}]},
  {"name": "Zone", "layer": "DeadParts", "position": [5, 0, 0], "components": [
     {"type": "CircleCollider2D", "radius": 1, "isTrigger": true}]},
  {"name": "Hidden", "active": false, "position": [-5, 0, 0], "components": [
     {"type": "BoxCollider2D", "size": [2, 2]}]}
]})";

struct PointCase {
  Vector2 point;
  const char* mask;   // a layer name, or null for every layer
  const char* found;  // the object of the collider found, or "" for none
};

class Physics2DOverlapPoint : public ::testing::TestWithParam<PointCase> {};

TEST_P(Physics2DOverlapPoint, FindsTheColliderUnderThePoint) {
  PhysicsTestEngine t;
  ASSERT_EQ(t.LoadJson(kShelf), "");
  t.Steps(1);
  const PointCase& c = GetParam();
  int mask = c.mask ? LayerMask::GetMask(c.mask) : -1;
  Collider2D* hit = Physics2D::OverlapPoint(c.point, mask);
  EXPECT_EQ(hit ? hit->gameObject().name : std::string(), c.found);
}

INSTANTIATE_TEST_SUITE_P(
    Physics2D, Physics2DOverlapPoint,
    ::testing::Values(PointCase{{1, 1}, nullptr, "Board"},       // along the turned plank
                      PointCase{{1.5f, 0}, nullptr, ""},         // beside it
                      PointCase{{5.5f, 0.5f}, nullptr, "Zone"},  // triggers count
                      PointCase{{5.5f, 0.5f}, "Default", ""},    // but not off the mask
                      PointCase{{5.5f, 0.5f}, "DeadParts", "Zone"},
                      PointCase{{-5, 0}, nullptr, ""}));  // hidden objects have no shape

}  // namespace
}  // namespace lancers::test
