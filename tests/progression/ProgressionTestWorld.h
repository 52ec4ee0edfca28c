/*
 * Builds a small game in memory for the progression tests and hands out typed access to it. The
 * constructor sets up the engine, the clock and the ad answer; Start then writes the stored
 * progress, loads the generated JSON scene and attaches the level manager. After that a test moves
 * time on with Seconds and reads results from the live components or the stored record. Components
 * refer to their objects by path, so the scene builders and the lookups in the accessors have to
 * agree on names.
 */
#pragma once
#include <memory>
#include <string>

#include "app/RegisterTypes.h"
#include "match/GameController.h"
#include "match/LevelManager.h"
#include "platform/core/Json.h"
#include "platform/system/Clock.h"
#include "platform/system/Prefs.h"
#include "platform/system_backend/ManualClock.h"
#include "progression/OfflineEarningsView.h"
#include "progression/UpgradeManager.h"
#include "services/AdHost.h"
#include "tests/support/SceneTestEngine.h"
#include "tests/support/TempDir.h"

namespace lancers::test {

// A small match for the progression: the controller, the four upgrade buttons, a player cart with
// two wheels (each with a "SmokeWheels" effect) and a seat, the drawing with its ink gauge, and
// the offline-earnings popup. The
// store lives in a temporary folder, the wall clock stands at a fixed local time (UTC+2) and
// rewarded videos are rewarded on the next frame. `Start` writes the stored progress first.
class ProgressionTestWorld {
 public:
  static constexpr float kFrame = 1.0f / 60;

  ProgressionTestWorld() : game_(Options(dir_)) {
    RegisterAllTypes(game_.engine.registry());
    auto clock = std::make_unique<ManualClock>(*DateTime::FromCalendar(2026, 6, 1, 12, 0, 0),
                                               TimeSpan::FromHours(2));
    // The pointer is taken before the move, because the engine owns the clock from then on and
    // `clock_` only borrows it.
    clock_ = clock.get();
    game_.engine.SetClock(std::move(clock));
    game_.engine.Service<AdHostChoice>().answer = AdAnswer::Reward;
  }

  // Stores `record` as the progress (and `lastTimeOpened` when given), loads the scene and runs
  // its first frame; the player cart is handed to the controller as the level setup would.
  void Start(const std::string& record, const std::string& lastTimeOpened = "") {
    // The record goes in before the scene loads, so that the components already find it on their
    // first frame.
    Prefs::SetString("MySettings", record);
    if (!lastTimeOpened.empty()) Prefs::SetString("lastTimeOpened", lastTimeOpened);
    const std::string error = game_.LoadJson(Scene().dump());
    // A failed ASSERT leaves Start alone, so a scene that does not load is reported and the
    // calling test still goes on.
    ASSERT_EQ(error, "");
    game_.Frames(1);
    GameObject* setup = game_.Find("Setup");
    LevelManager* levels = setup->AddComponent<LevelManager>();
    levels->player = game_.Find("Cart")->GetComponent<Cart>();
    controller().levelManager = levels;
  }

  // The stored form of the clock's local time moved by `span`.
  std::string StoredAt(TimeSpan span) const {
    return std::to_string(Clock::ToBinary(Now() + span));
  }
  DateTime Now() const { return Clock::Now(); }
  ManualClock& clock() { return *clock_; }

  // The accessors dereference without a check, so they are for use after Start has loaded the
  // scene.
  GameController& controller() { return *GameController::inst; }
  UpgradeManager& upgrades() { return *game_.Find("Upgrades")->GetComponent<UpgradeManager>(); }
  OfflineEarningsView& offline() {
    return *game_.Find("Offline")->GetComponent<OfflineEarningsView>();
  }
  GameObject* Find(const std::string& path) { return game_.Find(path); }
  Json StoredRecord() const { return Json::parse(Prefs::GetString("MySettings"), nullptr, false); }
  void Seconds(float seconds) {
    // Stopping half a frame early keeps rounding in the summed `t` from adding a frame. For 0.1 s
    // the limit is about 0.0917, so the passes from 0 to 0.0833 run and six frames are made.
    for (float t = 0; t < seconds - kFrame / 2; t += kFrame) game_.engine.Frame(kFrame);
  }

