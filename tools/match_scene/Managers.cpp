// The match's managers (controller, level setup, screens, sound, upgrades, ads, flags) with the
// templates they name: carts, bosses, the scripted first pairings, the coin.
#include <string>

#include "MatchScene.h"
#include "Widgets.h"

namespace match_scene {

namespace {

// A reference field that holds a template's root, ready to copy.
Json TemplateRef(const std::string& path) {
  // The double braces give an object with the single key "template", not an array. Unlike Instance
  // in MatchScene.h it carries no "name", so it suits a field that points at a template rather
  // than an object placed in the scene.
  return {{"template", path}};
}

// The first matches: each blueprint in turn against the starter opponents (tools/gen_carts.cpp),
// which a plain first drawing can beat.
Json ScriptedPairs() {
  Json pairs = Json::array();
  // The player side wraps round with i % 3 while the enemy and flag run straight through: i = 3
  // pairs PlayerCart_0 with StarterCart_3 and flag 3, and i = 4 pairs PlayerCart_1 with
  // StarterCart_4 and flag 4. The 3 has to agree with the number of PlayerCart templates, and a
  // longer loop needs a StarterCart template for each new index.
  for (int i = 0; i < 5; ++i)
    pairs.push_back({{"player", TemplateRef("Prefabs/Players/PlayerCart_" + std::to_string(i % 3))},
                     {"enemy", TemplateRef("Prefabs/Starters/StarterCart_" + std::to_string(i))},
                     {"flag", i}});
  return pairs;
}

}  // namespace

// Appends one object per manager to the caller's array, leaving what is already there in place,
// and ends with the two drawing templates. Each manager is built in a local, given its component
// and only then moved into the array, so anything added to the local after its push would not
// reach the scene. The fields refer to other objects by plain name or slash-separated path, so
// renaming an object elsewhere means changing the string here too; the compiler cannot notice a
// mismatch.
void Managers(Json& objects) {
  Json gc = Object("GameController");
  Json rankColours = Json::array();
  // Eight samples, 40 apart, cover buckets 0 to 280, which is every fourth badge of the 0 to 310
  // that RankIcons builds. RankColour turns them into hues from 0.08 up to about 0.90 (0.08 + 280
  // / 340), so the hue stays below 1 and does not wrap back to the first colour.
  for (int i = 0; i < 8; ++i) rankColours.push_back(Colour(RankColour(i * 40)));
  AddComponent(gc, Component("GameController", {{"rankColors", rankColours},
                                                {"tutorialObject", "DrawTutorial"},
                                                {"emojiBubble", "EmojiBubble"},
                                                {"drawingCamera", "DrawingCamera"}}));
  objects.push_back(std::move(gc));

  Json pairs = ScriptedPairs();
  Json lm = Object("LevelManager");
  // Three kinds of reference are mixed here: bare names and parent/child paths for objects, a file
  // path for the material, and TemplateRef objects for what is copied from a template. The
  // blueprints are the same three PlayerCart templates that ScriptedPairs cycles through, so
  // adding or removing one means changing its i % 3 as well.
  AddComponent(
      lm, Component("LevelManager",
                    {{"editorDecor", "EditorDecor"},
                     {"enemyThumb", "EnemyThumb"},
                     {"arenas", Json::array({"Arenas/Meadow", "Arenas/Desert", "Arenas/Snow"})},
                     {"bossArenas", Json::array({"BossArenas/Volcano", "BossArenas/Castle"})},
                     {"blueprints", Json::array({TemplateRef("Prefabs/Players/PlayerCart_0"),
                                                 TemplateRef("Prefabs/Players/PlayerCart_1"),
                                                 TemplateRef("Prefabs/Players/PlayerCart_2")})},
                     {"bosses", Json::array({TemplateRef("Prefabs/Bosses/BossCart_0"),
                                             TemplateRef("Prefabs/Bosses/BossCart_1"),
                                             TemplateRef("Prefabs/Bosses/BossCart_2")})},
                     {"predefinedPairs", pairs},
                     {"enemyMaterial", "materials/Enemy.json"},
                     {"coin", TemplateRef("Prefabs/Coin")},
                     {"RVCannon", "RVCannon"}}));
  objects.push_back(std::move(lm));

  Json ui = Object("UIManager");
  // Each prefix ends in a slash so that a child's name can be appended directly. The layers
  // themselves are written out in full below, because their paths must not end in one.
  const std::string draw = "Canvas/DrawLayer/", play = "Canvas/GameplayLayer/",
                    win = "Canvas/WinLayer/", over = "Canvas/GameoverLayer/";
  // Every value is a path into the canvas, which is built separately, so both sides have to change
  // together. The MoneyCaption paths go one level deeper, to the Caption label that CoinCaption
  // creates inside its pill. RerollButton is named twice, once as btnResetRV and once as the only
  // entry of draw_RVButtons, which stays an array even with one element. The enemy flags are
  // listed in order from 0 to 4, the same range as the flag values in ScriptedPairs.
  AddComponent(
      ui,
      Component("UIManager",
                {{"btnRVCannon", draw + "CannonPromo/BtnRVCannon"},
                 {"btnResetRV", draw + "RerollButton"},
                 {"GameoverLayer", "Canvas/GameoverLayer"},
                 {"GameplayLayer", "Canvas/GameplayLayer"},
                 {"WelcomeLayer", "Canvas/WelcomeLayer"},
                 {"WinLayer", "Canvas/WinLayer"},
                 {"DrawLayer", "Canvas/DrawLayer"},
                 {"SettingsLayer", "Canvas/SettingsLayer"},
                 {"OfflineEarnLayer", "Canvas/OfflineEarnLayer"},
                 {"ExitLayer", "Canvas/ExitLayer"},
                 {"scoreText", play + "ScoreText"},
                 {"progressBar", win + "ProgressBar"},
                 {"draw_fightBtn", draw + "FightButton"},
                 {"draw_restartBtn", draw + "ClearButton"},
                 {"draw_RVButtons", Json::array({draw + "RerollButton"})},
                 {"draw_moneyCaption", draw + "MoneyCaption/Caption"},
                 {"upgradePanel", draw + "UpgradePanel"},
                 {"draw_bossBanner", draw + "BossBanner"},
                 {"draw_cannonPromo", draw + "CannonPromo"},
                 {"win_tripleCoinParticles", win + "TripleCoinParticles"},
                 {"win_NextButton", win + "NextButton"},
                 {"win_RvButtons", win + "RvButtons"},
                 {"win_progressBarSlider", win + "ProgressBar/Slider"},
                 {"win_rankUp", win + "RankUp"},
                 {"win_rankText", win + "RankUp/RankText"},
                 {"win_moneyCaption", win + "MoneyCaption/Caption"},
                 {"settings_GDPRBtn", "Canvas/SettingsLayer/Panel/GDPRButton"},
                 {"play_restartBtn", play + "RestartButton"},
                 {"play_rankText", play + "PlayerNickWidget/RankText"},
                 {"play_enemyNick", play + "EnemyWidget/EnemyNick"},
                 {"play_enemyFlags",
                  Json::array({play + "EnemyWidget/Flags/Flag0", play + "EnemyWidget/Flags/Flag1",
                               play + "EnemyWidget/Flags/Flag2", play + "EnemyWidget/Flags/Flag3",
                               play + "EnemyWidget/Flags/Flag4"})},
                 {"play_moneyCaption", play + "MoneyCaption/Caption"},
                 {"play_bossBanner", play + "BossBanner"},
                 {"over_rewardedRestartBtn", over + "RewardedRestartButton"},
                 {"over_restartBtn", over + "RestartButton"},
                 {"over_centeredRestartBtn", over + "CenteredRestartButton"},
                 {"over_centeredRewardedRestartBtn", over + "CenteredRewardedRestartButton"},
                 {"btnSwitchSound", "Canvas/SettingsLayer/Panel/SoundSwitch"},
                 {"over_rerollBtn", over + "RerollButton"},
                 {"settings_privacyPanel", "Canvas/PrivacyLayer"}}));
  objects.push_back(std::move(ui));

  Json ab = Object("ABTestManager");
  // These are literal switches, not references. They do not affect what is generated here: the
  // boss templates, the coin and the emoji bubble's name are written to the other managers
  // whatever the values say.
  AddComponent(ab, Component("ABTestManager", {{"rewardedVideos", true},
                                               {"visualUpgrades", false},
                                               {"emojiBubble", true},
                                               {"coins", false},
                                               {"oldMoney", false},
                                               {"bosses", true},
                                               {"dynamicResolutionCamera", false},
                                               {"incremental", true},
                                               {"highSpeed", false}}));
  objects.push_back(std::move(ab));

  Json timer = Object("TimeGame");
  AddComponent(timer, Component("TimeGame", {{"TargetTime", 90}}));
  objects.push_back(std::move(timer));

  Json um = Object("UpgradeManager");
  // This is the path UIManager receives as upgradePanel, with a slash added; if the panel moves,
  // both must follow.
  const std::string panel = "Canvas/DrawLayer/UpgradePanel/";
  AddComponent(um, Component("UpgradeManager", {{"btnInk", panel + "BtnInk"},
                                                {"btnSpeed", panel + "BtnSpeed"},
                                                {"btnHealth", panel + "BtnHealth"},
                                                {"btnOffline", panel + "BtnOffline"},
                                                {"upgradePS", "UpgradeFX"},
                                                // Opponents grow slowly enough that a plain
                                                // drawing still wins half its matches at 30 wins.
                                                {"hpMultiplicator", 15}}));
  objects.push_back(std::move(um));

  Json audio = Object("AudioManager");
  Json sounds = Json::array();
  // The music is the one entry that asks to loop, and it writes both variances as 0 rather than
  // leaving them out as the short entries below do.
  sounds.push_back({{"name", "bgm"},
                    {"clip", "sounds/bgm.wav"},
                    {"volume", 0.35},
                    {"volumeVariance", 0},
                    {"pitchVariance", 0},
                    {"loop", true}});
  // The name doubles as the file name, so "coin" becomes "sounds/coin.wav" and a new effect needs
  // a file to match. Volume, variances and looping are left out, which leaves them to the defaults
  // of whatever reads the entry. The std::string wrapper is needed because two character pointers
  // cannot be joined with +.
  for (const char* name :
       {"click", "hit_light", "hit_heavy", "spear", "coin", "win", "lose", "cannon", "upgrade"})
    sounds.push_back({{"name", name}, {"clip", std::string("sounds/") + name + ".wav"}});
  // Quiet and steady: it plays under the whole stroke.
  sounds.push_back({{"name", "ink"},
                    {"clip", "sounds/ink.wav"},
                    {"volume", 0.4},
                    {"volumeVariance", 0.2},
                    {"pitchVariance", 0.2}});
  // The list has to be complete by now: the component holds its own value, so a sound pushed to
  // the local array later would be missing from the scene.
  AddComponent(audio, Component("AudioManager", {{"sounds", sounds}}));
  objects.push_back(std::move(audio));

  Json drawing = Object("Draw");
  // The line and cursor fields hold the scene names given to the two instances pushed at the end
  // of this function, while inkPot is a path into the canvas.
  AddComponent(drawing, Component("Draw", {{"line", "DrawLine"},
                                           {"cursor", "Cursor"},
                                           {"inkPot", "Canvas/DrawLayer/InkPot"},
                                           {"inkStart", 20},
                                           {"inkStep", 2}}));
  objects.push_back(std::move(drawing));

  // The stroke's look and the pen marker are templates of their own, shared with the tests.
  objects.push_back(Instance("Prefabs/Drawing/InkLine", "DrawLine"));
  // The second argument is the name that Draw looks for, not the template's own. Here the two
  // happen to agree, but the stroke's template is InkLine and its instance is DrawLine.
  objects.push_back(Instance("Prefabs/Drawing/Cursor", "Cursor"));
}

}  // namespace match_scene
