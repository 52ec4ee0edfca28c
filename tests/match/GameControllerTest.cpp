/*
 * Plays match scenes through MatchTestWorld and checks the progress record: how it is read at
 * start-up, what wins, losses and rewards do to it, and what the ways out of a match store. A test
 * usually stores a record, starts the world and runs a frame, after which the controller has
 * loaded it. State is then set to play before the first Win or Lose, because a match starts in
 * draw. Results are looked up both in the controller's loadedData and in the JSON under
 * MySettings, since a win or a loss changes the first and leaves the second alone until something
 * saves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "match/SaveGame.h"
#include "platform/core/Json.h"
#include "platform/core/Transform.h"
#include "platform/system/LogCapture.h"
#include "platform/system/Prefs.h"
#include "platform/system_backend/ManualClock.h"
#include "platform/ui/Text.h"
#include "screens/UIManager.h"
#include "tests/match/MatchTestWorld.h"

namespace lancers::test {
namespace {

// Writes three members and leaves the levels, the muted flag and enemyData out, so the loader has
// to cope with their absence. Record(0, 4, 6) gives Coins 0, gamesWin 4 and gamesPlayed 6.
std::string Record(int coins, int wins, int played) {
  return R"({"Coins": )" + std::to_string(coins) + R"(, "gamesWin": )" + std::to_string(wins) +
         R"(, "gamesPlayed": )" + std::to_string(played) + "}";
}

// With no record stored, the default text parses to a JSON null, where an empty text would be a
// parse error.
Json Stored() {
  return Json::parse(Prefs::GetString("MySettings", "null"));
}

// Compares whole lines, so a search for restart is not satisfied by a line such as OpenPlaque
// restart_game that merely contains the word.
bool HasLine(const LogCapture& log, const std::string& text) {
  for (const auto& line : log.lines())
    if (line.text == text) return true;
  return false;
}

std::string Caption(MatchTestWorld& world) {
  return world.Find("Canvas/UI/WinLayer/CoinsPanel/CoinsCaption")->GetComponent<Text>()->text;
}

TEST(GameControllerStartUp, AFirstLaunchStartsEmptyAndStoresNothingUntilTheFirstSave) {
  MatchTestWorld world;
  LogCapture log;
  ASSERT_EQ(world.Start(), "");
  world.Frames(2);
  GameController& c = world.controller();
  EXPECT_EQ(c.Coins(), 0);
  EXPECT_EQ(c.loadedData.gamesWin, 0);
  EXPECT_EQ(c.loadedData.gamesPlayed, 0);
  for (int level : {c.loadedData.lvlInk, c.loadedData.lvlSpeed, c.loadedData.lvlHealth,
                    c.loadedData.lvlOffline})
    EXPECT_EQ(level, 1);
  EXPECT_EQ(c.State, GameController::States::draw);
  EXPECT_TRUE(log.Contains("first launch, gamesPlayed: 0, gamesWin: 0"));
  EXPECT_FALSE(Prefs::HasKey("MySettings"));

  // The first match won and its reward granted: one save, members in declaration order.
  c.State = GameController::States::play;
  c.Win();
  EXPECT_FALSE(Prefs::HasKey("MySettings"));  // the win itself saves nothing
  c.SetExtraCoins(1);
  // The whole text is compared, which pins the order of the members and the null written for a
  // missing pairing as well as the values.
  EXPECT_EQ(Prefs::GetString("MySettings"),
            R"({"Coins":50,"muted":false,"gamesWin":1,"gamesPlayed":1,"lvlInk":1,"lvlSpeed":1,)"
            R"("lvlHealth":1,"lvlOffline":1,"enemyData":null})");
  EXPECT_TRUE(log.Contains("save gamesPlayed: 1, gamesWin: 1"));
  EXPECT_TRUE(log.Contains("@@@@@@@@@@ 50 - 50"));
}

TEST(GameControllerStartUp, TheTutorialAndTheUpgradePanelFollowTheWins) {
  struct Case {
    int wins;
    bool tutorial;
    bool panel;
  };
  // One win is the overlap: the tutorial is still shown and the upgrade panel is already there. At
  // two wins the tutorial is gone.
  for (Case k : {Case{0, true, false}, Case{1, true, true}, Case{2, false, true}}) {
    MatchTestWorld world;
    // Without wins nothing is stored, so the first case is a true first launch and not a record
    // full of zeros.
    if (k.wins > 0) world.StoreRecord(Record(0, k.wins, k.wins));
    ASSERT_EQ(world.Start(), "");
    world.Frames(1);
    EXPECT_EQ(world.Find("Tutorial")->activeSelf(), k.tutorial) << k.wins;
    EXPECT_EQ(world.Find("Canvas/UI/UpgradePanel")->activeSelf(), k.panel) << k.wins;
  }
}

TEST(GameControllerStartUp, AStoredRecordIsReadWithItsMutedFlagKept) {
  MatchTestWorld world;
  // The last member is one the game does not know; it must not make the record unreadable.
  world.StoreRecord(R"({"Coins": 120, "muted": true, "gamesWin": 3, "gamesPlayed": 5,
                        "lvlInk": 2, "unknownLater": 1})");
  LogCapture log;
  ASSERT_EQ(world.Start(), "");
  world.Frames(1);
  EXPECT_EQ(world.controller().Coins(), 120);
  EXPECT_TRUE(log.Contains("loaded; gamesPlayed: 5, gamesWin: 3"));
  // Setting the balance saves at once, so the flag read from the old record has to appear in the
  // new text.
  world.controller().Coins(121);
  EXPECT_EQ(Stored()["muted"], true);
  EXPECT_EQ(Stored()["Coins"], 121);
}

// A stored text that cannot be read gives the first-launch record and is kept aside.
TEST(GameControllerStartUp, AnUnreadableRecordIsKeptAsideAndTheGameStartsAfresh) {
  struct Case {
    std::string text;
    std::string named;  // what the log line names
  };
  // Four ways to fail: text that does not parse, a member of the wrong type, a wrong type inside
  // the nested pairing, and valid JSON that is no object. For a wrong type the log names the path
  // of the member.
  for (const Case& k :
       {Case{"{not json", "not valid JSON"}, Case{R"({"Coins": "many", "gamesWin": 4})", "/Coins"},
        Case{R"({"gamesWin": 4, "enemyData": {"flag": "red"}})", "/enemyData/flag"},
        Case{"[1, 2]", "expected an object"}}) {
    SCOPED_TRACE(k.text);
    MatchTestWorld world;
    world.StoreRecord(k.text);
    LogCapture log;
    ASSERT_EQ(world.Start(), "");
    world.Frames(1);
    // Two of the texts hold a readable gamesWin of 4, so a 0 here shows that the record is dropped
    // whole and not read up to the bad member.
    EXPECT_EQ(world.controller().loadedData.gamesWin, 0);
    EXPECT_EQ(world.controller().Coins(), 0);
    EXPECT_TRUE(log.Contains("first launch, gamesPlayed: 0, gamesWin: 0"));
    int unreadableLines = 0;
    for (const auto& line : log.lines())
      if (line.text.find("unreadable progress record") != std::string::npos) {
        ++unreadableLines;
        EXPECT_NE(line.text.find(k.named), std::string::npos) << line.text;
        size_t from = line.text.find("\"MySettings.unreadable.");
        ASSERT_NE(from, std::string::npos) << line.text;
        // The log line quotes the key. With the opening quote at 10 and the closing one at 40, the
        // key starts at 11 and is 40 - 10 - 1 = 29 characters long.
        std::string key = line.text.substr(from + 1, line.text.find('"', from + 1) - from - 1);
        EXPECT_EQ(Prefs::GetString(key), k.text);
      }
    EXPECT_EQ(unreadableLines, 1);
    // The text has been moved and not copied: its old key is free until the first save.
    EXPECT_FALSE(Prefs::HasKey("MySettings"));
  }
}

// One number out of range costs only that number: it is clamped, with a warning naming it, and
// the rest of the record is read as stored.
TEST(GameControllerStartUp, NumbersOutOfRangeAreClampedAndTheRestOfTheRecordKept) {
  struct Case {
    std::string text;
    int coins, wins, played, lvlInk;
    const char* warned;  // "" for none
  };
  const std::string rest = R"(, "gamesPlayed": 7, "lvlInk": 3)";
  // Coins and the two counters run from 0 to 2147483647, lvlInk from 0 to 10000. So -40 becomes 0,
  // 18446744073709551615 becomes 2147483647 and 1e300 becomes 10000. A fraction is cut with a
  // warning, 5.75 to 5, while 5.0 is a whole number and passes silently.
  const Case cases[] = {
      {R"({"Coins": -40, "gamesWin": 2)" + rest + "}", 0, 2, 7, 3, "Coins = -40"},
      {R"({"Coins": 18446744073709551615, "gamesWin": 2)" + rest + "}", 2147483647, 2, 7, 3,
       "Coins = 18446744073709551615"},
      {R"({"Coins": 5, "gamesWin": -1)" + rest + "}", 5, 0, 7, 3, "gamesWin = -1"},
      {R"({"Coins": 5, "gamesWin": 9223372036854775807)" + rest + "}", 5, 2147483647, 7, 3,
       "gamesWin"},
      {R"({"Coins": 5.75, "gamesWin": 2)" + rest + "}", 5, 2, 7, 3, "Coins = 5.75"},
      {R"({"Coins": 5, "gamesWin": 2, "gamesPlayed": -2147483648, "lvlInk": 3})", 5, 2, 0, 3,
       "gamesPlayed"},
      {R"({"Coins": 5, "gamesWin": 2, "gamesPlayed": 7, "lvlInk": 1e300})", 5, 2, 7, 10000,
       "lvlInk"},
      {R"({"Coins": 5, "gamesWin": 2, "gamesPlayed": 7, "lvlInk": -3})", 5, 2, 7, 0, "lvlInk"},
      {R"({"Coins": 5.0, "gamesWin": 2)" + rest + "}", 5, 2, 7, 3, ""},
      // A reference written another way than the game writes it is no reason to lose the record.
      {R"({"Coins": 5, "gamesWin": 2)" + rest +
           R"(, "enemyData": {"player": 7, "enemy": [1], "enemyIndex": 4, "flag": 1}})",
       5, 2, 7, 3, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    MatchTestWorld world;
    world.StoreRecord(k.text);
    LogCapture log;
    ASSERT_EQ(world.Start(), "");
    world.Frames(1);
    const SaveGame& read = world.controller().loadedData;
    EXPECT_EQ(world.controller().Coins(), k.coins);
    EXPECT_EQ(read.gamesWin, k.wins);
    EXPECT_EQ(read.gamesPlayed, k.played);
    EXPECT_EQ(read.lvlInk, k.lvlInk);
    // A clamped number must not send the game down the first-launch path, which would lose the
    // good members too.
    EXPECT_FALSE(log.Contains("first launch, gamesPlayed: 0, gamesWin: 0"));
    int warnings = 0;
    for (const auto& line : log.lines())
      if (line.text.starts_with("progress record: ")) {
        ++warnings;
        // An empty warned is found in any line, so for those cases it is the count below, expected
        // to be 0, that catches a stray warning.
        EXPECT_NE(line.text.find(k.warned), std::string::npos) << line.text;
      }
    EXPECT_EQ(warnings, *k.warned ? 1 : 0);
  }
}

// A record that is not text, or text the parser would stop short in, is kept as it was before
// the first save writes a new one.
TEST(GameControllerStartUp, ARecordStoredAsANumberOrWithANulIsKeptAside) {
  // The explicit length carries the string past its embedded NUL, where it would otherwise end.
  // The 18 characters are 12 of JSON, the NUL, 4 of the word after it and the literal's own
  // closing NUL.
  const std::string withNul("{\"Coins\": 5}\0more", 18);
  // store writes the record in one form and expectKept reads it back under the new key with the
  // getter of the same type, so a number turned into text on the way would fail.
  struct Case {
    const char* what;
    std::function<void()> store;
    std::function<void(const std::string& key)> expectKept;
  };
  const Case cases[] = {
      {"an integer", [] { Prefs::SetInt("MySettings", 42); },
       [](const std::string& key) { EXPECT_EQ(Prefs::GetInt(key, 0), 42); }},
      {"a float", [] { Prefs::SetFloat("MySettings", 2.5f); },
       [](const std::string& key) { EXPECT_EQ(Prefs::GetFloat(key, 0), 2.5f); }},
      {"text with a NUL", [&] { Prefs::SetString("MySettings", withNul); },
       [&](const std::string& key) { EXPECT_EQ(Prefs::GetString(key), withNul); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MatchTestWorld world;
    world.Store(c.store);
    LogCapture log;
    ASSERT_EQ(world.Start(), "");
    world.Frames(1);
    EXPECT_TRUE(log.Contains("first launch, gamesPlayed: 0, gamesWin: 0"));
    std::string key;
    for (const auto& line : log.lines()) {
      const size_t from = line.text.find("\"MySettings.unreadable.");
      if (from != std::string::npos)
        key = line.text.substr(from + 1, line.text.find('"', from + 1) - from - 1);
    }
    // Without a key from the log there is nothing to look up, so the case ends here.
    ASSERT_FALSE(key.empty());
    world.controller().Coins(3);  // the first save writes the new record beside the old one
    world.Stop();
    // The kept value is checked through Store once the match has stopped, the way it was written
    // before Start.
    world.Store([&] {
      c.expectKept(key);
      EXPECT_EQ(Json::parse(Prefs::GetString("MySettings"))["Coins"], 3);
    });
  }
}

// The kept text is named by the local time it was found; two found in one second both stay.
TEST(GameControllerStartUp, UnreadableRecordsAreKeptUnderTheirLocalTimeWithoutOverwriting) {
  MatchTestWorld world;
  // 22:05:07 UTC on 9 March with an offset of two hours is 00:05:07 on 10 March, so a key built
  // from UTC would differ in both day and hour from the ones expected below.
  auto at = [&world] {
    auto clock = std::make_unique<ManualClock>(
        *DateTime::FromCalendar(2024, 3, 9, 22, 5, 7, DateTimeKind::Utc), TimeSpan::FromHours(2));
    world.engine().SetClock(std::move(clock));
  };
  for (const char* text : {"{first", "{second"}) {
    world.StoreRecord(text);
    ASSERT_EQ(world.Start(), "");
    // Set between Start, which has to come first, and the first frame, in which the record is read
    // and the key is named.
    at();
    world.Frames(1);
  }
  EXPECT_EQ(Prefs::GetString("MySettings.unreadable.20240310-000507"), "{first");
  // The second record meets a key already taken for that second and gets a suffix, counted from 2.
  EXPECT_EQ(Prefs::GetString("MySettings.unreadable.20240310-000507.2"), "{second");
  EXPECT_FALSE(Prefs::HasKey("MySettings"));
}

// The win reward: base 50 (100 with oldMoney) per started ten wins, counting this one.
TEST(GameControllerReward, TheCaptionAndTheBalanceByWinMultiplierAndFlag) {
  struct Case {
    int win;  // the win being rewarded: 1st, 9th, ...
    int multiplier;
    bool oldMoney;
    std::string caption;
    int gained;
  };
  // The reward is base * (1 + win / 10) in whole numbers, and gained is that times the multiplier.
  // For the 10th win with multiplier 2 it is 50 * 2 = 100, gained 200. The caption then shows
  // +300, three times the reward, because it counts the single reward along with the double one.
  const std::vector<Case> cases = {
      {1, 1, false, "+50", 50},    {1, 2, false, "+150", 100},  {9, 1, false, "+50", 50},
      {9, 2, false, "+150", 100},  {10, 1, false, "+100", 100}, {10, 2, false, "+300", 200},
      {20, 1, false, "+150", 150}, {20, 2, false, "+450", 300}, {1, 1, true, "+100", 100},
      {1, 2, true, "+300", 200},   {9, 1, true, "+100", 100},   {9, 2, true, "+300", 200},
      {10, 1, true, "+200", 200},  {10, 2, true, "+600", 400},  {20, 1, true, "+300", 300},
      {20, 2, true, "+900", 600},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.win) + ". win x" + std::to_string(k.multiplier) +
                 (k.oldMoney ? " oldMoney" : ""));
    MatchTestWorld world;
    // Stored one win short, since Win counts the rewarded win itself before the reward is worked
    // out.
    world.StoreRecord(Record(1000, k.win - 1, k.win - 1));
    MatchTestWorld::SceneOptions o;
    o.oldMoney = k.oldMoney;
    ASSERT_EQ(world.Start(o), "");
    world.Frames(1);
    world.controller().State = GameController::States::play;
    world.controller().Win();
    world.controller().SetExtraCoins(k.multiplier);
    EXPECT_EQ(Caption(world), k.caption);
    EXPECT_EQ(world.controller().Coins(), 1000 + k.gained);
    EXPECT_EQ(Stored()["Coins"], 1000 + k.gained);
  }
}

// The single call adds 50 and the second adds 100 on top, so the balance reaches the 150 that the
// caption announces.
TEST(GameControllerReward, TheTripleAfterTheSingleEndsAtThreeTimesTheBase) {
  MatchTestWorld world;
  ASSERT_EQ(world.Start(), "");
  world.Frames(1);
  world.controller().State = GameController::States::play;
  world.controller().Win();
  world.controller().SetExtraCoins(1);
  world.controller().SetExtraCoins(2);
  EXPECT_EQ(Caption(world), "+150");
  EXPECT_EQ(world.controller().Coins(), 150);
}

TEST(GameControllerCoins, EveryChangeSavesAndTheBalanceSaturates) {
  MatchTestWorld world;
  world.StoreRecord(Record(2147483600, 25, 30));
  ASSERT_EQ(world.Start(), "");
  world.Frames(1);
  GameController& c = world.controller();
  c.AddCoins(1);
  // The balance now stands 46 below the largest int, less than the smallest reward of 50, so the
  // reward that follows has to stop at the limit.
  EXPECT_EQ(Stored()["Coins"], 2147483601);
  c.State = GameController::States::play;
  c.Win();
  c.SetExtraCoins(2);  // 600 more would wrap
  EXPECT_EQ(c.Coins(), 2147483647);
  EXPECT_EQ(Stored()["Coins"], 2147483647);
  c.AddCoins(2147483647);
  EXPECT_EQ(c.Coins(), 2147483647);
  // The sum also stops at the lower end: -2147483652 becomes the smallest int. That is written as
  // a subtraction because 2147483648 does not fit an int.
  EXPECT_EQ(GameController::SaturatingSum(-2147483647, -5), -2147483647 - 1);
}

TEST(GameControllerResult, TheCountersStopAtTheLargestIntInsteadOfWrapping) {
  MatchTestWorld world;
  world.StoreRecord(Record(0, 2147483647, 2147483647));
  ASSERT_EQ(world.Start(), "");
  world.Frames(1);
  GameController& c = world.controller();
  c.State = GameController::States::play;
  c.Win();
  EXPECT_EQ(c.loadedData.gamesWin, 2147483647);
  EXPECT_EQ(c.loadedData.gamesPlayed, 2147483647);
  c.SetExtraCoins(1);
  EXPECT_EQ(Stored()["gamesWin"], 2147483647);
  // Back to play, so that Lose is taken as a fresh result. A call ignored as a repeat would leave
  // the same number, and the check would show nothing about wrapping.
  c.State = GameController::States::play;
  c.Lose();
  EXPECT_EQ(c.loadedData.gamesPlayed, 2147483647);
}

TEST(GameControllerResult, ARepeatedWinOrLossCountsOnce) {
  {
    MatchTestWorld world;
    world.StoreRecord(Record(0, 4, 6));
    ASSERT_EQ(world.Start(), "");
    world.Frames(1);
    GameController& c = world.controller();
    c.State = GameController::States::play;
    c.Win();
    // The first call has moved State to win, and the repeat must leave 4 + 1 wins and 6 + 1 games
    // as they are.
    c.Win();
    EXPECT_EQ(c.loadedData.gamesWin, 5);
    EXPECT_EQ(c.loadedData.gamesPlayed, 7);
    EXPECT_EQ(c.State, GameController::States::win);
    EXPECT_TRUE(world.Find("Bubble")->activeSelf());
  }
  // The loss gets a world of its own, built after the block above has destroyed the winning one.
  // Here emojiBubble is off, so the bubble has to stay hidden.
  MatchTestWorld world;
  world.StoreRecord(Record(0, 4, 6));
  MatchTestWorld::SceneOptions o;
  o.emojiBubble = false;
  ASSERT_EQ(world.Start(o), "");
  world.Frames(1);
  LogCapture log;
  GameController& d = world.controller();
  d.State = GameController::States::play;
  d.Lose();
  d.Lose();
  EXPECT_EQ(d.loadedData.gamesWin, 4);
  EXPECT_EQ(d.loadedData.gamesPlayed, 7);
  EXPECT_FALSE(world.Find("Canvas/UI/GameplayLayer")->activeSelf());
  EXPECT_FALSE(world.Find("Bubble")->activeSelf());
  EXPECT_TRUE(log.Contains("playerlose_" + world.levels().player->gameObject().name));
  EXPECT_EQ(Stored()["gamesPlayed"], 6);  // nothing saved by the loss itself
}

// Every way out of a match: what it stores, which interstitial it asks for, and the reload.
TEST(GameControllerExits, EachExitSavesWhatItShouldAndReloads) {
  // op is the name of the controller method to call, won picks the result before it, and
  // needPlaque is the flag handed to the UI manager.
  struct Case {
    const char* op;
    bool won;
    bool needPlaque;
    bool saves;
    std::string plaque;  // "" for none
    bool logsRestart;
  };
  // The two exits that do not save drop the result just played. NextLevel is listed twice because
  // needPlaque decides whether it asks for level_win; it saves either way.
  const std::vector<Case> cases = {
      {"Restart", false, false, false, "", true},
      {"RestartAfterWin", true, false, false, "", true},
      {"RestartWhilePlay", false, false, true, "restart_game", true},
      {"RestartAfterLose", false, false, true, "level_fail", true},
      {"NextLevel", true, true, true, "level_win", false},
      {"NextLevel", true, false, true, "", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.op) + (k.needPlaque ? " after a plain win" : ""));
    MatchTestWorld world;
    world.StoreRecord(Record(7, 3, 4));
    ASSERT_EQ(world.Start(), "");
    world.Frames(1);
    GameController* before = &world.controller();
    before->State = GameController::States::play;
    if (k.won)
      before->Win();
    else if (std::string(k.op) != "RestartWhilePlay")
      before->Lose();
    // Set after the result and just before the exit, so the case's value holds whatever Win did to
    // the flag.
    if (UIManager::instance) UIManager::instance->needPlaqueLevelWin = k.needPlaque;
    LogCapture log;
    ASSERT_TRUE(world.Find("Controller")->SendMessage(k.op));
    // A finished match adds one to the stored 4. RestartWhilePlay leaves without a result, so the
    // count it saves is still 4.
    const int played = 4 + (std::string(k.op) == "RestartWhilePlay" ? 0 : 1);
    if (k.saves) {
      EXPECT_EQ(Stored()["gamesPlayed"], played);
      EXPECT_EQ(Stored()["gamesWin"], k.won ? 4 : 3);
      EXPECT_TRUE(Stored()["enemyData"].is_null());
    } else {
      EXPECT_EQ(Stored()["gamesPlayed"], 4);  // the record of the start, untouched
    }
    // Going through the three names checks that the expected one was asked for and also that the
    // other two were not.
    for (const char* plaque : {"restart_game", "level_fail", "level_win"})
      EXPECT_EQ(log.Contains(std::string("OpenPlaque ") + plaque), k.plaque == plaque) << plaque;
    EXPECT_EQ(HasLine(log, "restart"), k.logsRestart);
    // The new match is looked at after these frames, while the stored values and log lines above
    // were checked right after the call.
    world.Frames(2);
    EXPECT_NE(&world.controller(), before);  // a new match
    EXPECT_EQ(world.controller().State, GameController::States::draw);
    // The new match reads the record back: 5 after a saved result, but 4 again where the exit
    // saved nothing.
    EXPECT_EQ(world.controller().loadedData.gamesPlayed, k.saves ? played : 4);
  }
}

TEST(GameControllerExits, ARewardedRetryKeepsThePairingForTheNextMatch) {
  MatchTestWorld world;
  world.StoreRecord(Record(30, 20, 25));  // past the scripted pairings, no boss
  ASSERT_EQ(world.Start(), "");
  world.Frames(1);
  // A copy, because the retry replaces the controller that holds the pairing and the values are
  // still needed for comparison afterwards.
  PairPlayerEnemy first = world.controller().currEnemy;
  std::string playerName = world.levels().player->gameObject().name;
  std::string enemyName = world.levels().enemy->gameObject().name;
  world.controller().State = GameController::States::play;
  world.controller().Lose();
  LogCapture log;
  world.controller().RewardedRestart();
  world.Frames(3);
  EXPECT_TRUE(log.Contains("@@@@@@@@@@@@@ RewardedRestart"));
  EXPECT_FALSE(log.Contains("RewardedRestart failed"));
  EXPECT_EQ(Stored()["gamesPlayed"], 25);  // declined (the headless default): nothing saved
  // Asking for the retry is not enough: until the reward is reported the lost match stays on the
  // stage.
  EXPECT_EQ(world.controller().State, GameController::States::gameover);

  // Reports the reward by message to the object of that name; this is what saves the pairing and
  // brings the next match.
  world.engine().hostMessages().Post("ShowADManager", "RewardCallBack");
  world.Frames(3);
  EXPECT_TRUE(log.Contains(std::string("saving oppenent: ") + std::to_string(first.enemyIndex) +
                           ", " + first.enemyName + ", " + std::to_string(first.flag)));
  Json kept = Stored()["enemyData"];
  EXPECT_EQ(kept["playerIndex"], first.playerIndex);
  EXPECT_EQ(kept["enemyIndex"], first.enemyIndex);
  EXPECT_EQ(kept["enemyName"], first.enemyName);
  EXPECT_EQ(kept["flag"], first.flag);
  // The loss is saved together with the pairing, 25 + 1 = 26.
  EXPECT_EQ(Stored()["gamesPlayed"], 26);

  // Taken from the controller of the new match, so these checks compare what was loaded again with
  // the copy made before the retry.
  const PairPlayerEnemy& again = world.controller().currEnemy;
  EXPECT_EQ(world.controller().State, GameController::States::draw);
  EXPECT_EQ(again.playerIndex, first.playerIndex);
  EXPECT_EQ(again.enemyIndex, first.enemyIndex);
  EXPECT_EQ(again.enemyName, first.enemyName);
  EXPECT_EQ(again.flag, first.flag);
  // Equal indices alone would not show that the same carts were built, so the names of the objects
  // on the stage are compared too.
  EXPECT_EQ(world.levels().player->gameObject().name, playerName);
  EXPECT_EQ(world.levels().enemy->gameObject().name, enemyName);

  // The first coin change of the retried match drops the kept pairing.
  world.controller().AddCoins(1);
  EXPECT_TRUE(Stored()["enemyData"].is_null());
}

}  // namespace
}  // namespace lancers::test
