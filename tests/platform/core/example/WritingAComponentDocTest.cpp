/*
 * Keeps a documentation page in step with the example sources by reading both from the source tree
 * and searching the page for each file's full text. A second test checks the order in which a
 * derived component lists its fields.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/core/example/GoldBumper.h"
#include "tests/support/SceneTestEngine.h"

namespace lancers::test {
namespace {

std::string Read(const std::string& relative) {
  // Binary mode keeps line endings as stored, so texts compare byte for byte. A file that cannot
  // be opened gives an empty string, which callers must rule out.
  std::ifstream in(std::string(LANCERS_SOURCE_DIR) + "/" + relative, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The page shows the example files whole, as they are compiled and run.
TEST(ExampleBumper, TheWritingAComponentPageShowsTheExampleUnchanged) {
  const std::string page = Read("docs/writing-a-component.md");
  ASSERT_FALSE(page.empty());
  for (const char* file :
       {"tests/platform/core/example/Bumper.h", "tests/platform/core/example/GoldBumper.h",
        "tests/fixtures/assets/scenes/BumperTest.json",
        "tests/platform/core/example/BumperTest.cpp"}) {
    const std::string code = Read(file);
    // An empty string is found in any text, so an unreadable file would otherwise pass.
    ASSERT_FALSE(code.empty()) << file;
    EXPECT_NE(page.find(code), std::string::npos) << file << " differs from its copy in the page";
  }
}

TEST(ExampleBumper, TheDerivedBumperHasItsBasesFieldsThenItsOwn) {
  SceneTestEngine t;
  // Bumper is not registered in this test; GoldBumper's Base alias is enough to bring its fields
  // in.
  t.engine.registry().Register<GoldBumper>("GoldBumper");
  std::vector<std::string> names;
  for (auto& field : t.engine.registry().Get<GoldBumper>().fields) names.push_back(field.name);
  EXPECT_EQ(names, (std::vector<std::string>{"minSpeed", "punch", "punchSeconds", "lightSeconds",
                                             "face", "light", "hits", "bonus"}));
}

}  // namespace
}  // namespace lancers::test
