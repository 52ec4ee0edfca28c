/*
 * Drives the match screens in an engine loaded with a scene written as JSON, and checks what a
 * player would see: active objects, captions, colours and buttons. ScreensWorld builds that
 * engine; a test then calls the manager or raises a controller event, steps frames and reads the
 * object tree. Delays are tested by counting frames of a sixtieth of a second. The manager and the
 * controller are reached through static instances, so they belong to the world made last.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/RegisterTypes.h"
#include "match/AudioManager.h"
#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/system/LogCapture.h"
#include "platform/system/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screens/ExitPanel.h"
#include "screens/UIManager.h"
#include "services/ADManager.h"
#include "services/GameData.h"
#include "tests/support/TempDir.h"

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
    "play_enemyFlags": ["Canvas/Play/Flag0", "Canvas/Play/Flag1", "Canvas/Play/Flag2",
                        "Canvas/Play/Flag3", "Canvas/Play/Flag4"],
    "play_moneyCaption": "Canvas/Play/Money", "play_bossBanner": "Canvas/Play/Boss",
    "win_NextButton": "Canvas/Win/Next", "win_RvButtons": "Canvas/Win/Rv",
    "win_tripleCoinParticles": "Canvas/Win/Particles", "btnResetRV": "Canvas/Draw/Reroll",
    "over_rerollBtn": "Canvas/Over/Reroll", "over_restartBtn": "Canvas/Over/Restart",
    "settings_privacyPanel": "Canvas/Settings/Privacy", "btnSwitchSound": "Canvas/Settings/Sound"}],
   "children": [
    {"name": "Over", "children": [{"name": "Restart"}, {"name": "Reroll",
      "components": [{"type": "Button"}], "children": [{"name": "Caption",
        "components": [{"type": "Text", "text": "New foe"}]}]}]},
    {"name": "Welcome"}, {"name": "Offline", "active": false}, {"name": "Exit"},
    {"name": "Settings", "children": [{"name": "Privacy", "active": false},
      {"name": "Sound", "components": [{"type": "SwitchBtn"}],
       "children": [{"name": "bgOn"}, {"name": "markOff"}]}]},
    {"name": "Play", "children": [
      {"name": "Restart"}, {"name": "Rank", "components": [{"type": "Text"}]},
      {"name": "Nick", "components": [{"type": "Text"}]}, {"name": "Flag0"}, {"name": "Flag1"},
      {"name": "Flag2"}, {"name": "Flag3"}, {"name": "Flag4"},
      {"name": "Money", "components": [{"type": "Text"}]}, {"name": "Boss", "active": false},
      {"name": "PlayerNickWidget", "children": [{"name": "Rank", "children": [
        {"name": "0", "active": false}, {"name": "120", "active": false}]}]}]},
    {"name": "Win", "children": [
      {"name": "Bar", "children": [
        {"name": "FirstLevel", "components": [{"type": "Text"}]},
        {"name": "LastLevel", "components": [{"type": "Text"}]},
        {"name": "Ranks", "children": [
          {"name": "Left", "children": [{"name": "0", "active": false},
            {"name": "10", "active": false}, {"name": "300", "active": false},
            {"name": "310", "active": false}]},
          {"name": "Right", "children": [{"name": "10", "active": false},
            {"name": "20", "active": false}, {"name": "310", "active": false}]}]}]},
      {"name": "Slider", "components": [{"type": "Slider", "minValue": -1, "maxValue": 9}]},
      {"name": "RankUp", "children": [
        {"name": "Text", "components": [{"type": "Text"}]},
        {"name": "Icon", "children": [{"name": "10", "active": false}]}]},
      {"name": "Money", "components": [{"type": "Text", "text": "-"}]},
      {"name": "CoinsPanel", "children": [{"name": "CoinsCaption", "components": [{"type": "Text"}]}]},
      {"name": "Next"}, {"name": "Particles", "active": false},
      {"name": "Rv", "children": [{"name": "Triple", "components": [{"type": "Button"}],
        "children": [{"name": "Caption",
          "components": [{"type": "Text", "text": "Triple coins"}]}]}]}]},
    {"name": "Draw", "children": [
      {"name": "Fight"}, {"name": "Restart"}, {"name": "Money", "components": [{"type": "Text"}]},
      {"name": "Upgrades"}, {"name": "Boss", "active": false}, {"name": "Cannon", "active": false},
      {"name": "Reroll", "components": [{"type": "Button"}], "children": [{"name": "Caption",
        "components": [{"type": "Text", "text": "New foe"}]}]}]}]}]})";

struct ScreensWorld {
  // Declared before the engine, so it is destroyed after it and the data folder outlives
  // everything that may write there.
  lancers::testing::TempDir dir;
  std::unique_ptr<Engine> engine;

  ScreensWorld() {
    EngineOptions o;
    o.assetDir = std::string(LANCERS_TEST_FIXTURES) + "/assets";
    o.dataDir = dir.path().string();
    // A fixed seed makes random choices repeat from run to run.
    o.seed = 1;
    engine = std::make_unique<Engine>(o);
    RegisterAllTypes(engine->registry());
    // Starts the input's frame within each engine frame, so that a key event sent between two
    // frames is seen by the next one.
    engine->AddPhaseHook(FramePhase::Input, [this] { engine->input().BeginFrame(); });
    auto error = engine->scenes().LoadSceneFromJson(Json::parse(kScreens), "screens.json");
    // The message is built only when the check fails, so an empty error is never dereferenced.
    EXPECT_FALSE(error) << *error;
    // One frame lets the components set themselves up. Timings counted from set-up include it.
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(1.0f / 60);
  }
  // Paths are relative to Canvas, which is put in front here.
  GameObject& O(const std::string& path) {
    GameObject* o = engine->activeScene().FindByPath("Canvas/" + path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  // Reads the object's own flag and ignores its parents. Set-up hides Play, yet Play/Boss can
  // still count as shown, which lets tests look at children of a hidden layer.
  bool Shown(const std::string& path) { return O(path).activeSelf(); }
  std::string Caption(const std::string& path) { return O(path).GetComponent<Text>()->text; }
  UIManager& ui() { return *UIManager::instance; }
  GameController& controller() { return *GameController::inst; }
  // Every rewarded video of this run ends in its reward, or in none.
  void AdsAnswer(AdAnswer answer) {
    // Replaces the ad host, so it has to come before the call that asks for a video.
    ADManager::Instance().SetHost(MakeAdHost(answer, ADManager::Instance()));
  }
  // A waiting button shows both signs at once: it takes no presses and its caption is three dots.
  bool Waiting(const std::string& button) {
    return !O(button).GetComponent<Button>()->interactable && Caption(button + "/Caption") == "...";
  }
  // Takes one frame, which counts towards any timing. The key goes up after that frame, so the
  // release is seen with the next one.
  void PressBack() {
    engine->input().KeyEvent("Escape", true);
    Frames(1);
    engine->input().KeyEvent("Escape", false);
  }
};

TEST(UIManager, SetUpShowsTheDrawingScreenAndMarksTheFirstEntry) {
  ScreensWorld w;
  // The scene has Offline inactive and Exit, Over, Play, Welcome, Win and Settings active, so
  // these results come from the manager and not from the JSON.
  for (const char* shown : {"Draw", "Offline"}) EXPECT_TRUE(w.Shown(shown)) << shown;
  for (const char* hidden :
       {"Exit", "Over", "Play", "Welcome", "Win", "Settings", "Draw/Fight", "Draw/Restart"})
    EXPECT_FALSE(w.Shown(hidden)) << hidden;
  // The manager keeps what it read before marking the entry: it still says false here, while the
  // store already holds true for the next start.
  EXPECT_FALSE(w.ui().enterFlag());
  EXPECT_TRUE(GameData::GetBool("enterFlag", false));
}

// With w wins loaded: the boss banners before each tenth match, the cannon offer from 6 wins on
// every third.
TEST(UIManager, DataLoadedShowsBossBannersAndTheCannonOffer) {
  // 9 meets both rules: the next match is the tenth, and 9 is a multiple of three. 3 is a multiple
  // too but below 6, and 19 and 29 come before a tenth match without being multiples of three.
  const struct {
    int wins;
    bool boss, cannon;
  } cases[] = {{3, false, false}, {6, false, true},  {7, false, false}, {8, false, false},
               {9, true, true},   {12, false, true}, {19, true, false}, {29, true, false}};
  for (const auto& c : cases) {
    ScreensWorld w;
    // Written before the event is raised, because the listeners read the count when it arrives.
    w.controller().loadedData.gamesWin = c.wins;
    w.controller().onDataLoaded.Raise();
    EXPECT_EQ(w.Shown("Draw/Boss"), c.boss) << c.wins;
    EXPECT_EQ(w.Shown("Play/Boss"), c.boss) << c.wins;
    EXPECT_EQ(w.Shown("Draw/Cannon"), c.cannon) << c.wins;
  }
}

TEST(UIManager, FightStartShowsTheHudAndTheRestartButtonAfterFifteenSeconds) {
  ScreensWorld w;
  w.ui().AllowFight();
  EXPECT_TRUE(w.Shown("Draw/Fight"));
  EXPECT_TRUE(w.Shown("Draw/Restart"));
  EXPECT_FALSE(w.Shown("Draw/Upgrades"));
  w.ui().DisallowFight();
  EXPECT_FALSE(w.Shown("Draw/Fight"));
  // No upgrades before the first win: their prices would be nothing.
  EXPECT_FALSE(w.Shown("Draw/Upgrades"));
  w.controller().loadedData.gamesWin = 1;
  // Called again because changing the count alone does not bring the panel back; it is decided in
  // this call.
  w.ui().DisallowFight();
  EXPECT_TRUE(w.Shown("Draw/Upgrades"));

  w.ui().OnStartFight();
  EXPECT_FALSE(w.Shown("Draw"));
  EXPECT_TRUE(w.Shown("Welcome"));
  EXPECT_TRUE(w.Shown("Play"));
  EXPECT_FALSE(w.Shown("Play/Restart"));
  w.Frames(14 * 60);
  EXPECT_FALSE(w.Shown("Play/Restart"));
  // 840 and 61 frames make 901, one past the 900 of fifteen seconds, which leaves room for
  // rounding in the summed frame times.
  w.Frames(61);
  EXPECT_TRUE(w.Shown("Play/Restart"));

  w.ui().OnStartGame();
  EXPECT_FALSE(w.Shown("Welcome"));
}

TEST(UIManager, CaptionsFollowCoinsScoreRankAndOpponent) {
  ScreensWorld w;
  w.ui().UpdatePlayerNickWidget(125);
  // 125 is rounded down to its ten, 120, to pick the icon.
  EXPECT_TRUE(w.Shown("Play/PlayerNickWidget/Rank/120"));
  EXPECT_EQ(w.Caption("Play/Rank"), "125");
  EXPECT_EQ(w.O("Play/Rank").GetComponent<Text>()->color, w.controller().rankColors[3]);
  // The scene lists eight colours, so index 7 is the last; 280 and 309 both get it.
  EXPECT_EQ(w.ui().RankColor(309), w.controller().rankColors[7]);
  EXPECT_EQ(w.ui().RankColor(280), w.controller().rankColors[7]);

  w.ui().SetEnemyWidget("Rival", 3);
  EXPECT_EQ(w.Caption("Play/Nick"), "Rival");
  EXPECT_FALSE(w.Shown("Play/Flag0"));

  // A gain of 10 leaves the win caption; a gain of 11 counts up to the total over 4 s.
  int before = w.controller().Coins();
  // The argument is the new total, not the gain. The gain is measured against the controller's
  // Coins(), which this call leaves alone: that is why before + 11 below is a gain of 11, although
  // the captions already show before + 10.
  w.ui().UpdateCoinsVisual(before + 10);
  EXPECT_EQ(w.Caption("Draw/Money"), std::to_string(before + 10));
  EXPECT_EQ(w.Caption("Play/Money"), std::to_string(before + 10));
  // Longer than the 4 s count, so a count started by mistake would have reached the caption by
  // now.
  w.Frames(5 * 60);
  EXPECT_EQ(w.Caption("Win/Money"), "-");
  w.ui().UpdateCoinsVisual(before + 11);
  w.Frames(2 * 60);
  // Half way through the count the caption must not show the total yet. The 122 frames that follow
  // bring it to 4.03 s.
  EXPECT_NE(w.Caption("Win/Money"), std::to_string(before + 11));
  w.Frames(2 * 60 + 2);
  EXPECT_EQ(w.Caption("Win/Money"), std::to_string(before + 11));
}

// The win screen by win count: the bar's fill and its two ends, the icons at the ends, and the
// rank-up badge only on a new rank floor, 0.9 s after the screen.
TEST(UIManager, TheWinScreenShowsTheRankBarAndTheBadgeOnANewFloor) {
  // The slider value is the last digit of the wins less one: 305 gives 4 and 9 gives 8, while 10
  // gives -1, the slider's minValue, so the bar is empty on a new floor. The labels are the ten
  // below and the next one, so 305 lies between 300 and 310.
  const struct {
    int wins;
    float slider;
    bool badge;
    const char *first, *last;
    // Indexes into the controller's rankColors.
    int firstColour, lastColour;
    // Names of the icon objects at both ends. At 315 wins the right label says 320, but the icon
    // stays at 310, the highest one in the scene.
    const char *left, *right;
  } cases[] = {
      {9, 8, false, "0", "10", 0, 0, "0", "10"},
      {10, -1, true, "10", "20", 0, 0, "10", "20"},
      {305, 4, false, "300", "310", 7, 7, "300", "310"},
      {315, 4, false, "310", "320", 7, 7, "310", "310"},
  };
  for (const auto& c : cases) {
    ScreensWorld w;
    w.controller().loadedData.gamesWin = c.wins;
    w.ui().OnWin();
    EXPECT_TRUE(w.ui().needPlaqueLevelWin);
    // The screen is due one second after the win: hidden at 59 frames, shown by 62.
    w.Frames(59);
    EXPECT_FALSE(w.Shown("Win")) << c.wins;
    w.Frames(3);
    EXPECT_TRUE(w.Shown("Win")) << c.wins;
    EXPECT_FALSE(w.Shown("Play")) << c.wins;
    EXPECT_EQ(w.O("Win/Slider").GetComponent<Slider>()->value(), c.slider) << c.wins;
    EXPECT_EQ(w.Caption("Win/Bar/FirstLevel"), c.first) << c.wins;
    EXPECT_EQ(w.Caption("Win/Bar/LastLevel"), c.last) << c.wins;
    const auto& colours = w.controller().rankColors;
    EXPECT_EQ(w.O("Win/Bar/FirstLevel").GetComponent<Text>()->color, colours[c.firstColour]);
    EXPECT_EQ(w.O("Win/Bar/LastLevel").GetComponent<Text>()->color, colours[c.lastColour]);
    EXPECT_TRUE(w.Shown(std::string("Win/Bar/Ranks/Left/") + c.left)) << c.wins;
    EXPECT_TRUE(w.Shown(std::string("Win/Bar/Ranks/Right/") + c.right)) << c.wins;
    EXPECT_FALSE(w.Shown("Win/RankUp")) << c.wins;
    // The badge's icon and text are filled in together with the screen, while their parent RankUp
    // is still hidden. They can be checked here because Shown looks at the icon's own flag.
    EXPECT_EQ(w.Shown("Win/RankUp/Icon/10"), c.badge) << c.wins;
    EXPECT_EQ(w.Caption("Win/RankUp/Text"), c.badge ? "10" : "") << c.wins;
    // 56 frames are 0.93 s, just past the 0.9 s delay.
    w.Frames(56);
    EXPECT_EQ(w.Shown("Win/RankUp"), c.badge) << c.wins;
  }
}

TEST(UIManager, ALossShowsTheGameOverLayerAfterTwoSeconds) {
  ScreensWorld w;
  w.ui().OnLose();
  // 118 frames are 1.97 s and the 4 after them make 2.03 s, one check on each side of the delay.
  w.Frames(118);
  EXPECT_FALSE(w.Shown("Over"));
  w.Frames(4);
  EXPECT_TRUE(w.Shown("Over"));
  // No video is needed to go on.
  EXPECT_TRUE(w.Shown("Over/Restart"));
}

// A watched triple-coin video after the first win: the reward caption shows three rewards, the
// balance holds them, the offer goes and the next button follows 1.5 s after the reward.
TEST(UIManager, AWatchedTripleCoinVideoPaysTwiceMoreAndBringsTheNextButton) {
  ScreensWorld w;
  w.AdsAnswer(AdAnswer::Reward);
  w.controller().loadedData.gamesWin = 1;
  // Has to exist before the video is asked for, or the line checked further down would not be
  // caught.
  LogCapture log;
  w.ui().OnWin();
  w.Frames(62);
  EXPECT_EQ(w.Caption("Win/CoinsPanel/CoinsCaption"), "+50");
  EXPECT_FALSE(w.Shown("Win/Next"));
  int before = w.controller().Coins();
  w.ui().TripleCoinRV();
  // Checked before any frame runs: the button must be blocked within the call itself, so that a
  // second press cannot ask for another video.
  EXPECT_TRUE(w.Waiting("Win/Rv/Triple"));
  w.Frames(2);  // the reward arrives between frames
  EXPECT_EQ(w.Caption("Win/CoinsPanel/CoinsCaption"), "+150");
  // The balance was read after the win, so only the two extra rewards of 50 show up in it, while
  // the caption counts all three.
  EXPECT_EQ(w.controller().Coins(), before + 100);
  EXPECT_FALSE(w.ui().needPlaqueLevelWin);
  EXPECT_TRUE(w.Shown("Win/Particles"));
  EXPECT_FALSE(w.Shown("Win/Rv"));
  EXPECT_FALSE(w.ui().waitingForVideo());
  EXPECT_TRUE(log.Contains("ad host: ShowVideo level_win_mfzs"));
  // These make 90 frames since the press, but the reward came a little after it, so 1.5 s are not
  // over yet. Three more frames pass the mark.
  w.Frames(88);
  EXPECT_FALSE(w.Shown("Win/Next"));
  w.Frames(3);
  EXPECT_TRUE(w.Shown("Win/Next"));
}

// A declined video pays nothing; its button waits, then takes presses again, and the win
// screen's next button comes 2 s after the screen all the same.
TEST(UIManager, ADeclinedTripleCoinVideoStillLeadsOn) {
  ScreensWorld w;
  w.AdsAnswer(AdAnswer::Decline);
  w.controller().loadedData.gamesWin = 1;
  w.ui().OnWin();
  w.Frames(62);
  int before = w.controller().Coins();
  w.ui().TripleCoinRV();
  // 85 frames are 1.42 s and the button still waits; at 91 frames, 1.52 s, it is back with its old
  // caption.
  w.Frames(85);
  EXPECT_TRUE(w.Waiting("Win/Rv/Triple"));
  w.Frames(6);
  EXPECT_FALSE(w.Waiting("Win/Rv/Triple"));
  EXPECT_EQ(w.Caption("Win/Rv/Triple/Caption"), "Triple coins");
  EXPECT_FALSE(w.Shown("Win/Next"));
  // The screen came about 60 frames after the win. So far 153 frames have run, 1.55 s of the
  // screen; with these 30 it is 2.05 s and the button is due.
  w.Frames(30);
  EXPECT_TRUE(w.Shown("Win/Next"));
  EXPECT_EQ(w.controller().Coins(), before);
  EXPECT_TRUE(w.ui().needPlaqueLevelWin);
  EXPECT_TRUE(w.Shown("Win/Rv"));
}

// The re-roll button on the drawing and game-over screens waits for its video; a declined one
// leaves the match as it is.
TEST(UIManager, ADeclinedRerollVideoLeavesTheMatch) {
  ScreensWorld w;
  w.AdsAnswer(AdAnswer::Decline);
  // Set-up hides this layer, so it is shown by hand to have both re-roll buttons on screen.
  w.O("Over").SetActive(true);
  GameController* controller = &w.controller();
  w.ui().ResetRV();
  EXPECT_TRUE(w.Waiting("Draw/Reroll"));
  EXPECT_TRUE(w.Waiting("Over/Reroll"));
  w.Frames(120);
  EXPECT_FALSE(w.Waiting("Draw/Reroll"));
  EXPECT_FALSE(w.Waiting("Over/Reroll"));
  // The same address means that no new controller has taken the place of the old one.
  EXPECT_EQ(GameController::inst.get(), controller);
}

// Back presses open the exit dialog 1 s apart at the least, counted from set-up.
TEST(UIManager, TheBackKeyOpensTheExitDialogAtMostOncePerSecond) {
  ScreensWorld w;
  LogCapture log;
  const struct {
    int framesBefore;
    bool opens;
  } presses[] = {{30, false}, {90, true}, {29, false}, {30, true}};
  for (const auto& p : presses) {
    w.Frames(p.framesBefore);
    // Closed by hand, so that Shown speaks only for the press that follows.
    w.O("Exit").SetActive(false);
    log.Clear();
    w.PressBack();
    EXPECT_EQ(w.Shown("Exit"), p.opens) << p.framesBefore;
    EXPECT_EQ(log.Contains("ad hook: OpenPlaque exit_game"), p.opens) << p.framesBefore;
  }
}

// The opponent's flag alone, none for a boss.
TEST(UIManager, TheOpponentWidgetShowsTheOpponentsFlagOnly) {
  ScreensWorld w;
  // One world goes through all the values, so each call also has to turn off the flag of the one
  // before. -1 matches no index and leaves all five hidden.
  for (int flag : {0, 2, 4, -1}) {
    w.ui().SetEnemyWidget("Rival", flag);
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(w.Shown("Play/Flag" + std::to_string(i)), i == flag) << flag << " " << i;
  }
}

// The switch shows the stored sound setting; two presses bring back both the store and the
// screen.
TEST(UIManager, TheSoundSwitchShowsAndTogglesTheStoredSetting) {
  for (bool stored : {true, false}) {
    ScreensWorld w;
    // Stored before the settings are shown, since that is when the switch takes over the value.
    AudioManager::SetSoundEnable(stored);
    w.ui().ShowSettings();
    SwitchBtn& sw = *w.O("Settings/Sound").GetComponent<SwitchBtn>();
    EXPECT_EQ(sw.isOn(), stored);
    EXPECT_EQ(w.Shown("Settings/Sound/bgOn"), stored);
    w.ui().SetSoundSwitch();
    EXPECT_EQ(sw.isOn(), !stored);
    EXPECT_EQ(AudioManager::soundEnable(), !stored);
    w.ui().SetSoundSwitch();
    EXPECT_EQ(sw.isOn(), stored);
    // markOff is the opposite of bgOn: it shows while the sound is off.
    EXPECT_EQ(w.Shown("Settings/Sound/markOff"), !stored);
    EXPECT_EQ(AudioManager::soundEnable(), stored);
  }
}

TEST(UIManager, PrivacyOpensAndClosesItsPanel) {
  ScreensWorld w;
  EXPECT_FALSE(w.Shown("Settings/Privacy"));
  w.ui().OpenPrivacy();
  EXPECT_TRUE(w.Shown("Settings/Privacy"));
  w.ui().ClosePrivacy();
  EXPECT_FALSE(w.Shown("Settings/Privacy"));
}

// Quitting from the exit dialog writes the record first; staying closes the dialog.
TEST(ExitPanel, QuitSavesAndEndsTheRunStayCloses) {
  ScreensWorld w;
  // The scene's Exit object carries no ExitPanel, so the test adds one to it.
  ExitPanel& panel = *w.O("Exit").AddComponent<ExitPanel>();
  panel.CancleClick();
  EXPECT_FALSE(w.Shown("Exit"));
  EXPECT_FALSE(w.engine->quitRequested());
  // Changed in memory only. Finding it in the store after SureClick shows that the record was
  // written by that call, as no frame runs in between.
  w.controller().loadedData.gamesWin = 4;
  panel.SureClick();
  EXPECT_TRUE(w.engine->quitRequested());
  EXPECT_NE(Prefs::GetString("MySettings", "").find("\"gamesWin\":4"), std::string::npos)
      << Prefs::GetString("MySettings", "");
}

}  // namespace
}  // namespace lancers::test
