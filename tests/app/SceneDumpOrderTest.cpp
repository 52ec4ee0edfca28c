#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Json.h"
#include "tests/support/TempDir.h"

// The program's --dump-scene writes back the execution order the scene file set (the engine's
// side of it is tested in tests/platform/core/SceneExecutionOrderTest.cpp).
namespace lancers {
namespace {

TEST(CoreSceneExecutionOrder, TheProgramsSceneDumpKeepsTheOrder) {
  testing::TempDir dir;
  ASSERT_TRUE(dir.ok());
  std::ofstream(dir.File("order.json")) << R"({"name": "Order",
    "executionOrder": {"Spinner": -5, "Blinker": 7},
    "objects": [{"name": "S", "components": [{"type": "Spinner"}, {"type": "Blinker"}]}]})";
  std::string command = std::string(LANCERS_BINARY) + " --headless --frames 3 --scene " +
                        dir.File("order.json") + " --dump-scene " + dir.File("dump.json") +
                        " --data-dir " + dir.File("data") + " 2>/dev/null";
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  std::ifstream in(dir.File("dump.json"));
  std::stringstream text;
  text << in.rdbuf();
  Json dump = Json::parse(text.str());
  EXPECT_EQ(dump["executionOrder"], Json::parse(R"({"Spinner": -5, "Blinker": 7})"));
}

}  // namespace
}  // namespace lancers
