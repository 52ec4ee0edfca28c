/*
 * Loads scenes from JSON text whose reference fields hold a template path, then checks what the
 * fields point at, what instantiating from them gives and how they are written back. The first
 * test takes one component through load, copy and write. The second feeds in references that must
 * fail and looks for a telling fragment in the error from LoadJson, where an empty string means
 * success.
 */
#include <gtest/gtest.h>

#include "platform/core/ObjectCloner.h"
#include "platform/core/SceneWriter.h"
#include "platform/core/Template.h"
#include "tests/platform/core/CoreTestTypes.h"

namespace lancers::test {
namespace {

// A scene field may point at a template instead of an object of its own file; the game keeps
// lists of cart templates that way and instantiates from them.
TEST(CoreTemplateRef, AReferenceFieldNamesATemplateByResourcePath) {
  TestEngine t;
  ASSERT_EQ(t.LoadJson(R"({"name": "T", "objects": [
    {"name": "Holder", "components": [{"type": "Everything",
      "other": {"template": "Prefabs/Enemies/EnemyCart_3"},
      "objects": [{"template": "Prefabs/Enemies/EnemyCart_3"}, "Holder"],
      "self": {"template": "Nested/Wheel", "component": "Everything"}}]}]})"),
            "");
  auto* e = t.Find("Holder")->GetComponent<Everything>();
  ASSERT_TRUE(e->other);
  EXPECT_EQ(e->other->scene(), nullptr);  // the template itself, outside every scene
  // Both fields name the same path and get the same object, so a template is shared rather than
  // built once per reference.
  EXPECT_EQ(e->other.get(), e->objects[0].get());
  EXPECT_EQ(Template::PathOfRoot(*e->other), "Prefabs/Enemies/EnemyCart_3");
  EXPECT_FALSE(Template::PathOfRoot(*t.Find("Holder")));

  GameObject* copy = Instantiate(*e->other, Vector3{17, 0, 1}, Quaternion(1, 0, 0, 0));
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->scene(), &t.engine.activeScene());
  // The root sits at (17, 0, 1) unrotated, so Seat comes out one unit above it.
  EXPECT_EQ(copy->transform().Find("Seat")->position(), Vector3(17, 1, 1));

  ASSERT_TRUE(e->self);
  EXPECT_EQ(e->self->text, "wheel");

  Json dump = SceneWriter::WriteScene(t.engine.activeScene(), nullptr);
  Json fields = dump["objects"][0]["components"][0];
  EXPECT_EQ(fields["other"], Json({{"template", "Prefabs/Enemies/EnemyCart_3"}}));
  // A reference to a component also records the component type; the object reference above needs
  // the path alone.
  EXPECT_EQ(fields["self"]["template"], "Nested/Wheel");
  EXPECT_EQ(fields["self"]["component"], "Everything");
}

TEST(CoreTemplateRef, BadTemplateReferencesAreLoadErrors) {
  TestEngine t;
  std::string error = t.LoadJson(R"({"objects": [{"name": "H", "components": [
    {"type": "Everything", "other": {"template": "No/Such"}}]}]})");
  EXPECT_NE(error.find("Resources/No/Such.json"), std::string::npos) << error;
  error = t.LoadJson(R"({"objects": [{"name": "H", "components": [
    {"type": "Everything", "other": {"template": "Nested/Wheel", "object": "H"}}]}]})");
  // Nested/Wheel resolves by itself, as the first test shows; adding "object" is what makes the
  // reference ambiguous.
  EXPECT_NE(error.find("either"), std::string::npos) << error;
  error = t.LoadJson(R"({"objects": [{"name": "H", "components": [
    {"type": "Everything", "recorder": {"template": "Prefabs/Enemies/EnemyCart_3"}}]}]})");
  // The path is good here too, but the template has nothing that fits the field.
  EXPECT_NE(error.find("no component of the field's type"), std::string::npos) << error;
}

}  // namespace
}  // namespace lancers::test
