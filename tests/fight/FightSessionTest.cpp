#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Json.h"
#include "tests/support/LancersBinary.h"
#include "tests/support/TempDir.h"

// Whole matches through the program: a scripted session draws a cart on the match scene, starts
// the fight, drives with a drag, and takes the result screen's way out. The store must hold the
// record the result leaves, and a replay of the run's recording must end in the same scene.
namespace lancers {
namespace {

std::string Script(const std::string& name) {
  return std::string(LANCERS_TEST_FIXTURES) + "/scripts/" + name;
}

// What the program prints on its standard output.
std::string Output(const std::string& args) {
  std::string text;
  FILE* pipe = popen((std::string(LANCERS_BINARY) + " " + args + " 2>/dev/null").c_str(), "r");
  if (!pipe) return text;
  char buffer[512];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
  pclose(pipe);
  return text;
}

Json AnalyticsCall(const std::string& log, const std::string& op) {
  std::istringstream lines(testing::ReadWholeFile(log));
  for (std::string line; std::getline(lines, line);) {
    Json call = Json::parse(line, nullptr, false);
    if (call.is_object() && call.value("op", "") == op) return call;
  }
  return nullptr;
}

struct SessionCase {
  const char* name;
  std::string script;
  bool won;
  int coins, gamesWin, gamesPlayed;
};

TEST(FightSession, ADrawnCartDrivesToAResultThatTheStoreKeepsAndAReplayRepeats) {
  const SessionCase cases[] = {
      // A post drawn in front of the rider takes the charge while the lance strikes the
      // opponent's rider; the next match is taken.
      {"win", Script("FightWin.jsonl"), true, 50, 1, 1},
      // Driving away runs off the arena's edge; the lose screen's restart is taken.
      {"loss", Script("FightLoss.jsonl"), false, 0, 0, 1},
      // The session scripts/play shows offscreen: it must still end in a win.
      {"demo", std::string(LANCERS_ASSET_DIR) + "/demo/demo.jsonl", true, 50, 1, 1},
  };
  for (const SessionCase& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    const std::string data = dir.File("data");
    const std::string record = dir.File("session.jsonl");
    const std::string dump = dir.File("scene.json");
    const std::string analytics = dir.File("analytics.jsonl");
    ASSERT_EQ(testing::RunLancersStatus("--headless --scene Match --data-dir " + data +
                                        " --script " + c.script + " --record " + record +
                                        " --dump-scene " + dump + " --analytics-log " + analytics),
              0);

    Json finished = AnalyticsCall(analytics, "OnGameFinished");
    ASSERT_TRUE(finished.is_object()) << testing::ReadWholeFile(analytics);
    EXPECT_EQ(finished["levelComplete"], c.won);

    Json stored = Json::parse(Output("prefs get MySettings --data-dir " + data), nullptr, false);
    ASSERT_TRUE(stored.is_object());
    EXPECT_EQ(stored["Coins"], c.coins);
    EXPECT_EQ(stored["gamesWin"], c.gamesWin);
    EXPECT_EQ(stored["gamesPlayed"], c.gamesPlayed);
    EXPECT_TRUE(stored["enemyData"].is_null()) << "neither way out keeps the pairing";

    const std::string replayDump = dir.File("replay.json");
    ASSERT_EQ(testing::RunLancersStatus("--headless --data-dir " + dir.File("replay-data") +
                                        " --script " + record + " --dump-scene " + replayDump),
              0);
    const std::string first = testing::ReadWholeFile(dump);
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first == testing::ReadWholeFile(replayDump)) << "the replay ends in another scene";
    EXPECT_EQ(Output("prefs get MySettings --data-dir " + dir.File("replay-data")),
              Output("prefs get MySettings --data-dir " + data));
  }
}

TEST(FightSession, TheStrokeBecomesPiecesOfThePlayersCartBeforeTheFight) {
  testing::TempDir dir;
  const std::string dump = dir.File("drawn.json");
  ASSERT_EQ(testing::RunLancersStatus("--headless --scene Match --data-dir " + dir.File("data") +
                                      " --script " + Script("FightWin.jsonl") +
                                      " --seconds 2.9 --dump-scene " + dump),
            0);
  Json scene = Json::parse(testing::ReadWholeFile(dump), nullptr, false);
  ASSERT_TRUE(scene.is_object());
  int drawn = 0;
  for (const Json& object : scene["objects"]) {
    if (object.value("name", "").rfind("PlayerCart", 0) != 0) continue;
    for (const Json& child : object.value("children", Json::array()))
      if (child.value("name", "") == "DrawnPiece(Clone)") ++drawn;
  }
  EXPECT_GE(drawn, 2);
}

}  // namespace
}  // namespace lancers
