/*
 * Checks transform arithmetic against values worked out by hand and cached matrices against a
 * second calculation. The tests cover Euler conversion, world setters beneath a mirrored parent,
 * world matrices through a chain of changes, and path lookup among siblings of one name. For the
 * caches, WorldByHand multiplies the local matrices afresh and ExpectWorldsFresh compares the
 * results for the objects in its list, so an object left off that list goes unchecked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/ObjectCloner.h"
#include "platform/core/ObjectPath.h"

#include "tests/platform/core/CoreTestTypes.h"
#include "tests/support/ExpectNear.h"

namespace lancers::test {
namespace {

using lancers::testing::ExpectNear;

TEST(CoreTransform, EulerOrderAndRange) {
  using namespace transform_math;
  // z first, then x, then y: a point on x turned 90° about z lands on y, then x-rot moves it to z.
  Quaternion q = FromEuler({90, 0, 90});
  // The order shows in the result: with x turned first, the point would stay on the x axis and the
  // z turn would leave it at (0, 1, 0).
  ExpectNear(q * Vector3(1, 0, 0), Vector3(0, 0, 1));
  struct Case {
    Vector3 in, out;
  } cases[] = {{{0, 0, -90}, {0, 0, 270}}, {{10, 20, 30}, {10, 20, 30}}, {{0, 370, 0}, {0, 10, 0}}};
  // Angles come back within one turn counted from 0: -90 returns as 270 and 370 as 10, while (10,
  // 20, 30) returns as it was.
  for (auto& c : cases) ExpectNear(ToEuler(FromEuler(c.in)), c.out, 1e-3f);
}

TEST(CoreTransform, MirroredChildrenRoundTripThroughWorldSetters) {
  TestEngine t;
  Scene& s = t.engine.activeScene();
  GameObject* parent = s.CreateGameObject("Mirror");
  parent->transform().SetLocalScale({-1, 1, 1});
  parent->transform().SetPosition({2, 1, 0});
  GameObject* child = s.CreateGameObject("Child");
  child->transform().SetParent(&parent->transform(), false);
  child->transform().SetLocalPosition({1, 0.5f, 0});
  child->transform().SetLocalEulerAngles({0, 0, 30});
  child->transform().SetLocalScale({1, 2, 1});

  // Worked position: local x 1 times the parent's scale -1, plus the parent's x 2, is 1; y is 0.5
  // + 1 = 1.5.
  Transform& c = child->transform();
  // The mirror shows in the world values: x flipped, angle negated, reflection in the x scale.
  ExpectNear(c.position(), {1, 1.5f, 0});
  // The local 30° becomes -30° in the mirror and is read as 330°.
  EXPECT_NEAR(c.eulerAngles().z, 330, 1e-3);
  ExpectNear(c.lossyScale(), {-1, 2, 1});

  Vector3 p = c.position();
  Quaternion r = c.rotation();
  Vector3 localBefore = c.localPosition();
  // Setting the world pose that was just read must leave the local values alone, so the setters
  // have to undo the mirroring: 330° goes in and the local angle is still 30°.
  c.SetPosition(p);
  c.SetRotation(r);
  ExpectNear(c.localPosition(), localBefore);
  EXPECT_NEAR(c.localEulerAngles().z, 30, 1e-3);

  c.SetPosition({0, 0, 0});
  c.SetEulerAngles({0, 0, 45});
  ExpectNear(c.position(), {0, 0, 0});
  EXPECT_NEAR(c.eulerAngles().z, 45, 1e-3);
  // A world angle of 45° needs -45° under the mirror, which reads as 315°.
  EXPECT_NEAR(c.localEulerAngles().z, 315, 1e-3);

  // Re-parenting with world values kept leaves the world pose where it was.
  Vector3 worldBefore = c.position();
  c.SetParent(nullptr, true);
  ExpectNear(c.position(), worldBefore);
  EXPECT_NEAR(c.eulerAngles().z, 45, 1e-3);
  // With the parent gone, the mirroring can only live in the object's own scale, so its x turns
  // from 1 to -1, the value lossyScale gave before.
  ExpectNear(c.localScale(), {-1, 2, 1});
}

// The world matrix without any cache: the local matrices multiplied up the chain.
Matrix4 WorldByHand(const Transform& t) {
  Matrix4 m = t.localMatrix();
  // The parent's matrix goes on the left, so a point passes through the object's own matrix first
  // and the root's last.
  for (const Transform* p = t.parent(); p; p = p->parent()) m = p->localMatrix() * m;
  return m;
}

// Reads the matrices of both directions for each object. The step and the object's name label a
// failure, as one run of the test calls this many times.
void ExpectWorldsFresh(const std::vector<GameObject*>& objects, const std::string& step) {
  for (GameObject* o : objects) {
    Matrix4 cached = o->transform().localToWorldMatrix();
    Matrix4 fresh = WorldByHand(o->transform());
    // A current inverse gives the identity here: 1 where column and row match, 0 elsewhere. The
    // tolerance is wider than for the direct comparison because the product gathers the rounding
    // of both matrices.
    Matrix4 inverse = o->transform().worldToLocalMatrix() * fresh;
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) {
        EXPECT_NEAR(cached[c][r], fresh[c][r], 1e-5f) << step << ": " << o->name;
        EXPECT_NEAR(inverse[c][r], c == r ? 1.0f : 0.0f, 1e-4f) << step << ": " << o->name;
      }
  }
}

TEST(CoreTransform, CachedWorldMatricesFollowEveryChange) {
  TestEngine t;
  // Three levels let a change at Cart be checked two steps down, at Wheel. Other starts with no
  // tie to them and later becomes a parent.
  ASSERT_EQ(t.LoadJson(R"({"objects": [
      {"name": "Cart", "position": [1, 2, 0], "children": [
        {"name": "Frame", "position": [0.5, 0, 0], "rotation": [0, 0, 30], "children": [
          {"name": "Wheel", "position": [1, -1, 0], "scale": [2, 2, 1]}]}]},
      {"name": "Other", "position": [-3, 0, 0], "rotation": [0, 0, 90]}]})"),
            "");
  GameObject* cart = t.Find("Cart");
  GameObject* frame = t.Find("Cart/Frame");
  GameObject* wheel = t.Find("Cart/Frame/Wheel");
  GameObject* other = t.Find("Other");
  std::vector<GameObject*> all{cart, frame, wheel, other};
  // Each change comes after every matrix was read, so a cache that missed it would show.
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The steps build on one another, so their order matters: "move the new parent" reaches Frame
  // and Wheel only because the step before it put Frame under Other.
  std::vector<Change> changes{
      {"move the root",
       [&] {
         cart->transform().SetLocalPosition({4, 0, 0});
       }},
      {"mirror the root",
       [&] {
         cart->transform().SetLocalScale({-1, 1, 1});
       }},
      {"turn the middle",
       [&] {
         frame->transform().SetLocalEulerAngles({0, 0, 75});
       }},
      {"rotate the middle",
       [&] {
         frame->transform().Rotate({0, 0, 10});
       }},
      {"world pose of the leaf",
       [&] {
         // Cart is still mirrored and Frame turned at this point, so the local values have to be
         // solved through both.
         wheel->transform().SetPositionAndRotation({0, 3, 0}, transform_math::FromEuler({0, 0, 5}));
       }},
      {"translate the middle",
       [&] {
         frame->transform().Translate({1, 1, 0});
       }},
      {"re-parent keeping the world pose",
       [&] { frame->transform().SetParent(&other->transform()); }},
      {"move the new parent",
       [&] {
         other->transform().SetPosition({0, -2, 0});
       }},
      {"re-parent keeping local values",
       [&] { frame->transform().SetParent(&cart->transform(), false); }},
      {"unmirror the root",
       [&] {
         cart->transform().SetLocalScale({1, 1, 1});
       }},
      {"to the root", [&] { wheel->transform().SetParent(nullptr, false); }},
      {"back under the middle", [&] { wheel->transform().SetParent(&frame->transform(), false); }},
      {"kept across loads", [&] { DontDestroyOnLoad(*frame); }},
      {"move after the move",
       [&] {
         // Whatever parent Frame has after DontDestroyOnLoad, WorldByHand follows the live parent
         // links, so the expected matrices stay right.
         cart->transform().SetLocalPosition({0, 0, 0});
       }},
  };
  ExpectWorldsFresh(all, "loaded");
  for (auto& change : changes) {
    change.apply();
    ExpectWorldsFresh(all, change.what);
  }
  // A copy made under a cached parent starts from its own place.
  GameObject* copy = Instantiate(*wheel, &other->transform());
  all.push_back(copy);
  ExpectWorldsFresh(all, "instantiated");
  // The copy's matrices were read just above, so a stale one would show if turning its parent did
  // not reach it.
  other->transform().SetLocalEulerAngles({0, 0, 45});
  ExpectWorldsFresh(all, "parent of the copy turned");
}

TEST(CoreTransform, FindByPathWithRepeatedNames) {
  TestEngine t;
  // The raw string needs the delimiter j because "Cube (1)" contains a closing parenthesis
  // followed by a quote, which would end a plain one.
  ASSERT_EQ(t.LoadJson(R"j({"objects": [{"name": "GameObject", "children": [
      {"name": "Cube"}, {"name": "Cube (1)"}, {"name": "Cube", "children": [{"name": "Deep"}]}]}]})j"),
            "");
  Scene& s = t.engine.activeScene();
  // Here (1) is part of the name, while #1 in the next path is an index counted from 0 that picks
  // the second sibling named Cube.
  EXPECT_NE(s.FindByPath("GameObject/Cube (1)"), nullptr);
  EXPECT_NE(s.FindByPath("GameObject/Cube#1/Deep"), nullptr);
  // A bare name means the first match. That Cube has no children, and the search does not go on to
  // the second one.
  EXPECT_EQ(s.FindByPath("GameObject/Cube/Deep"), nullptr);
  EXPECT_EQ(PathFromRoot(*s.FindByPath("GameObject/Cube#1/Deep")), "GameObject/Cube#1/Deep");
}

}  // namespace
}  // namespace lancers::test
