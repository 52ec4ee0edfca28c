#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/LancersBinary.h"
#include "tests/support/TempDir.h"

namespace lancers {
namespace {

using testing::ReadWholeFile;
using testing::RunLancers;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The demo's drawing and fight, then the win screen's next button: it shows without any video
// (headless runs decline every video) and leads into the next match.
std::string WinThenNextScript() {
  std::istringstream demo(
      ReadWholeFile(std::string(LANCERS_SOURCE_DIR) + "/assets/demo/demo.jsonl"));
  std::string script;
  for (std::string line; std::getline(demo, line);)
    if (line.find("\"quit\"") == std::string::npos) script += line + "\n";
  script += R"({"t": 11.0, "click": "Canvas/WinLayer/NextButton"})"
            "\n";
  script += R"({"t": 12.0, "quit": true})"
            "\n";
  return script;
}

// A run without --scene starts on the loading scene, which names the build switches and loads
// the match; the demo wins it, "Next" opens the next match, and the store holds the win.
TEST(ScreensBinary, TheLoadingSceneLeadsToAWonMatchAndNextToTheFollowingOne) {
  testing::TempDir dir;
  const std::string data = dir.File("data");
  const std::string stored =
      R"({"Coins":20,"muted":false,"gamesWin":0,"gamesPlayed":0,"lvlInk":1,"lvlSpeed":1,)"
      R"("lvlHealth":1,"lvlOffline":1,"enemyData":null})";
  ASSERT_EQ(RunLancers({"prefs", "set", "MySettings", "string", stored, "--data-dir", data},
                       dir.File("set"))
                .status,
            0);
  std::ofstream(dir.File("session.jsonl")) << WinThenNextScript();
  const testing::BinaryResult run =
      RunLancers({"--headless", "--frame-dt", "0.016666668", "--data-dir", data, "--log",
                  dir.File("run.log"), "--script", dir.File("session.jsonl")},
                 dir.File("run"));
  ASSERT_EQ(run.status, 0) << run.err;

  const std::vector<std::string> lines = Lines(ReadWholeFile(dir.File("run.log")));
  const std::vector<std::string> expected = {
      "I isTestEnabled = True",
      "I isTestAd = False",
      "I isOverSeaVersion = False",
      "I loaded; gamesPlayed: 0, gamesWin: 0",
      "I headshot WIN!",
      "I loaded; gamesPlayed: 1, gamesWin: 1",
  };
  size_t at = 0;
  for (const std::string& line : lines)
    if (at < expected.size() && line == expected[at]) ++at;
  EXPECT_EQ(at, expected.size()) << "missing in order: "
                                 << expected[std::min(at, expected.size() - 1)];

  const testing::BinaryResult record =
      RunLancers({"prefs", "get", "MySettings", "--data-dir", data}, dir.File("get"));
  ASSERT_EQ(record.status, 0) << record.err;
  EXPECT_NE(record.out.find("\"gamesWin\":1"), std::string::npos) << record.out;
  EXPECT_NE(record.out.find("\"Coins\":70"), std::string::npos) << record.out;
}

// The back key opens the exit dialog; "Quit" writes the record and ends the run there, so the
// key press scripted after it is never applied.
TEST(ScreensBinary, QuitFromTheExitDialogSavesAndEndsTheRun) {
  testing::TempDir dir;
  const std::string data = dir.File("data");
  std::ofstream(dir.File("session.jsonl"))
      << R"({"t": 1.5, "key": "Escape", "action": "down"})"
         "\n"
      << R"({"t": 1.6, "key": "Escape", "action": "up"})"
         "\n"
      << R"({"t": 2.0, "click": "Canvas/ExitLayer/Panel/SureButton"})"
         "\n"
      << R"({"t": 5.0, "key": "Space", "action": "down"})"
         "\n";
  const testing::BinaryResult run =
      RunLancers({"--headless", "--seconds", "30", "--frame-dt", "0.016666668", "--data-dir", data,
                  "--log", dir.File("run.log"), "--script", dir.File("session.jsonl"), "--record",
                  dir.File("rec.jsonl")},
                 dir.File("run"));
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string log = ReadWholeFile(dir.File("run.log"));
  EXPECT_NE(log.find("I ExitPanel  SureClick quit\nI saving oppenent: "), std::string::npos) << log;
  const std::string recording = ReadWholeFile(dir.File("rec.jsonl"));
  EXPECT_NE(recording.find("SureButton"), std::string::npos) << recording;
  EXPECT_EQ(recording.find("Space"), std::string::npos) << recording;
  const testing::BinaryResult record =
      RunLancers({"prefs", "get", "MySettings", "--data-dir", data}, dir.File("get"));
  ASSERT_EQ(record.status, 0) << record.err;
  EXPECT_NE(record.out.find("\"enemyData\":{"), std::string::npos) << record.out;
}

}  // namespace
}  // namespace lancers
