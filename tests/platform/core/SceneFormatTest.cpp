/*
 * Checks the scene format in both directions: JSON becomes live objects with typed fields, and
 * SceneWriter turns them back into text that loads again. The other tests feed in faulty input and
 * expect an error that tells where the fault is, by JSON path for content and by line for syntax.
 * LoadJson reports an error as a string, empty on success, while LoadSceneNow gives an optional
 * that holds a value only on failure.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/SceneWriter.h"
#include "tests/platform/core/CoreTestTypes.h"

namespace lancers::test {
namespace {

TEST(CoreSceneFormat, EveryFieldKindLoadsAndDumpsBack) {
  TestEngine t;
  // E refers to R, which comes later in the file, so references can be resolved only once the
  // objects exist.
  const char* scene = R"({"name": "Kinds", "objects": [
    {"name": "E", "tag": "Player", "layer": "EnemyLayer", "components": [{"type": "Everything",
      "count": 3, "speed": 1.5, "flag": true, "text": "金币不足", "mood": "Angry",
      "tint": "#FF800080", "size": [1, 2], "offset": [1, 2, 3], "other": "R",
      "recorder": "R", "self": "E", "numbers": [1, 2, 3], "objects": ["R", null],
      "pairings": [{"who": "R", "index": 4}]}]},
    {"name": "R", "components": [{"type": "Recorder", "label": "r"}]}]})";
  ASSERT_EQ(t.LoadJson(scene), "");
  Scene& s = t.engine.activeScene();
  auto* e = s.FindByPath("E")->GetComponent<Everything>();
  EXPECT_EQ(s.FindByPath("E")->layer(), 10);
  EXPECT_EQ(e->mood, Mood::Angry);
  // Green is the second pair of hex digits: 80 is 128, and 128/255 is about 0.502.
  EXPECT_NEAR(e->tint.g, 128 / 255.0f, 1e-6);
  EXPECT_EQ(e->recorder.get(), s.FindByPath("R")->GetComponent<Recorder>());
  EXPECT_EQ(e->objects[1], nullptr);
  EXPECT_EQ(e->pairings[0].index, 4);
  EXPECT_EQ(e->pairings[0].label, "");

  // A dump loads again and dumps to the same text.
  std::string first = SceneWriter::Dump(SceneWriter::WriteScene(s, nullptr));
  // The first dump, not the handwritten scene, is the yardstick, so the spacing of the original
  // does not matter. A second engine makes sure the text alone carries the scene.
  TestEngine t2;
  ASSERT_EQ(t2.LoadJson(first), "");
  std::string second = SceneWriter::Dump(SceneWriter::WriteScene(t2.engine.activeScene(), nullptr));
  EXPECT_EQ(first, second);
}

TEST(CoreSceneFormat, LoadErrorsNameFileAndJsonPath) {
  // Paths count from zero and follow the nesting: /objects/0/children/0/components/0/speed is a
  // field in the first component of the first child of the first object. A missing template is
  // reported under its own file name, not the scene's.
  struct Case {
    const char* json;
    const char* expect;
  } cases[] = {
      {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
       "test.json: /objects/0/components/0/type: unknown component type \"Nope\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "bogus": 1}]}]})",
       "test.json: /objects/0/components/0/bogus: unknown field \"bogus\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "count": "x"}]}]})",
       "test.json: /objects/0/components/0/count: expected an integer, found a string"},
      {R"({"objects": [{"children": [{"components": [{"type": "Everything", "speed": -1}]}]}]})",
       "test.json: /objects/0/children/0/components/0/speed: speed must not be negative"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "other": "Z"}]}]})",
       "test.json: /objects/0/components/0/other: no object at path \"Z\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "mood": "Sad"}]}]})",
       "test.json: /objects/0/components/0/mood: unknown value \"Sad\""},
      {R"({"objects": [{"name": "A", "layer": "Nowhere"}]})",
       "test.json: /objects/0/layer: unknown layer \"Nowhere\""},
      {R"({"objects": [{"name": "A", "position": [1]}]})",
       "test.json: /objects/0/position: expected an array of 2 to 3 numbers"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything",
          "pairings": [{"index": true}]}]}]})",
       "test.json: /objects/0/components/0/pairings/0/index: expected an integer"},
      {R"({"objects": [{"template": "Missing/Thing"}]})",
       "Resources/Missing/Thing.json: /: the file cannot be read"},
      {R"({"objectz": []})", "test.json: /objectz: unknown member"},
  };
  for (auto& c : cases) {
    TestEngine t;
    std::string error = t.LoadJson(c.json);
    // The expected text may stand anywhere in the message, so a case can leave out the end of a
    // longer one.
    EXPECT_NE(error.find(c.expect), std::string::npos) << "got: " << error;
    // A failed load leaves the previous (empty) scene in place.
    EXPECT_TRUE(t.engine.activeScene().roots().empty());
  }
}

TEST(CoreSceneFormat, SyntaxErrorNamesLineAndColumn) {
  std::string path = ::testing::TempDir() + "/broken.json";
  {
    // The inner scope closes the stream, so the whole text is on disk before it is loaded. The
    // value missing after "name" is on the third line.
    std::ofstream out(path);
    out << "{\n  \"objects\": [\n    {\"name\": }\n  ]\n}\n";
  }
  TestEngine t;
  auto error = t.engine.scenes().LoadSceneNow(path);
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find("line 3"), std::string::npos) << *error;
}

}  // namespace
}  // namespace lancers::test
