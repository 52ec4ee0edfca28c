#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/ObjectCloner.h"
#include "platform/core/SceneWriter.h"
#include "platform/core/Template.h"
#include "platform/system/LogCapture.h"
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
  EXPECT_NE(error.find("either"), std::string::npos) << error;

  // A template without the component the field wants is found out when the reference is
  // followed: it reads null, and the engine error names the reference's place and the template.
  ASSERT_EQ(t.LoadJson(R"({"objects": [{"name": "H", "components": [
    {"type": "Everything", "recorder": {"template": "Prefabs/Enemies/EnemyCart_3"}}]}]})"),
            "");
  LogCapture log;
  EXPECT_FALSE(t.Find("H")->GetComponent<Everything>()->recorder);
  EXPECT_TRUE(log.Contains("test.json: /objects/0/components/0/recorder"));
  EXPECT_TRUE(log.Contains("Prefabs/Enemies/EnemyCart_3"));
  EXPECT_TRUE(log.Contains("no component of the field's type"));
}

// A template reference costs nothing until followed: a broken template named by a field that is
// never followed does not stop the scene, and a followed one is read once, then cached.
TEST(CoreTemplateRef, ATemplateIsReadWhenItsReferenceIsFirstFollowed) {
  const std::filesystem::path assets =
      std::filesystem::temp_directory_path() / "lancers-deferred-template-test";
  std::filesystem::remove_all(assets);
  std::filesystem::create_directories(assets / "Resources");
  auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream(assets / "Resources" / name) << text;
  };
  write("Good.json", R"({"objects": [{"name": "Good"}]})");
  write("Broken.json", R"({"objects": [)");
  EngineOptions options;
  options.assetDir = assets.string();
  SceneTestEngine t(options);
  RegisterCoreTestTypes(t.engine.registry());
  LogCapture log;
  ASSERT_EQ(t.LoadJson(R"({"name": "T", "objects": [{"name": "Holder", "components": [
    {"type": "Everything", "other": {"template": "Broken"},
     "objects": [{"template": "Good"}, {"template": "Good"}]}]}]})"),
            "");
  EXPECT_FALSE(log.Contains("Broken"));
  auto* e = t.Find("Holder")->GetComponent<Everything>();
  EXPECT_TRUE(e->other.deferred());

  // A copy keeps the references unread.
  GameObject* copy = Instantiate(*t.Find("Holder"), Vector3{}, Quaternion(1, 0, 0, 0));
  auto* copied = copy->GetComponent<Everything>();
  EXPECT_TRUE(copied->other.deferred());
  EXPECT_TRUE(copied->objects[0].deferred());

  ASSERT_TRUE(e->objects[0]);
  EXPECT_EQ(e->objects[0]->name, "Good");
  EXPECT_EQ(e->objects[0]->scene(), nullptr);
  write("Good.json", R"({"objects": [{"name": "Changed"}]})");
  EXPECT_EQ(e->objects[1].get(), e->objects[0].get());
  EXPECT_EQ(copied->objects[0].get(), e->objects[0].get());
  EXPECT_FALSE(log.Contains("Broken"));

  EXPECT_FALSE(e->other);
  EXPECT_TRUE(log.Contains("test.json: /objects/0/components/0/other"));
  EXPECT_TRUE(log.Contains("Resources/Broken.json"));
  EXPECT_FALSE(e->other.deferred());
  EXPECT_FALSE(copied->other);  // followed on its own, and as broken
  std::filesystem::remove_all(assets);
}

}  // namespace
}  // namespace lancers::test
