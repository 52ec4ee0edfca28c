#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/Json.h"
#include "tests/support/TempDir.h"

namespace lancers {
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

int RunBinary(const std::string& args) {
  const int raw = std::system((std::string(LANCERS_BINARY) + " " + args + " 2>/dev/null").c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The first match of a fresh save puts the first blueprint at x = −2: its seat stands at
// (−2.4, 1.2), its wheels at (−3.6, −0.42) and (−0.4, −0.42). A stroke along y = 0.3 from
// x = −4.2 to 0.2 passes under the seat and over both wheels; the fight button starts the fight.
TEST(DrawingBinary, AScriptedStrokeLeavesAWeldedCartInTheSceneDump) {
  testing::TempDir dir;
  {
    std::ofstream script(dir.File("s.jsonl"));
    script << R"({"t": 0.5, "pointer": "down", "world": [-4.2, 0.3]})"
           << "\n";
    double t = 0.5;
    for (int i = 1; i <= 22; ++i) {
      t += 0.02;
      script << "{\"t\": " << t << ", \"pointer\": \"move\", \"world\": [" << -4.2 + 0.2 * i
             << ", 0.3]}\n";
    }
    script << "{\"t\": " << t + 0.02 << ", \"pointer\": \"up\"}\n"
           << R"({"t": 1.5, "click": "Canvas/DrawLayer/FightButton"})"
           << "\n"
           << R"({"t": 2.0, "quit": true})"
           << "\n";
  }
  ASSERT_EQ(RunBinary("--headless --scene Match --script " + dir.File("s.jsonl") + " --data-dir " +
                      dir.File("data") + " --dump-scene " + dir.File("dump.json") + " --log " +
                      dir.File("run.log")),
            0);
  const Json dump = Json::parse(ReadFile(dir.File("dump.json")));
  const Json* cart = nullptr;
  for (const Json& o : dump.at("objects"))
    if (o.at("name") == "PlayerCart_0(Clone)") cart = &o;
  ASSERT_NE(cart, nullptr) << ReadFile(dir.File("run.log"));

  // Joints by the object that carries them, as paths of what they connect to.
  std::map<std::string, std::vector<std::string>> joints;
  int drawn = 0;
  std::map<std::string, int> seen;
  for (const Json& child : cart->at("children")) {
    std::string name = child.at("name");
    const int n = seen[name]++;
    if (n > 0) name += "#" + std::to_string(n);
    if (name.rfind("DrawnPiece", 0) == 0) {
      ++drawn;
      for (const Json& c : child.value("components", Json::array()))
        if (c.at("type") == "Rigidbody2D") {
          EXPECT_EQ(c.at("bodyType"), "Dynamic") << name;
        }
    }
    for (const Json& c : child.value("components", Json::array()))
      if (c.at("type") == "FixedJoint2D")
        joints[name].push_back(c.at("connectedBody").at("object").get<std::string>());
  }
  ASSERT_GE(drawn, 4);
  auto weldedToDrawn = [&](const std::string& part) {
    for (const std::string& to : joints[part])
      if (to.find("/DrawnPiece") != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(weldedToDrawn("Seat"));
  EXPECT_TRUE(weldedToDrawn("WheelBack"));
  EXPECT_TRUE(weldedToDrawn("WheelFront"));
  EXPECT_EQ(joints["Spear"], std::vector<std::string>{"PlayerCart_0(Clone)/Seat"});
  // The chain: every drawn piece after the first is welded to its predecessor.
  for (int i = 1; i < drawn; ++i) {
    const std::string self = "DrawnPiece(Clone)#" + std::to_string(i);
    const std::string before =
        "PlayerCart_0(Clone)/DrawnPiece(Clone)" + (i > 1 ? "#" + std::to_string(i - 1) : "");
    EXPECT_EQ(joints[self], std::vector<std::string>{before}) << self;
  }
}

}  // namespace
}  // namespace lancers
