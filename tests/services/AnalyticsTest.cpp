/*
 * Checks the analytics calls at both ends: what Quorvel writes to the log file, and how GameTJ
 * names levels and video placements. SetUpServices attaches the log to the engine, after which
 * each call adds one JSON line; without that step the same calls are accepted and leave nothing
 * behind. GameTJ keeps the current level name in static state, outside any engine.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "services/AnalyticsLog.h"
#include "services/GameTJ.h"
#include "services/Quorvel.h"
#include "services/ServicesSetup.h"
#include "tests/support/TempDir.h"
#include "tests/services/ServicesTestEngine.h"

namespace lancers {

// Stands outside the unnamed namespace, so that GameTJ can name this very class as a friend and
// let it reach videoAdEventId.
class GameTJTestAccess {
 public:
  static std::string videoAdEventId(const std::string& adName) {
    return GameTJ::videoAdEventId(adName);
  }
};

namespace {

// The line break that ends the file adds no empty entry, and a file that cannot be opened gives an
// empty list.
std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Shared by the tests with and without a log. These calls give the first seven expected lines, so
// a change in their order or values has to be made there too.
void EveryCallTheGameMakes() {
  Quorvel::OnGameStarted();
  Quorvel::OnGameFinished(true, 0);
  Quorvel::TrackCustomEvent(
      "win_event", {{"gamesplayed", 3}, {"gameswin", 2}, {"playerwin", std::string("Cart_1")}});
  Quorvel::OnGameFinished(false, 0);
  Quorvel::TrackCustomEvent(
      "lose_event", {{"gamesplayed", 4}, {"gameswin", 2}, {"playerlose", std::string("Cart_1")}});
  Quorvel::TrackCustomEvent("rvWatched", {{"type", std::string("addCannon")}});
  Quorvel::TrackCustomEvent("upgrade_ink");
}

TEST(Analytics, TheLogHasOneJsonLinePerCallWithItsPropertiesInOrder) {
  testing::TempDir dir;
  test::ServicesTestEngine t;
  ASSERT_EQ(SetUpServices(t.engine, {AdAnswer::Decline, dir.File("analytics.jsonl")}), "");
  EveryCallTheGameMakes();
  // Insertion order, not name order.
  Quorvel::TrackCustomEvent("ordered", {{"zeta", 1}, {"alpha", std::string("a")}, {"mid", -7}});
  // The overloads differ in what they log: a lone number leaves out levelComplete, and properties
  // appear only when some are passed.
  Quorvel::OnGameFinished(1.5f);
  Quorvel::OnGameFinished(true, 0, {{"k", 1}});
  Quorvel::InvokeAppResumed();
  const std::vector<std::string> expected = {
      R"({"op":"OnGameStarted"})",
      R"({"op":"OnGameFinished","levelComplete":true,"score":0.0})",
      R"({"op":"TrackCustomEvent","event":"win_event","properties":{"gamesplayed":3,"gameswin":2,"playerwin":"Cart_1"}})",
      R"({"op":"OnGameFinished","levelComplete":false,"score":0.0})",
      R"({"op":"TrackCustomEvent","event":"lose_event","properties":{"gamesplayed":4,"gameswin":2,"playerlose":"Cart_1"}})",
      R"({"op":"TrackCustomEvent","event":"rvWatched","properties":{"type":"addCannon"}})",
      R"({"op":"TrackCustomEvent","event":"upgrade_ink"})",
      R"({"op":"TrackCustomEvent","event":"ordered","properties":{"zeta":1,"alpha":"a","mid":-7}})",
      R"({"op":"OnGameFinished","score":1.5})",
      R"({"op":"OnGameFinished","levelComplete":true,"score":0.0,"properties":{"k":1}})",
      R"({"op":"InvokeAppResumed"})",
  };
  // Each line is on disk as soon as the call returns.
  EXPECT_EQ(ReadLines(dir.File("analytics.jsonl")), expected);
}

TEST(Analytics, WithoutALogTheCallsAreAcceptedAndGoNowhere) {
  test::ServicesTestEngine t;
  EveryCallTheGameMakes();
  // No log service is attached by default, so the calls above had nowhere to write.
  EXPECT_EQ(t.engine.FindService<AnalyticsLog>(), nullptr);
}

TEST(Analytics, ALogThatCannotBeWrittenIsAProblemNamingTheOption) {
  test::ServicesTestEngine t;
  // The problem comes back as text, and an empty string means success.
  EXPECT_EQ(SetUpServices(t.engine, {AdAnswer::Decline, "/no/such/folder/a.jsonl"}),
            "--analytics-log: cannot write /no/such/folder/a.jsonl");
}

TEST(Analytics, VideoPlacementsMapToTheirEventIdentifiers) {
  // An identifier is the placement without its _mfzs ending, behind a fixed prefix. "level_win"
  // lacks the ending and so maps to nothing, as does an empty name.
  const std::pair<const char*, const char*> cases[] = {
      {"dj_mfzs", "zorp_AD_dj"},
      {"box_mfzs", "zorp_AD_box"},
      {"buff_mfzs", "zorp_AD_buff"},
      {"gold_mfzs", "zorp_AD_gold"},
      {"level_win_mfzs", "zorp_AD_level_win"},
      {"level_fail_mfzs", "zorp_AD_level_fail"},
      {"double_mfzs", "zorp_AD_double"},
      {"gift_mfzs", "zorp_AD_gift"},
      {"home_mfzs", "zorp_AD_home"},
      {"level_win", ""},
      {"", ""},
  };
  for (const auto& [placement, id] : cases)
    EXPECT_EQ(GameTJTestAccess::videoAdEventId(placement), id) << placement;
  // Nine identifiers for the nine placements mapped above, so adding an event means changing this
  // count and giving it a row.
  EXPECT_EQ(GameTJ::videoAdEvents().size(), 9u);
}

TEST(Analytics, EnteringALevelNamesIt) {
  // The name has no value until a level is entered. It is static, so this holds only while nothing
  // earlier in the same process has entered one.
  EXPECT_FALSE(GameTJ::currLevelName().has_value());
  GameTJ::Level_Enter(12);
  EXPECT_EQ(GameTJ::currLevelName(), "level_12");
  GameTJ::Level_Succ();
  GameTJ::Level_Fail();
  GameTJ::VideoAD_Show("gift_mfzs");
  // Winning, losing and showing a video leave the name as it was.
  EXPECT_EQ(GameTJ::currLevelName(), "level_12");
}

}  // namespace
}  // namespace lancers
