/*
 * Gives a test a real engine on assets it writes itself, so that a match can be started, run frame
 * by frame and started again on the record it saved. The constructor fills the asset folder,
 * MatchScene builds the scene text, and Start writes that text, makes the engine and loads the
 * scene. StoreRecord and Store prepare the data folder and stop any running engine, so they belong
 * before Start. The accessors reach into the running engine and can be used only between Start and
 * Stop.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/RegisterTypes.h"
#include "match/GameController.h"
#include "match/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/system/Prefs.h"
#include "services/GameData.h"
#include "tests/support/TempDir.h"

namespace lancers::test {

// Stands outside MatchTestWorld because Start has `= {}` as a default argument, and the member
// defaults of a nested struct are not available until the enclosing class is complete.
struct MatchSceneOptions {
  bool bosses = true;
  bool oldMoney = false;
  bool emojiBubble = true;
  // At most 5, since the constructor writes that many boss templates; scriptedPairs can go up to
  // 12 for the same reason.
  int bossCount = 5;
  int scriptedPairs = 5;
};

// A headless engine over a throw-away asset folder and data folder: small cart templates (every
// opponent number, three blueprints, bosses with their arena), a names file and a match scene
// that the test writes. Frames of 1/60 s, seed fixed.
class MatchTestWorld {
 public:
  static constexpr int kBlueprints = 3;
  using SceneOptions = MatchSceneOptions;

  MatchTestWorld() {
    assets_ = dirs_.path() / "assets";
    data_ = dirs_.path() / "data";
    // The folders come first, because WriteFile opens files but creates no directories.
    std::filesystem::create_directories(assets_ / "scenes");
    std::filesystem::create_directories(assets_ / "Resources/Prefabs/Enemies");
    std::filesystem::create_directories(assets_ / "Resources/Test");
    std::filesystem::create_directories(data_);
    for (int n = 0; n < LevelManager::kOpponentTemplates; ++n)
      WriteCart("Prefabs/Enemies/EnemyCart_" + std::to_string(n), "EnemyCart_" + std::to_string(n));
    for (int b = 0; b < kBlueprints; ++b)
      WriteCart("Test/Blueprint_" + std::to_string(b), "Blueprint_" + std::to_string(b));
    // b % 2 spreads the bosses over the scene's two boss arenas: 0, 2 and 4 get arena 0, 1 and 3
    // get arena 1.
    for (int b = 0; b < 5; ++b)
      WriteCart("Test/Boss_" + std::to_string(b), "Boss_" + std::to_string(b),
                R"(, {"type": "Boss", "arenaID": )" + std::to_string(b % 2) + "}");
    for (int s = 0; s < 12; ++s) {
      WriteCart("Test/ScriptedPlayer_" + std::to_string(s), "ScriptedPlayer_" + std::to_string(s));
      WriteCart("Test/ScriptedEnemy_" + std::to_string(s), "ScriptedEnemy_" + std::to_string(s));
    }
    SetNames(DefaultNames(5));
  }

  // 40 ordinary names, then one per boss.
  static std::string DefaultNames(int bosses) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "Name" + std::to_string(i) + "\n";
    // No newline after the last boss, so no empty name follows it: 5 bosses give exactly 45 lines.
    for (int b = 0; b < bosses; ++b)
      text += "Boss" + std::to_string(b) + (b + 1 < bosses ? "\n" : "");
    return text;
  }
  void SetNames(const std::string& text) { WriteFile("Resources/names.txt", text); }

  // The match scene: flags, screens, controller, level setup with two arenas and two boss arenas.
  static std::string MatchScene(const SceneOptions& o) {
    Json bosses = Json::array();
    for (int b = 0; b < o.bossCount; ++b)
      bosses.push_back({{"template", "Test/Boss_" + std::to_string(b)}});
    Json blueprints = Json::array();
    for (int b = 0; b < kBlueprints; ++b)
      blueprints.push_back({{"template", "Test/Blueprint_" + std::to_string(b)}});
    // Pair s carries flag 10 + s, so pair 2 has flag 12 and the flag tells which pair was used.
    Json pairs = Json::array();
    for (int s = 0; s < o.scriptedPairs; ++s)
      pairs.push_back({{"player", {{"template", "Test/ScriptedPlayer_" + std::to_string(s)}}},
                       {"enemy", {{"template", "Test/ScriptedEnemy_" + std::to_string(s)}}},
                       {"flag", 10 + s}});
    // Components refer to other objects by path, so renaming or moving one, such as
    // Canvas/UI/WinLayer, means changing those paths too. Both kinds of arena start inactive, so
    // one found active was switched on during the run.
    Json scene = {
        {"name", "MatchTest"},
        {"objects",
         Json::array({
             {{"name", "Flags"},
              {"components", Json::array({{{"type", "ABTestManager"},
                                           {"bosses", o.bosses},
                                           {"oldMoney", o.oldMoney},
                                           {"emojiBubble", o.emojiBubble}}})}},
             {{"name", "Canvas"},
              {"components", Json::array({{{"type", "Canvas"}}})},
              {"children",
               Json::array(
                   {{{"name", "UI"},
                     {"components", Json::array({{{"type", "UIManager"},
                                                  {"WinLayer", "Canvas/UI/WinLayer"},
                                                  {"GameplayLayer", "Canvas/UI/GameplayLayer"},
                                                  {"upgradePanel", "Canvas/UI/UpgradePanel"}}})},
                     {"children",
                      Json::array({
                          {{"name", "WinLayer"},
                           {"children",
                            Json::array(
                                {{{"name", "CoinsPanel"},
                                  {"children",
                                   Json::array(
                                       {{{"name", "CoinsCaption"},
                                         {"components", Json::array({{{"type", "Text"}}})}}})}}})}},
                          {{"name", "GameplayLayer"}},
                          {{"name", "UpgradePanel"}},
                      })}}})}},
             {{"name", "Tutorial"}},
             {{"name", "Bubble"}, {"active", false}},
             {{"name", "Controller"},
              {"components", Json::array({{{"type", "GameController"},
                                           {"tutorialObject", "Tutorial"},
                                           {"emojiBubble", "Bubble"}}})}},
             {{"name", "Arena0"}, {"active", false}},
             {{"name", "Arena1"}, {"active", false}},
             {{"name", "BossArena0"}, {"active", false}},
             {{"name", "BossArena1"}, {"active", false}},
             {{"name", "Decor"}},
             {{"name", "Thumb"},
              {"children", Json::array({{{"name", "Loading"}},
                                        {{"name", "OpponentName"},
                                         {"components", Json::array({{{"type", "TextMesh"}}})}}})}},
             {{"name", "Levels"},
              {"components", Json::array({{{"type", "LevelManager"},
                                           {"editorDecor", "Decor"},
                                           {"enemyThumb", "Thumb"},
                                           {"arenas", {"Arena0", "Arena1"}},
                                           {"bossArenas", {"BossArena0", "BossArena1"}},
                                           {"blueprints", blueprints},
                                           {"bosses", bosses},
                                           {"predefinedPairs", pairs}}})}},
         })}};
    return scene.dump(2);
  }

  // Starts an engine (after any earlier one is gone) on the scene; the store persists between.
  std::string Start(const std::string& sceneText, uint64_t seed = 1) {
    // The old engine goes before the new one is made, so the two never overlap, and the GameData
    // cache is dropped with it.
    engine_.reset();
    GameData::ResetCache();
    WriteFile("scenes/MatchTest.json", sceneText);
    EngineOptions o;
    o.assetDir = assets_.string();
    o.dataDir = data_.string();
    o.seed = seed;
    engine_ = std::make_unique<Engine>(o);
    // The scene text names its components by type, so the types must be registered before the
    // scene is loaded.
    RegisterAllTypes(engine_->registry());
    // Success comes back as an empty string and failure as the loader's message, so a test
    // compares the result with "".
    auto error = engine_->scenes().LoadSceneNow("MatchTest");
    return error ? *error : std::string();
  }
  std::string Start(const SceneOptions& o = {}, uint64_t seed = 1) {
    return Start(MatchScene(o), seed);
  }
  void Stop() {
    engine_.reset();
    GameData::ResetCache();
  }
  ~MatchTestWorld() { Stop(); }

  // engine_ is null before the first Start and after Stop or Store; this must not be called then.
  Engine& engine() { return *engine_; }
  // 60 frames make one second of game time.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(1.0f / 60);
  }
  GameController& controller() { return *GameController::inst; }
  // Searches the active scene on each call and dereferences the result, so the scene must hold a
  // LevelManager.
  LevelManager& levels() { return *engine_->activeScene().FindObjectOfType<LevelManager>(); }
  GameObject* Find(const std::string& path) { return engine_->activeScene().FindByPath(path); }

  // The stored record as it is on disk, read by a fresh store.
  std::string StoredRecord() {
    Prefs::Save();
    return Prefs::GetString("MySettings", "");
  }
  // Writes a record into the store before a start.
  void StoreRecord(const std::string& text) {
    Store([&] { Prefs::SetString("MySettings", text); });
  }
  // Runs `write` against the world's store before a start (a record of another type, say).
  template <class Write>
  void Store(Write write) {
    // Ends any running engine first; there is none afterwards until the next Start.
    Stop();
    // A short-lived engine on the same two folders surrounds the write. The lambda is called on
    // the spot, just to fill in its options.
    Engine e([&] {
      EngineOptions o;
      o.assetDir = assets_.string();
      o.dataDir = data_.string();
      return o;
    }());
    write();
    // Saves while this engine is still alive; it is destroyed at the closing brace.
    Prefs::Save();
  }

 private:
  // Replaces an existing file whole; binary mode keeps the newlines as given on every platform.
  void WriteFile(const std::string& relative, const std::string& text) {
    std::ofstream(assets_ / relative, std::ios::binary) << text;
  }
  // `name` is also the root of the paths inside the template: for Boss_1 the Cart's seat and the
  // spear's joint both point to Boss_1/Seat. `extra` lands in the root's components list right
  // after the Cart, so it must be empty or begin with a comma and hold complete entries.
  void WriteCart(const std::string& path, const std::string& name, const std::string& extra = "") {
    // A seat with its rider and a welded spear: enough for every step of the set-up.
    WriteFile("Resources/" + path + ".json", R"({"objects": [{"name": ")" + name +
                                                 R"(", "components": [{"type": "Cart", "seat": ")" +
                                                 name + R"(/Seat"})" + extra + R"(],
      "children": [
        {"name": "Seat", "position": [0, 1, 0], "components": [
          {"type": "Rigidbody2D", "isKinematic": true}, {"type": "BoxCollider2D"},
          {"type": "Piece"}, {"type": "Rider"}]},
        {"name": "Spear", "position": [1, 1, 0], "components": [
          {"type": "Rigidbody2D", "isKinematic": true}, {"type": "BoxCollider2D"},
          {"type": "Piece"}, {"type": "Weapon"},
          {"type": "FixedJoint2D", "connectedBody": ")" +
                                                 name + R"(/Seat"}]}]}]})");
  }

  // Declared first, so it exists before the constructor takes paths from it and is destroyed after
  // the engine that uses them.
  testing::TempDir dirs_;
  std::filesystem::path assets_;
  std::filesystem::path data_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace lancers::test
