#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "tests/support/TempDir.h"

namespace lancers {
namespace {

std::string Chain(int levels, const std::string& leaf) {
  std::string json = leaf;
  for (int i = 0; i < levels; ++i) json = R"({"name": "N", "children": [)" + json + "]}";
  return json;
}

// A template instance brings its own children along: standing deep in a scene, a deep
// template would pass the depth bound if only the scene's own nesting were counted.
TEST(SceneDepth, ATemplateInstanceCountsItsChildrenTowardsTheBound) {
  testing::TempDir dir;
  ASSERT_TRUE(dir.ok());
  std::filesystem::create_directories(dir.path() / "Resources");
  std::ofstream(dir.File("Resources/Deep.json"))
      << R"({"objects": [)" << Chain(60, R"({"name": "Tip"})") << "]}";
  EngineOptions options;
  options.assetDir = dir.path().string();
  Engine engine(options);

  const auto load = [&](int above) {
    const std::string scene = R"({"objects": [)" + Chain(above, R"({"template": "Deep"})") + "]}";
    return engine.scenes().LoadSceneFromJson(Json::parse(scene), "test.json");
  };
  EXPECT_EQ(load(SceneLoader::kMaxDepth - 60), std::nullopt);
  const std::optional<std::string> error = load(SceneLoader::kMaxDepth - 59);
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("test.json: /objects/0/children/0"), std::string::npos) << *error;
  EXPECT_NE(error->find("/template: the template's objects would stand deeper than 100"),
            std::string::npos)
      << *error;
}

}  // namespace
}  // namespace lancers
