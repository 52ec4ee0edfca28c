#include <gtest/gtest.h>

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
  ExpectNear(q * Vector3(1, 0, 0), Vector3(0, 0, 1));
  struct Case {
    Vector3 in, out;
  } cases[] = {{{0, 0, -90}, {0, 0, 270}}, {{10, 20, 30}, {10, 20, 30}}, {{0, 370, 0}, {0, 10, 0}}};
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

  Transform& c = child->transform();
  // The mirror shows in the world values: x flipped, angle negated, reflection in the x scale.
  ExpectNear(c.position(), {1, 1.5f, 0});
  EXPECT_NEAR(c.eulerAngles().z, 330, 1e-3);
  ExpectNear(c.lossyScale(), {-1, 2, 1});

  Vector3 p = c.position();
  Quaternion r = c.rotation();
  Vector3 localBefore = c.localPosition();
  c.SetPosition(p);
  c.SetRotation(r);
  ExpectNear(c.localPosition(), localBefore);
  EXPECT_NEAR(c.localEulerAngles().z, 30, 1e-3);

  c.SetPosition({0, 0, 0});
  c.SetEulerAngles({0, 0, 45});
  ExpectNear(c.position(), {0, 0, 0});
  EXPECT_NEAR(c.eulerAngles().z, 45, 1e-3);
  EXPECT_NEAR(c.localEulerAngles().z, 315, 1e-3);

  // Re-parenting with world values kept leaves the world pose where it was.
  Vector3 worldBefore = c.position();
  c.SetParent(nullptr, true);
  ExpectNear(c.position(), worldBefore);
  EXPECT_NEAR(c.eulerAngles().z, 45, 1e-3);
  ExpectNear(c.localScale(), {-1, 2, 1});
}

TEST(CoreTransform, FindByPathWithRepeatedNames) {
  TestEngine t;
  ASSERT_EQ(t.LoadJson(R"j({"objects": [{"name": "GameObject", "children": [
      {"name": "Cube"}, {"name": "Cube (1)"}, {"name": "Cube", "children": [{"name": "Deep"}]}]}]})j"),
            "");
  Scene& s = t.engine.activeScene();
  EXPECT_NE(s.FindByPath("GameObject/Cube (1)"), nullptr);
  EXPECT_NE(s.FindByPath("GameObject/Cube#1/Deep"), nullptr);
  EXPECT_EQ(s.FindByPath("GameObject/Cube/Deep"), nullptr);
  EXPECT_EQ(PathFromRoot(*s.FindByPath("GameObject/Cube#1/Deep")), "GameObject/Cube#1/Deep");
}

}  // namespace
}  // namespace lancers::test