 private:
  static EngineOptions Options(const testing::TempDir& dir) {
    EngineOptions o = SceneTestEngine::FixtureOptions();
    o.dataDir = dir.path().string();
    return o;
  }

  // The paths are absolute and begin with "Row/", so the result must be placed under the object
  // named Row. Both overlays start inactive, so an active one has been switched on by the code
  // under test.
  static Json Button(const std::string& name, const std::string& type) {
    const std::string self = "Row/" + name;
    Json image = {{"type", "Image"}};
    return {{"name", name},
            {"components",
             {{{"type", "Button"}},
              {{"type", "UpgradeButton"},
               {"levelCaption", self + "/Level"},
               {"priceCaption", self + "/Price"},
               {"inactiveBG", self + "/Inactive"},
               {"rewardedBG", self + "/Rewarded"},
               {"theType", type}}}},
            {"children",
             {{{"name", "Level"}, {"components", {{{"type", "Text"}}}}},
              {{"name", "Price"}, {"components", {{{"type", "Text"}}}}},
              {{"name", "Inactive"}, {"active", false}, {"components", {image}}},
              {{"name", "Rewarded"}, {"active", false}, {"components", {image}}}}}};
  }

  // The particle system does not play on awake, so a playing one shows that an upgrade started it.
  static Json Wheel(const std::string& name, double x) {
    return {{"name", name},
            {"position", {x, 0, 0}},
            {"components", {{{"type", "Rigidbody2D"}}, {{"type", "Piece"}}}},
            {"children",
             {{{"name", "SmokeWheels"},
               {"components", {{{"type", "ParticleSystem"}, {"playOnAwake", false}}}}}}}};
  }

  // In these initialiser lists a list of pairs that begin with strings becomes a JSON object, so
  // an array holding a single object needs its own extra braces.
  static Json Scene() {
    Json cart = {
        {"name", "Cart"},
        {"components",
         {{{"type", "Cart"}, {"wheels", {"Cart/Wheel0", "Cart/Wheel1"}}, {"seat", "Cart/Seat"}}}},
        {"children",
         {Wheel("Wheel0", -1),
          Wheel("Wheel1", 1),
          {{"name", "Seat"}, {"components", {{{"type", "Rigidbody2D"}}, {{"type", "Piece"}}}}}}}};
    return {
        {"name", "T"},
        {"objects",
         {{{"name", "Game"}, {"components", {{{"type", "GameController"}}}}},
          {{"name", "Setup"}},
          {{"name", "Upgrades"},
           {"components",
            {{{"type", "UpgradeManager"},
              {"btnInk", "Row/BtnInk"},
              {"btnSpeed", "Row/BtnSpeed"},
              {"btnHealth", "Row/BtnHealth"},
              {"btnOffline", "Row/BtnOffline"},
              {"upgradePS", "FX"}}}}},
          {{"name", "Row"},
           {"children",
            {Button("BtnInk", "Ink"), Button("BtnSpeed", "Speed"), Button("BtnHealth", "Health"),
             Button("BtnOffline", "Offline")}}},
          {{"name", "Drawing"}, {"components", {{{"type", "Draw"}, {"inkPot", "Gauge"}}}}},
          {{"name", "Gauge"}, {"components", {{{"type", "Slider"}, {"maxValue", 100}}}}},
          {{"name", "FX"}, {"components", {{{"type", "ParticleSystem"}, {"playOnAwake", false}}}}},
          {{"name", "Offline"},
           {"components",
            {{{"type", "OfflineEarningsView"},
              {"coinsText", "Offline/Popup/CoinsText"},
              {"view", "Offline/Popup"},
              {"coinsParticles", "Offline/Coins"},
              {"bigCoinsParticles", "Offline/BigCoins"}}}},
           {"children",
            {{{"name", "Popup"},
              {"children", {{{"name", "CoinsText"}, {"components", {{{"type", "Text"}}}}}}}},
             {{"name", "Coins"}, {"active", false}},
             {{"name", "BigCoins"}, {"active", false}}}}},
          cart}}};
  }

  // Declared before `game_` because the engine options take their data folder from it. Members are
  // destroyed in reverse order, so the folder object also outlives the engine.
  testing::TempDir dir_;
  SceneTestEngine game_;
  ManualClock* clock_ = nullptr;
};

}  // namespace lancers::test
