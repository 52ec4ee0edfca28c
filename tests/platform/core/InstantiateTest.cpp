/*
 * Checks what Instantiate does with references when it copies a tree, be it a loaded template or a
 * live object. A reference to something inside the tree must lead to its counterpart in the copy,
 * while one to something outside stays as it was. Fields that are not described start from their
 * defaults, and a template nested in itself fails to load.
 */
#include <gtest/gtest.h>

#include "platform/core/ObjectCloner.h"
#include "platform/core/Resources.h"
#include "platform/system/LogCapture.h"
#include "tests/platform/core/CoreTestTypes.h"

namespace lancers::test {
namespace {

TEST(CoreInstantiate, ThreeLevelTemplateRemapsInnerReferences) {
  TestEngine t;
  auto cartTemplate = Resources::LoadTemplate("Nested/Cart");
  ASSERT_TRUE(cartTemplate);
  GameObject* a = Instantiate(*cartTemplate);
  // With two copies, a reference left pointing into the template or into the other copy fails the
  // comparisons below.
  GameObject* b = Instantiate(*cartTemplate);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->name, "Cart(Clone)");
  for (GameObject* copy : {a, b}) {
    auto* e = copy->GetComponent<Everything>();
    GameObject* axle = &copy->transform().Find("Body/Axle")->gameObject();
    // The path is relative to the copy's root, so the hub sits four levels down.
    GameObject* hub = &copy->transform().Find("Body/Axle/Wheel/Hub")->gameObject();
    EXPECT_EQ(e->self.get(), e);
    EXPECT_EQ(e->recorder.get(), hub->GetComponent<Recorder>());
    // Asserted, since indexing past the end below would be undefined behaviour.
    ASSERT_EQ(e->objects.size(), 2u);
    EXPECT_EQ(e->objects[1].get(), axle);
    ASSERT_EQ(e->pairings.size(), 1u);
    EXPECT_EQ(e->pairings[0].who.get(), axle);
    EXPECT_EQ(e->pairings[0].index, 2);
    // The innermost template's own reference points into this copy too.
    auto* wheel = copy->transform().Find("Body/Axle/Wheel")->GetComponent<Everything>();
    EXPECT_EQ(wheel->other.get(), hub);
    EXPECT_EQ(wheel->text, "wheel");
  }
  EXPECT_NE(a->GetComponent<Everything>()->recorder.get(),
            b->GetComponent<Everything>()->recorder.get());
}

TEST(CoreInstantiate, LiveCopyKeepsOuterReferencesAndStartsRuntimeFieldsFresh) {
  TestEngine t;
  Scene& scene = t.engine.activeScene();
  GameObject* outside = scene.CreateGameObject("Outside");
  GameObject* original = scene.CreateGameObject("Original");
  GameObject* child = scene.CreateGameObject("Child");
  child->transform().SetParent(&original->transform());
  auto* e = original->AddComponent<Everything>();
  e->other = outside;
  // The child lies inside the copied tree and so is remapped, unlike outside above.
  e->objects = {child};
  e->count = 7;
  e->runtimeOnly = 99;
  t.Frames(1);
  GameObject* copy = Instantiate(*original, Vector3(5, 0, 0), Quaternion(1, 0, 0, 0));
  auto* c = copy->GetComponent<Everything>();
  EXPECT_EQ(c->other.get(), outside);
  EXPECT_EQ(c->objects[0].get(), &copy->transform().GetChild(0)->gameObject());
  EXPECT_EQ(c->count, 7);
  // The original holds 99, but the field is missing from Describe, so the copy has its initial 0.
  EXPECT_EQ(c->runtimeOnly, 0);
  EXPECT_FLOAT_EQ(copy->transform().position().x, 5);
}

TEST(CoreInstantiate, TemplateThatContainsItselfIsAnError) {
  TestEngine t;
  LogCapture capture;
  // The load has to end with null and a logged error instead of nesting without end.
  EXPECT_EQ(Resources::LoadTemplate("Nested/Loop"), nullptr);
  EXPECT_TRUE(capture.Contains("contains itself"));
}

}  // namespace
}  // namespace lancers::test
