/*
 * Checks how the match screens react to match events: which layers are shown, what the captions
 * read and how long each change takes. Every test builds a ScreensWorld, which loads one JSON
 * scene into a new engine, then calls UIManager handlers or raises the controller's event and
 * reads objects back by path. Time passes only through stepped frames of 1/60 s, so the frame
 * counts stand for seconds. UIManager and GameController are reached through static instance
 * pointers, so the world has to exist before either is used.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/RegisterTypes.h"
#include "match/GameController.h"
#include "match/GameData.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screens/UIManager.h"
#include "tests/platform/system/SystemTempDir.h"

namespace lancers::test {
namespace {

// The screens of a match with the flags and the controller, over a throw-away data folder.
const char* kScreens = R"({"name": "Screens", "objects": [
  {"name": "Flags", "components": [{"type": "ABTestManager", "bosses": true}]},
  {"name": "Controller", "components": [{"type": "GameController",
    "rankColors": ["#000000", "#100000", "#200000", "#300000", "#400000", "#500000", "#600000",
                   "#700000"]}]},
  {"name": "Canvas", "components": [{"type": "UIManager",
    "GameoverLayer": "Canvas/Over", "GameplayLayer": "Canvas/Play", "WelcomeLayer": "Canvas/Welcome",
    "WinLayer": "Canvas/Win", "DrawLayer": "Canvas/Draw", "SettingsLayer": "Canvas/Settings",
    "OfflineEarnLayer": "Canvas/Offline", "ExitLayer": "Canvas/Exit",
    "progressBar": "Canvas/Win/Bar", "draw_fightBtn": "Canvas/Draw/Fight",
    "draw_restartBtn": "Canvas/Draw/Restart", "draw_moneyCaption": "Canvas/Draw/Money",
    "upgradePanel": "Canvas/Draw/Upgrades", "draw_bossBanner": "Canvas/Draw/Boss",
    "draw_cannonPromo": "Canvas/Draw/Cannon", "win_progressBarSlider": "Canvas/Win/Slider",
    "win_rankUp": "Canvas/Win/RankUp", "win_rankText": "Canvas/Win/RankUp/Text",
    "win_moneyCaption": "Canvas/Win/Money", "play_restartBtn": "Canvas/Play/Restart",
    "play_rankText": "Canvas/Play/Rank", "play_enemyNick": "Canvas/Play/Nick",
    "play_enemyFlags": ["Canvas/Play/Flag"], "play_moneyCaption": "Canvas/Play/Money",
    "play_bossBanner": "Canvas/Play/Boss"}],
   "children": [
    {"name": "Over"}, {"name": "Welcome"}, {"name": "Settings"}, {"name": "Offline", "active": false},
    {"name": "Exit"},
    {"name": "Play", "children": [
      {"name": "Restart"}, {"name": "Rank", "components": [{"type": "Text"}]},
      {"name": "Nick", "components": [{"type": "Text"}]}, {"name": "Flag"},
      {"name": "Money", "components": [{"type": "Text"}]}, {"name": "Boss", "active": false},
      {"name": "PlayerNickWidget", "children": [{"name": "Rank", "children": [
        {"name": "0", "active": false}, {"name": "120", "active": false}]}]}]},
    {"name": "Win", "children": [
      {"name": "Bar", "children": [
        {"name": "FirstLevel", "components": [{"type": "Text"}]},
        {"name": "LastLevel", "components": [{"type": "Text"}]},
        {"name": "Ranks", "children": [
          {"name": "Left", "children": [{"name": "10", "active": false}]},
          {"name": "Right", "children": [{"name": "20", "active": false}]}]}]},
      {"name": "Slider", "components": [{"type": "Slider", "minValue": -1, "maxValue": 9}]},
      {"name": "RankUp", "children": [
        {"name": "Text", "components": [{"type": "Text"}]},
        {"name": "Icon", "children": [{"name": "10", "active": false}]}]},
      {"name": "Money", "components": [{"type": "Text", "text": "-"}]}]},
    {"name": "Draw", "children": [
      {"name": "Fight"}, {"name": "Restart"}, {"name": "Money", "components": [{"type": "Text"}]},
      {"name": "Upgrades"}, {"name": "Boss", "active": false}, {"name": "Cannon", "active": false}]}]}]})";

// The engine is declared after the folder, so it is destroyed first and its data folder outlives
// it.
struct ScreensWorld {
  lancers::testing::SystemTempDir dir;
  std::unique_ptr<Engine> engine;

  // Types are registered before the load, since the scene names its components by string. The
  // closing frame runs before a test looks at anything, so the frame counts in the tests start
  // after it.
  ScreensWorld() {
    EngineOptions o;
    o.assetDir = std::string(LANCERS_TEST_FIXTURES) + "/assets";
    o.dataDir = dir.path().string();
    o.seed = 1;
    engine = std::make_unique<Engine>(o);
    RegisterAllTypes(engine->registry());
    // The load hands back an optional error text. EXPECT is used because the ASSERT macros return
    // from the function, which a constructor does not allow.
    auto error = engine->scenes().LoadSceneFromJson(Json::parse(kScreens), "screens.json");
    EXPECT_FALSE(error) << *error;
    Frames(1);
  }
  // n frames are n/60 s of game time: 14 * 60 = 840 frames make 14 s.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(1.0f / 60);
  }
  // Paths start below the Canvas, so "Draw/Fight" is "Canvas/Draw/Fight". Inactive objects must be
  // found too, or Shown could not report a hidden one.
  GameObject& O(const std::string& path) {
    GameObject* o = engine->activeScene().FindByPath("Canvas/" + path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  // Reads the object's own flag, not its parents', so a child can count as shown while its layer
  // is hidden.
  bool Shown(const std::string& path) { return O(path).activeSelf(); }
  std::string Caption(const std::string& path) { return O(path).GetComponent<Text>()->text; }
  UIManager& ui() { return *UIManager::instance; }
  GameController& controller() { return *GameController::inst; }
};

// Offline is inactive in the scene and the hidden ones start active, so each of these states is
// the work of set-up and not of the JSON.
TEST(UIManager, SetUpShowsTheDrawingScreenAndMarksTheFirstEntry) {
  ScreensWorld w;
  for (const char* shown : {"Draw", "Offline"}) EXPECT_TRUE(w.Shown(shown)) << shown;
  for (const char* hidden :
       {"Exit", "Over", "Play", "Welcome", "Win", "Settings", "Draw/Fight", "Draw/Restart"})
    EXPECT_FALSE(w.Shown(hidden)) << hidden;
  // The manager reports the state from before this entry while the stored flag is already set. The
  // default passed to GetBool is false, so a true can only come from stored data.
  EXPECT_FALSE(w.ui().enterFlag());
  EXPECT_TRUE(GameData::GetBool("enterFlag", false));
}

// With w wins loaded: the boss banners before each tenth match, the cannon offer from 6 wins on
// every third.
TEST(UIManager, DataLoadedShowsBossBannersAndTheCannonOffer) {
  // The wins are those before the coming match. With 9 the next is the tenth and 9 is a multiple
  // of three, so both show; 19 and 29 are no multiples of three, so only the boss does; 3 is one
  // but lies below 6.
  const struct {
    int wins;
    bool boss, cannon;
  } cases[] = {{3, false, false}, {6, false, true},  {7, false, false}, {8, false, false},
               {9, true, true},   {12, false, true}, {19, true, false}, {29, true, false}};
  for (const auto& c : cases) {
    // A new world for each row, so a banner shown by one row cannot carry over to the next.
    ScreensWorld w;
    // The win count is set first, because the banners are decided when the event is raised.
    w.controller().loadedData.gamesWin = c.wins;
    w.controller().onDataLoaded.Raise();
    EXPECT_EQ(w.Shown("Draw/Boss"), c.boss) << c.wins;
    EXPECT_EQ(w.Shown("Play/Boss"), c.boss) << c.wins;
    EXPECT_EQ(w.Shown("Draw/Cannon"), c.cannon) << c.wins;
  }
}

TEST(UIManager, FightStartShowsTheHudAndTheRestartButtonAfterFifteenSeconds) {
  ScreensWorld w;
  // The fight button and the upgrade panel take turns: allowing the fight hides the upgrades, and
  // disallowing it brings them back.
  w.ui().AllowFight();
  EXPECT_TRUE(w.Shown("Draw/Fight"));
  EXPECT_TRUE(w.Shown("Draw/Restart"));
  EXPECT_FALSE(w.Shown("Draw/Upgrades"));
  w.ui().DisallowFight();
  EXPECT_FALSE(w.Shown("Draw/Fight"));
  EXPECT_TRUE(w.Shown("Draw/Upgrades"));

  // Starting the fight shows the welcome layer and the HUD together; the welcome layer goes later,
  // with OnStartGame.
  w.ui().OnStartFight();
  EXPECT_FALSE(w.Shown("Draw"));
  EXPECT_TRUE(w.Shown("Welcome"));
  EXPECT_TRUE(w.Shown("Play"));
  EXPECT_FALSE(w.Shown("Play/Restart"));
  w.Frames(14 * 60);
  EXPECT_FALSE(w.Shown("Play/Restart"));
  // 840 + 61 = 901 frames, one past the 900 that make 15 s, which leaves room for rounding in the
  // summed frame times.
  w.Frames(61);
  EXPECT_TRUE(w.Shown("Play/Restart"));

  w.ui().OnStartGame();
  EXPECT_FALSE(w.Shown("Welcome"));
}

TEST(UIManager, CaptionsFollowCoinsScoreRankAndOpponent) {
  ScreensWorld w;
  // A rank of 125 lights the icon named 120 and takes colour 3, while the caption keeps the exact
  // number. Both 280 and 309 take the last of the eight colours, index 7.
  w.ui().UpdatePlayerNickWidget(125);
  EXPECT_TRUE(w.Shown("Play/PlayerNickWidget/Rank/120"));
  EXPECT_EQ(w.Caption("Play/Rank"), "125");
  EXPECT_EQ(w.O("Play/Rank").GetComponent<Text>()->color, w.controller().rankColors[3]);
  EXPECT_EQ(w.ui().RankColor(309), w.controller().rankColors[7]);
  EXPECT_EQ(w.ui().RankColor(280), w.controller().rankColors[7]);

  // The scene lists a single enemy flag, which starts active. 3 picks no flag in that list, so it
  // ends up hidden.
  w.ui().SetEnemyWidget("Rival", 3);
  EXPECT_EQ(w.Caption("Play/Nick"), "Rival");
  EXPECT_FALSE(w.Shown("Play/Flag"));

  // A gain of 10 leaves the win caption; a gain of 11 counts up to the total over 4 s.
  int before = w.controller().Coins();
  w.ui().UpdateCoinsVisual(before + 10);
  EXPECT_EQ(w.Caption("Draw/Money"), std::to_string(before + 10));
  EXPECT_EQ(w.Caption("Play/Money"), std::to_string(before + 10));
  // Five seconds is longer than the 4 s count, so the untouched "-" shows that no count was
  // started.
  w.Frames(5 * 60);
  EXPECT_EQ(w.Caption("Win/Money"), "-");
  // This is a gain of 11 and not of 1: the call before it did not move the base that the gain is
  // measured from.
  w.ui().UpdateCoinsVisual(before + 11);
  w.Frames(2 * 60);
  EXPECT_NE(w.Caption("Win/Money"), std::to_string(before + 11));
  // 120 + 122 = 242 frames, two past the 4 s at which the count reaches the total.
  w.Frames(2 * 60 + 2);
  EXPECT_EQ(w.Caption("Win/Money"), std::to_string(before + 11));
}

// The tenth win: the bar runs from 10 to 20 and the rank-up badge comes 0.9 s after the screen.
TEST(UIManager, TheTenthWinShowsTheRankUp) {
  ScreensWorld w;
  w.controller().loadedData.gamesWin = 10;
  w.ui().OnWin();
  EXPECT_TRUE(w.ui().needPlaqueLevelWin);
  // 62 frames are just over 1 s: the win screen is up, but the badge is not. The 56 frames further
  // down make 118, about 1.97 s, which is past the badge's 0.9 s delay.
  w.Frames(62);
  EXPECT_TRUE(w.Shown("Win"));
  EXPECT_FALSE(w.Shown("Play"));
  // The slider still stands at the minimum the scene gives it, -1.
  EXPECT_EQ(w.O("Win/Slider").GetComponent<Slider>()->value(), -1);
  EXPECT_EQ(w.Caption("Win/Bar/FirstLevel"), "10");
  EXPECT_EQ(w.Caption("Win/Bar/LastLevel"), "20");
  EXPECT_TRUE(w.Shown("Win/Bar/Ranks/Left/10"));
  EXPECT_TRUE(w.Shown("Win/Bar/Ranks/Right/20"));
  // The badge's icon and text are filled in while the badge itself is still hidden, so it is
  // complete when it appears.
  EXPECT_TRUE(w.Shown("Win/RankUp/Icon/10"));
  EXPECT_EQ(w.Caption("Win/RankUp/Text"), "10");
  EXPECT_FALSE(w.Shown("Win/RankUp"));
  w.Frames(56);
  EXPECT_TRUE(w.Shown("Win/RankUp"));
}

TEST(UIManager, ALossShowsTheGameOverLayerAfterTwoSeconds) {
  ScreensWorld w;
  w.ui().OnLose();
  // 118 frames are two short of 2 s, and the 4 after them end two past it, so the delay is held to
  // a narrow window without hanging on one exact frame.
  w.Frames(118);
  EXPECT_FALSE(w.Shown("Over"));
  w.Frames(4);
  EXPECT_TRUE(w.Shown("Over"));
}

}  // namespace
}  // namespace lancers::test
