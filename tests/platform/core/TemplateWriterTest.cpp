#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/SceneWriter.h"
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
  EXPECT_EQ(fields["other"], "Cart/Wheel#1");
  EXPECT_TRUE(fields["recorder"].is_null());
  EXPECT_EQ(fields["self"]["object"], "Cart");
  EXPECT_EQ(fields["objects"], Json::array({"Cart/Wheel", nullptr, nullptr}));
  EXPECT_EQ(dropped, (std::vector<std::string>{"Outside", "Holder"}));

  // The document loads as the only root of a scene and points at its own objects again.
  TestEngine t2;
  ASSERT_EQ(t2.LoadJson(doc.dump()), "");
  GameObject* copy = t2.engine.activeScene().FindByPath("Cart");
  ASSERT_NE(copy, nullptr);
  auto* e = copy->GetComponent<Everything>();
  EXPECT_EQ(e->other.get(), t2.engine.activeScene().FindByPath("Cart/Wheel#1"));
  EXPECT_EQ(e->self.get(), e);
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
  EXPECT_EQ(packed.back(), '\n');
  size_t start = 0;
  while (start < packed.size()) {
    const size_t end = packed.find('\n', start);
    EXPECT_LE(end - start, 100u) << packed.substr(start, end - start);
    start = end + 1;
  }
  const std::string plain = SceneWriter::Dump(doc);
  EXPECT_LT(std::count(packed.begin(), packed.end(), '\n') * 3,
            std::count(plain.begin(), plain.end(), '\n'));
}

}  // namespace
}  // namespace lancers::test
