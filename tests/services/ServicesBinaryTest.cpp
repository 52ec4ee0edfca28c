/*
 * Starts the built program through the shell and judges it from outside, by its exit status and by
 * the log, analytics and recording files it leaves in a temporary folder. Scripts written as JSON
 * lines drive the ad runs: a timed call makes the probe ask for a video and a later quit entry
 * ends the run. The ad answer comes from the command line, from a recording or from the headless
 * default.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/LancersBinary.h"
#include "tests/support/TempDir.h"

namespace lancers {
namespace {

// The program as QA runs it: a scene whose one component asks for a rewarded video when the
// script calls it, each ad answer, the log and the analytics log.
TEST(ServicesBinary, AdAnswersReachTheLogAndTheRewardReachesTheAnalyticsLog) {
  // The whole analytics file is compared with this text, so an extra event, another key order or a
  // missing newline fails the case.
  const std::string rewarded =
      R"({"op":"TrackCustomEvent","event":"rvWatched","properties":{"type":"gift_mfzs"}})"
      "\n";
  struct Case {
    const char* ads;
    const char* extraScript;
    double quitAt;
    bool rewarded;
  };
  const Case cases[] = {
      {"reward", "", 0.5, true},
      {"decline", "", 0.5, false},
      {"interactive", "", 4, true},
      {"interactive", "{\"t\": 1, \"click\": \"ShowADManager/AdOverlay/Close\"}\n", 4, false},
  };
  // The request goes out at 0.1 s. Left alone until 4 s, the interactive ad ends in a reward,
  // while a click on Close at 1 s ends it without one; the direct answers need only 0.5 s.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ads) + " " + c.extraScript);
    testing::TempDir dir;
    std::ofstream(dir.File("s.jsonl"))
        << "{\"t\": 0.1, \"call\": \"RewardProbe.RequestVideo\", \"arg\": \"gift_mfzs\"}\n"
        << c.extraScript << "{\"t\": " << c.quitAt << ", \"quit\": true}\n";
    const std::string args = std::string("--headless --ads ") + c.ads + " --analytics-log " +
                             dir.File("a.jsonl") + " --log " + dir.File("run.log") + " --scene " +
                             LANCERS_TEST_FIXTURES + "/scripts/RewardProbe.json" + " --script " +
                             dir.File("s.jsonl") + " --data-dir " + dir.File("data");
    ASSERT_EQ(testing::RunLancersStatus(args), 0);
    const std::string log = testing::ReadWholeFile(dir.File("run.log"));
    EXPECT_NE(log.find("I [engine] ad host: ShowVideo gift_mfzs\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("I RewardProbe rewarded gift_mfzs\n") != std::string::npos, c.rewarded)
        << log;
    // ReadWholeFile returns "" for an absent file too, so an unrewarded case passes whether the
    // log is empty or was never made.
    EXPECT_EQ(testing::ReadWholeFile(dir.File("a.jsonl")), c.rewarded ? rewarded : "");
  }
}

TEST(ServicesBinary, AnAnalyticsLogThatCannotBeWrittenStopsTheRun) {
  testing::TempDir dir;
  // The frame limit ends the run even if the bad path were accepted, so the test would fail on the
  // status instead of hanging.
  EXPECT_EQ(testing::RunLancersStatus(
                "--headless --frames 2 --scene LoopTest --analytics-log /no/such/dir/a.jsonl"
                " --data-dir " +
                dir.File("data")),
            2);
}

TEST(ServicesBinary, ARecordingCarriesTheAdAnswerTheRunUsedAndItsReplayAnswersAlike) {
  testing::TempDir dir;
  std::ofstream(dir.File("s.jsonl"))
      << "{\"t\": 0.1, \"call\": \"RewardProbe.RequestVideo\", \"arg\": \"home_mfzs\"}\n"
      << "{\"t\": 4, \"quit\": true}\n";
  const std::string scene =
      std::string(" --scene ") + LANCERS_TEST_FIXTURES + "/scripts/RewardProbe.json";
  const std::string data = " --data-dir " + dir.File("data");
  ASSERT_EQ(
      testing::RunLancersStatus("--headless --ads interactive --script " + dir.File("s.jsonl") +
                                " --record " + dir.File("rec.jsonl") + scene + data),
      0);
  EXPECT_NE(testing::ReadWholeFile(dir.File("rec.jsonl")).find("\"ads\":\"interactive\""),
            std::string::npos);
  // No --ads on the replay: the recording's answer holds, not the headless default.
  ASSERT_EQ(testing::RunLancersStatus("--headless --script " + dir.File("rec.jsonl") +
                                      " --analytics-log " + dir.File("a.jsonl") + scene + data),
            0);
  EXPECT_NE(testing::ReadWholeFile(dir.File("a.jsonl")).find("home_mfzs"), std::string::npos);

  // With neither --ads nor a recording to replay, the headless default is what gets recorded.
  ASSERT_EQ(testing::RunLancersStatus("--headless --frames 3 --record " + dir.File("rec2.jsonl") +
                                      scene + data),
            0);
  EXPECT_NE(testing::ReadWholeFile(dir.File("rec2.jsonl")).find("\"ads\":\"decline\""),
            std::string::npos);
}

}  // namespace
}  // namespace lancers
