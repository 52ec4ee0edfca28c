/*
 * Turns live objects into template documents and checks them by looking at single fields, by
 * loading the document into a second engine and by writing the loaded copy again to compare the
 * text. The first two tests share one scene, and the third covers the short form that leaves out
 * defaults. The last writes the registered fields of components that belong to no object, because
 * working out a default depends on that being possible.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/RegisterPlatformTypes.h"
#include "platform/core/SceneWriter.h"
#include "platform/core/TypeRegistry.h"
#include "tests/platform/core/CoreTestTypes.h"

namespace lancers::test {
namespace {

// A cart-like tree below a holder whose name repeats among its siblings: the template's paths
// start at the written object, and a reference out of it cannot survive.
constexpr const char* kScene = R"({"name": "Stage", "objects": [
  {"name": "Outside", "components": [{"type": "Recorder", "label": "o"}]},
  {"name": "Holder"},
  {"name": "Holder", "children": [
    {"name": "Cart", "components": [{"type": "Everything",
      "other": "Holder#1/Cart/Wheel#1", "recorder": "Outside", "self": "Holder#1/Cart",
      "objects": ["Holder#1/Cart/Wheel", "Outside", "Holder"]}],
     "children": [{"name": "Wheel"}, {"name": "Wheel", "components": [{"type": "Recorder"}]}]}]}]})";

TEST(CoreTemplateWriter, PathsStartAtTheRootAndOutsideReferencesBecomeNull) {
  TestEngine t;
  ASSERT_EQ(t.LoadJson(kScene), "");
  GameObject* cart = t.engine.activeScene().FindByPath("Holder#1/Cart");
  ASSERT_NE(cart, nullptr);
  std::vector<std::string> dropped;
  Json doc = SceneWriter::WriteTemplate(*cart, &dropped);

  ASSERT_EQ(doc["objects"].size(), 1u);
  const Json& root = doc["objects"][0];
  EXPECT_EQ(root["name"], "Cart");
  const Json& fields = root["components"][0];
  // In the scene this was Holder#1/Cart/Wheel#1. The part above Cart goes, but #1 stays, since it
  // still tells the second Wheel from its sibling inside the template.
  EXPECT_EQ(fields["other"], "Cart/Wheel#1");
  EXPECT_TRUE(fields["recorder"].is_null());
  // A component reference is written as an object with a path and a type, not as a plain string.
  // Pointing at the root itself counts as inside the tree, so it survives.
  EXPECT_EQ(fields["self"]["object"], "Cart");
  // A dropped element leaves null in its place, so the array keeps its length and the other
  // entries keep their index.
  EXPECT_EQ(fields["objects"], Json::array({"Cart/Wheel", nullptr, nullptr}));
  // Outside is referenced twice, by recorder and by objects, yet is reported once.
  EXPECT_EQ(dropped, (std::vector<std::string>{"Outside", "Holder"}));

  // The document loads as the only root of a scene and points at its own objects again.
  TestEngine t2;
  ASSERT_EQ(t2.LoadJson(doc.dump()), "");
  GameObject* copy = t2.engine.activeScene().FindByPath("Cart");
  ASSERT_NE(copy, nullptr);
  auto* e = copy->GetComponent<Everything>();
  EXPECT_EQ(e->other.get(), t2.engine.activeScene().FindByPath("Cart/Wheel#1"));
  EXPECT_EQ(e->self.get(), e);
  // The copy is a scene root while the first cart sat under Holder#1. Equal text shows that the
  // output does not depend on where the written object hangs.
  EXPECT_EQ(SceneWriter::Dump(SceneWriter::WriteTemplate(*copy)), SceneWriter::Dump(doc));
}

TEST(CoreTemplateWriter, ThePackedLayoutKeepsShortValuesOnALineAndReadsBackTheSame) {
  TestEngine t;
  ASSERT_EQ(t.LoadJson(kScene), "");
  GameObject* cart = t.engine.activeScene().FindByPath("Holder#1/Cart");
  ASSERT_NE(cart, nullptr);
  const Json doc = SceneWriter::WriteTemplate(*cart);
  const std::string packed = SceneWriter::DumpPacked(doc);
  EXPECT_EQ(Json::parse(packed), doc);
  EXPECT_NE(packed.find("\"position\": [0.0, 0.0, 0.0]"), std::string::npos);
  // The loop below relies on this last newline: without it find would return npos for the final
  // line, end + 1 would wrap to 0 and the scan would start over.
  EXPECT_EQ(packed.back(), '\n');
  size_t start = 0;
  while (start < packed.size()) {
    const size_t end = packed.find('\n', start);
    EXPECT_LE(end - start, 100u) << packed.substr(start, end - start);
    start = end + 1;
  }
  const std::string plain = SceneWriter::Dump(doc);
  // Compares newline counts: the packed text must take fewer than a third of the lines of the
  // plain one.
  EXPECT_LT(std::count(packed.begin(), packed.end(), '\n') * 3,
            std::count(plain.begin(), plain.end(), '\n'));
}

TEST(CoreTemplateWriter, ChangedOnlyLeavesOutDefaultsAndLoadsBackTheSame) {
  TestEngine t;
  ASSERT_EQ(t.LoadJson(R"({"name": "Stage", "objects": [{"name": "Cart",
      "components": [{"type": "Everything", "count": 3, "other": "Cart/Wheel#1",
                      "self": "Cart", "objects": ["Cart/Wheel"]},
                     {"type": "Recorder", "enabled": false}],
      "children": [{"name": "Wheel", "layer": 5, "active": false,
                    "position": [1, 2, 0], "rotation": [0, 0, 90], "scale": [2, 2, 2]},
                   {"name": "Wheel", "components": [{"type": "Recorder"}]}]}]})"),
            "");
  GameObject* cart = t.engine.activeScene().FindByPath("Cart");
  ASSERT_NE(cart, nullptr);
  const Json full = SceneWriter::WriteTemplate(*cart);
  const Json slim =
      SceneWriter::WriteTemplate(*cart, nullptr, SceneWriter::FieldsWritten::ChangedOnly);

  const Json& root = slim["objects"][0];
  // The scene text gave the root none of these, so they hold their defaults and must be absent.
  for (const char* member : {"tag", "layer", "active", "position", "rotation", "scale"})
    EXPECT_FALSE(root.contains(member)) << member;
  // The whole object is compared, so a field of Everything written with its default value would
  // fail here as well.
  EXPECT_EQ(root["components"][0],
            Json({{"type", "Everything"},
                  {"count", 3},
                  {"other", "Cart/Wheel#1"},
                  {"self", {{"object", "Cart"}, {"component", "Everything"}}},
                  {"objects", Json::array({"Cart/Wheel"})}}));
  // A component is enabled unless told otherwise, so only false is written; the Recorder on the
  // second Wheel comes out with its type alone.
  EXPECT_EQ(root["components"][1], Json({{"type", "Recorder"}, {"enabled", false}}));
  const Json& moved = root["children"][0];
  EXPECT_EQ(moved["layer"], 5);
  EXPECT_EQ(moved["active"], false);
  // Only presence is checked here; the values are covered by the comparison of the full texts
  // after reloading.
  EXPECT_TRUE(moved.contains("position") && moved.contains("rotation") && moved.contains("scale"));
  // Name and component types stay even when nothing else differs, as no default could bring them
  // back. The empty list of children is left out.
  EXPECT_EQ(root["children"][1],
            Json({{"name", "Wheel"}, {"components", Json::array({{{"type", "Recorder"}}})}}));

  // Loading fills the defaults in: the copy writes out in full exactly as the original.
  TestEngine t2;
  ASSERT_EQ(t2.LoadJson(slim.dump()), "");
  GameObject* copy = t2.engine.activeScene().FindByPath("Cart");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(SceneWriter::Dump(SceneWriter::WriteTemplate(*copy)), SceneWriter::Dump(full));
}

// The defaults are written from a component made on its own, outside any object or scene.
class NoPaths : public SaveContext {
 public:
  // Field writers ask the context for the path of a referenced object. With no scene to search,
  // one constant answer serves for every object.
  std::string PathOf(const GameObject&) const override { return ""; }
};

TEST(CoreTemplateWriter, EveryEngineTypeWritesItsFieldsFromAFreshInstance) {
  TypeRegistry registry;
  RegisterPlatformTypes(registry);
  RegisterCoreTestTypes(registry);
  NoPaths namer;
  int written = 0;
  for (const TypeInfo* type : registry.All()) {
    // A type without a create function cannot be made on its own, so its fields are skipped.
    if (!type->create) continue;
    SCOPED_TRACE(type->name);
    std::unique_ptr<Component> fresh = type->create();
    for (const FieldInfo& f : type->fields) {
      // The written value is ignored: what counts is that a writer can run on a component that has
      // no object to ask.
      f.write(*fresh, namer);
      ++written;
    }
  }
  // Keeps the test from passing because the registry was empty or the types had lost their fields.
  EXPECT_GT(written, 100);
}

}  // namespace
}  // namespace lancers::test
