/*
 * Runs one match from drawing to result and keeps the player's progress. Awake claims the single
 * controller and offers it as the MatchContext, through which the fight code reads the state and
 * the carts and reports Win or Lose. Start loads the stored record and then sets up the scene's
 * managers from it. Counts and coins live in loadedData and coins until Save writes them as JSON
 * text, and the restart methods reload the scene, whose controller loads that record again. The
 * prefab methods handle carts put on the drawing stage, including turning one into an opponent.
 */
#include "match/GameController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "camera/CameraPoint.h"
#include "camera/MultipleTargetCamera.h"
#include "camera/PerspectiveSwitcher.h"
#include "drawing/Cart.h"
#include "drawing/Draw.h"
#include "drawing/Piece.h"
#include "fight/Coin.h"
#include "fight/EnemyController.h"
#include "fight/PlayerController.h"
#include "fight/Rider.h"
#include "match/AudioManager.h"
#include "match/LevelManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonRecord.h"
#include "platform/core/LayerSettings.h"
#include "platform/core/ObjectCloner.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/system/Clock.h"
#include "platform/system/Log.h"
#include "platform/system/Prefs.h"
#include "platform/system/Rand.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "progression/OfflineEarningsView.h"
#include "progression/UpgradeManager.h"
#include "screens/UIManager.h"
#include "services/ABTestManager.h"
#include "services/ADManager.h"
#include "services/MyAD.h"
#include "services/Quorvel.h"

namespace lancers {

void GameController::Awake() {
  if (!Single<GameController>::Claim(*this)) return;
  Single<MatchContext>::Take(*this);
  State = States::draw;
}

void GameController::Start() {
  // A controller that lost the claim in Awake must not load progress or set up the managers a
  // second time.
  if (inst.get() != this) return;
  uiManager = UIManager::instance;
  // Must come before the lines below, which choose the tutorial and the upgrade panel by
  // loadedData.gamesWin. At this point upgradeManager is not yet set, which is why Load looks it
  // up through SceneUpgradeManager.
  Load();
  // The tutorial shows while the player has 0 or 1 wins.
  if (tutorialObject) tutorialObject->SetActive(loadedData.gamesWin < 2);
  Scene* scene = gameObject().scene();
  drawSystem = scene->FindObjectOfType<Draw>();
  levelManager = scene->FindObjectOfType<LevelManager>();
  if (levelManager) levelManager->Init();
  upgradeManager = scene->FindObjectOfType<UpgradeManager>();
  GameObject* upgradePanel = uiManager ? uiManager->upgradePanel.get() : nullptr;
  // Upgrades open with the first win; until then the panel is hidden and the manager's Init is not
  // called from here.
  if (loadedData.gamesWin > 0) {
    if (upgradeManager) upgradeManager->Init();
    if (upgradePanel) upgradePanel->SetActive(true);
  } else if (upgradePanel) {
    upgradePanel->SetActive(false);
  }
  multiCamera = scene->FindObjectOfType<MultipleTargetCamera>();
  perspectiveSwitcher = scene->FindObjectOfType<PerspectiveSwitcher>();
  if (uiManager) uiManager->UpdatePlayerNickWidget(loadedData.gamesWin);
  State = States::draw;
  Quorvel::OnGameStarted();
}

void GameController::Update() {
  // The tap counts only in the start state, so taps while drawing or fighting do not start the
  // game again.
  if (State == States::start && Input::GetMouseButtonDown()) {
    Log::Info("first tap");
    StartGame();
  }
}

void GameController::Score(int value) {
  score = value;
  if (uiManager) uiManager->UpdateScoreVisual(value);
}

void GameController::Coins(int value) {
  // The screen manager animates from the old balance, so it must see it before the change.
  if (uiManager) uiManager->UpdateCoinsVisual(value);
  coins = value;
  Log::Info(fmt::format("@@@@@@@@@@ {} - {}", coins, value));
  // Every change of balance made through here is stored at once. Null means the record keeps no
  // opponent.
  Save(nullptr);
}

// Adds in 64 bits and then clamps to the range of int, so a large reward stops at the limit
// instead of wrapping to a negative balance: 2147483600 plus 100 gives 2147483647.
int GameController::SaturatingSum(int balance, std::int64_t amount) {
  std::int64_t sum = static_cast<std::int64_t>(balance) + amount;
  sum = std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                 std::numeric_limits<int>::max());
  return static_cast<int>(sum);
}

void GameController::AddCoins(std::int64_t amount) {
  Coins(SaturatingSum(coins, amount));
}

// Sets the balance without saving. Load uses it so that reading a record does not write one in the
// middle of the load, before the track levels have been handed over.
void GameController::SetCoins(int value) {
  if (uiManager) uiManager->UpdateCoinsVisual(value);
  coins = value;
}

void GameController::StartFight() {
  ADManager::Instance().ShowStartGame();
  if (perspectiveSwitcher) perspectiveSwitcher->EnableSwitch();
  // The drawing camera stays on for 0.7 seconds after the perspective switch begins, and the fight
  // camera is set up after the same delay. Both fields are tested again when the delay ends.
  Tweens::DelayedCall(*this, 0.7f, [this] {
    if (drawingCamera) drawingCamera->gameObject().SetActive(false);
  });
  if (uiManager) uiManager->OnStartFight();
  if (drawSystem) drawSystem->Activate();
  if (levelManager) levelManager->OnStartFight();
  Tweens::DelayedCall(*this, 0.7f, [this] {
    if (multiCamera) multiCamera->Init();
  });
}

void GameController::AllowFight() {
  if (uiManager) uiManager->AllowFight();
  if (tutorialObject) tutorialObject->SetActive(false);
  MyAD::HideHutui();
}

void GameController::HideDrawTutor() {
  if (tutorialObject) tutorialObject->SetActive(false);
}

// Answers only in a frame where a press or release happens. With a touch, only its first frame can
// count, so lifting the finger gives false even over a button.
bool GameController::isUIClicked() const {
  if (!Input::GetMouseButtonDown() && !Input::GetMouseButtonUp()) return false;
  // Stands for the mouse; a touch replaces it with its finger id.
  int64_t pointerId = -1;
  if (Input::touchCount() > 0) {
    Touch touch = Input::GetTouch(0);
    pointerId = touch.fingerId;
    if (touch.phase != TouchPhase::Began) return false;
  }
  Ref<EventSystem> events = EventSystem::current();
  return events && events->IsPointerOverGameObject(pointerId);
}

void GameController::StartGame() {
  if (uiManager) uiManager->OnStartGame();
  // From here on CurrentState can report play, which the carts and riders wait for before they
  // act.
  State = States::play;
}

namespace {
std::string PlayerCartName(const Ref<LevelManager>& levelManager) {
  if (!levelManager || !levelManager->player) return "";
  return levelManager->player->gameObject().name;
}
}  // namespace

void GameController::ShowEmojiBubble() {
  if (!emojiBubble) return;
  emojiBubble->SetActive(ABTestManager::instance && ABTestManager::instance->emojiBubble);
}

// The state changes before anything else is called, so a second report of the same win returns at
// once and the counts rise by one only. The new counts are in memory and reach storage with the
// next Save.
void GameController::Win() {
  if (State == States::win) return;
  State = States::win;
  AudioManager::Cue("win");
  loadedData.gamesWin = SaturatingSum(loadedData.gamesWin, 1);
  loadedData.gamesPlayed = SaturatingSum(loadedData.gamesPlayed, 1);
  ShowEmojiBubble();
  if (uiManager) uiManager->OnWin();
  Quorvel::OnGameFinished(true, 0);
  Quorvel::TrackCustomEvent("win_event", {{"gamesplayed", loadedData.gamesPlayed},
                                          {"gameswin", loadedData.gamesWin},
                                          {"playerwin", PlayerCartName(levelManager)}});
}

void GameController::Lose() {
  // Guards against a repeated loss, as several contacts can report one; gamesPlayed then rises
  // once and gamesWin stays as it is.
  if (State == States::gameover) return;
  State = States::gameover;
  AudioManager::Cue("lose");
  if (uiManager && uiManager->GameplayLayer) uiManager->GameplayLayer->SetActive(false);
  loadedData.gamesPlayed = SaturatingSum(loadedData.gamesPlayed, 1);
  std::string playerName = PlayerCartName(levelManager);
  Log::Info("playerlose_" + playerName);
  if (uiManager) uiManager->OnLose();
  Quorvel::OnGameFinished(false, 0);
  Quorvel::TrackCustomEvent("lose_event", {{"gamesplayed", loadedData.gamesPlayed},
                                           {"gameswin", loadedData.gamesWin},
                                           {"playerlose", playerName}});
  ShowEmojiBubble();
}

void GameController::SetExtraCoins(int multiplier) {
  bool oldMoney = ABTestManager::instance && ABTestManager::instance->oldMoney;
  // The integer division raises the reward by one step for every ten wins. With 23 wins that is 23
  // / 10 + 1 = 3 steps, so 150 coins, or 300 with oldMoney. The 64-bit factor keeps the product
  // from overflowing an int.
  std::int64_t base = (loadedData.gamesWin / 10 + 1) * std::int64_t(oldMoney ? 100 : 50);
  std::int64_t shown = multiplier < 2 ? base * multiplier : base * (multiplier + 1);
  if (uiManager && uiManager->WinLayer) {
    if (Transform* caption = uiManager->WinLayer->transform().Find("CoinsPanel/CoinsCaption"))
      if (Text* label = caption->gameObject().GetComponent<Text>())
        label->text = fmt::format("+{0}", shown);
  }
  // Goes through AddCoins, so the sum is clamped and the new balance is saved along with the
  // current counts.
  AddCoins(base * multiplier);
}

void GameController::ReloadScene() {
  SceneManager::LoadScene(SceneManager::GetActiveScene().name());
}

void GameController::Restart() {
  Log::Info("restart");
  ReloadScene();
}

void GameController::RestartWhilePlay() {
  // The record is written before the reload, because the controller of the reloaded scene reads it
  // in Start.
  Save(nullptr);
  MyAD::OpenPlaque(MyAD::Names::Plaque_Restart);
  Restart();
}

void GameController::RestartAfterWin() {
  Restart();
}

void GameController::RestartAfterLose() {
  Save(nullptr);
  MyAD::OpenPlaque(MyAD::Names::Plaque_LevelFail);
  Restart();
}

void GameController::NextLevel() {
  Save(nullptr);
  if (uiManager && uiManager->needPlaqueLevelWin) MyAD::OpenPlaque(MyAD::Names::Plaque_LevelWin);
  ReloadScene();
}

// Lets the player meet the same opponent again for watching a video. An unfinished video changes
// nothing: there is no save and no reload.
void GameController::RewardedRestart() {
  Log::Info("@@@@@@@@@@@@@ RewardedRestart");
  MyAD::OpenVideo(MyAD::Names::Video_LevelFail, *this, [this](bool complete) {
    if (!complete) {
      Log::Info("RewardedRestart failed");
      return;
    }
    Log::Info("RewardedRestart");
    // A non-null argument makes Save store currEnemy, so the pairing is there for Load after the
    // reload.
    Save(&currEnemy);
    ReloadScene();
  });
}

// Falls back to a search of the scene, since Load and Save can run before Start has filled in
// upgradeManager. Gives null when there is no scene or no manager in it.
UpgradeManager* GameController::SceneUpgradeManager() const {
  if (upgradeManager) return upgradeManager.get();
  return gameObject().scene() ? gameObject().scene()->FindObjectOfType<UpgradeManager>() : nullptr;
}

// Builds a fresh record from the live balance, the counts in loadedData and the track levels, and
// replaces the stored one whole. A field added to SaveGame must be copied here too, or each save
// resets it to its default.
void GameController::Save(const PairPlayerEnemy* enemyData) {
  SaveGame record;
  record.Coins = coins;
  record.muted = loadedData.muted;
  record.gamesPlayed = loadedData.gamesPlayed;
  record.gamesWin = loadedData.gamesWin;
  // The tracks hold the stored levels from the moment the record is read (Load), so what they
  // hold is what is saved; a scene without tracks keeps the levels it read.
  if (const UpgradeManager* upgrades = SceneUpgradeManager()) {
    record.lvlInk = upgrades->lvlInk;
    record.lvlSpeed = upgrades->lvlSpeed;
    record.lvlHealth = upgrades->lvlHealth;
    record.lvlOffline = upgrades->lvlOffline;
  } else {
    record.lvlInk = loadedData.lvlInk;
    record.lvlSpeed = loadedData.lvlSpeed;
    record.lvlHealth = loadedData.lvlHealth;
    record.lvlOffline = loadedData.lvlOffline;
  }
  // The pointer only says whether a pairing is kept; the values come from currEnemy. Without it
  // the new record has no pairing, so an earlier one is dropped by the next plain save.
  if (enemyData) {
    record.enemyData = currEnemy;
    Log::Info(fmt::format("saving oppenent: {0}, {1}, {2}", currEnemy.enemyIndex,
                          currEnemy.enemyName, currEnemy.flag));
  }
  Log::Info(
      fmt::format("save gamesPlayed: {0}, gamesWin: {1}", record.gamesPlayed, record.gamesWin));
  std::string text = JsonRecord::ToJson(record);
  Prefs::SetString(kSettingsKey, text);
  Prefs::Save();
  Log::Info("============ Save; gamesPlayed: " + text);
}

std::string GameController::AsideKey() {
  // A stamp a person can read in `prefs list`; a second record in the same second gets ".2", ...
  const DateTimeFields now = Clock::Now().Fields();
  const std::string base =
      fmt::format("{}.unreadable.{:04}{:02}{:02}-{:02}{:02}{:02}", kSettingsKey, now.year,
                  now.month, now.day, now.hour, now.minute, now.second);
  std::string key = base;
  // Tries suffixes until a key is free, so a record set aside earlier is not overwritten.
  for (int n = 2; Prefs::HasKey(key); ++n) key = fmt::format("{}.{}", base, n);
  return key;
}

void GameController::KeepUnreadableRecord(const std::string& text, const std::string& problem) {
  const std::string key = AsideKey();
  // The copy is made before the original is deleted, and one Prefs::Save follows both. With the
  // settings key gone, the next launch does not meet the same bad text again.
  Prefs::SetString(key, text);
  Prefs::DeleteKey(kSettingsKey);
  Prefs::Save();
  Log::Warn(fmt::format("unreadable progress record ({}); kept under \"{}\", starting afresh",
                        problem, key));
}

// A record stored as a number is no record, but it is the player's data all the same.
void GameController::KeepMistypedRecord() {
  const std::string key = AsideKey();
  // The type is read before the key is deleted, because the copy and the warning below both depend
  // on it.
  const std::optional<Prefs::Type> type = Prefs::TypeOf(kSettingsKey);
  // Copies the value in its own type so that nothing is lost in conversion. Load calls this only
  // when the key exists and is not a string.
  if (type == Prefs::Type::Int)
    Prefs::SetInt(key, Prefs::GetInt(kSettingsKey));
  else
    Prefs::SetFloat(key, Prefs::GetFloat(kSettingsKey));
  Prefs::DeleteKey(kSettingsKey);
  Prefs::Save();
  Log::Warn(fmt::format(
      "progress record stored as {} rather than text; kept under \"{}\", starting afresh",
      type == Prefs::Type::Int ? "an integer" : "a float", key));
}

namespace {
// The limits are inclusive on both ends.
struct CountRange {
  const char* name;
  int lowest;
  int highest;
};

// Reads a stored count into the range the game can use: a number past the field's range (a
// wrapped or hand-edited counter, an unsigned 64-bit value, a fraction) is clamped, with a
// warning, so that one bad number does not cost the rest of the record.
void ClampCount(Json& record, const CountRange& range, std::string_view where) {
  auto it = record.find(range.name);
  // A missing name or a value that is not a number is left alone, for the record reader to judge.
  if (it == record.end() || !it->is_number()) return;
  double value = 0;
  bool whole = true;
  // The unsigned case must come first: the library also counts unsigned values as integers, and
  // one above the signed 64-bit range would turn negative when read as int64_t and be clamped to
  // the lowest value instead of the highest.
  if (it->is_number_unsigned()) {
    value = static_cast<double>(it->get<uint64_t>());
  } else if (it->is_number_integer()) {
    value = static_cast<double>(it->get<int64_t>());
  } else {
    const double stored = it->get<double>();
    // A fraction loses its decimals and is marked as not whole, so 2.7 is rewritten as 2 even
    // though it is in range. A value that is not finite becomes the lowest one, which keeps the
    // cast to int below defined.
    value = std::isfinite(stored) ? std::trunc(stored) : range.lowest;
    whole = stored == value;
  }
  // Coins of 3000000000 become 2147483647 and coins of -5 become 0. A double holds each int limit
  // exactly, so the clamp itself does not round.
  const double clamped = std::clamp(value, double(range.lowest), double(range.highest));
  // A good value is left untouched and gives no warning.
  if (whole && clamped == value) return;
  Log::Warn(fmt::format("progress record: {}{} = {} is out of range ({} to {}); read as {}", where,
                        range.name, it->dump(), range.lowest, range.highest,
                        static_cast<int>(clamped)));
  *it = static_cast<int>(clamped);
}

// Works on the parsed document and writes it out again. Text that does not parse as an object is
// returned as it came, so that the record reader fails on the original and reports the problem.
std::string ClampCounts(const std::string& text) {
  if (text.find('\0') != std::string::npos) return text;  // unreadable as it is
  // With exceptions switched off, a parse error gives a discarded value, which the next line
  // checks.
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return text;
  constexpr int kMost = std::numeric_limits<int>::max();
  constexpr int kLeast = std::numeric_limits<int>::min();
  // Level 0 stays as it is read: the tracks treat it as no level (no offline earnings).
  constexpr int kTopLevel = UpgradeManager::kMaxLevel;
  for (const CountRange& range :
       {CountRange{"Coins", 0, kMost}, CountRange{"gamesWin", 0, kMost},
        CountRange{"gamesPlayed", 0, kMost}, CountRange{"lvlInk", 0, kTopLevel},
        CountRange{"lvlSpeed", 0, kTopLevel}, CountRange{"lvlHealth", 0, kTopLevel},
        CountRange{"lvlOffline", 0, kTopLevel}})
    ClampCount(doc, range, "");
  // The level setup checks the kept indexes against its lists; here they only have to be ints.
  auto kept = doc.find("enemyData");
  if (kept != doc.end() && kept->is_object())
    for (const char* name : {"playerIndex", "enemyIndex", "flag"})
      ClampCount(*kept, CountRange{name, kLeast, kMost}, "enemyData.");
  // The replace handler puts a substitute for invalid UTF-8, where the default one would throw.
  return doc.dump(-1, ' ', false, Json::error_handler_t::replace);
}
}  // namespace

// Clamping comes first, because a number too large for its int field has to be brought into range
// before the record is read. Gives no value on failure, with the reason in problem.
std::optional<SaveGame> GameController::ReadRecord(const std::string& text, std::string* problem) {
  return JsonRecord::FromJson<SaveGame>(ClampCounts(text), problem, kSettingsKey);
}

// Brings the stored progress into memory in a fixed order: record, balance, track levels, then the
// listeners. A missing or unreadable record ends in the defaults with INIT_COINS, after whatever
// was stored has been set aside.
void GameController::Load() {
  std::string text = Prefs::GetString(kSettingsKey, "");
  if (Prefs::HasKey(kSettingsKey) && Prefs::TypeOf(kSettingsKey) != Prefs::Type::String)
    KeepMistypedRecord();
  std::optional<SaveGame> read;
  if (!text.empty()) {
    std::string problem;
    read = ReadRecord(text, &problem);
    // Keeps the text as it was stored, not the clamped form. It has to be moved now, since the
    // next Save writes to the same key.
    if (!read) KeepUnreadableRecord(text, problem);
  }
  Log::Info("=============loaded; gamesPlayed: " + text);
  if (read) {
    loadedData = *read;
    // A pairing with no opponent is no kept pairing, however it was written.
    if (loadedData.enemyData && loadedData.enemyData->enemyIndex == -1)
      loadedData.enemyData.reset();
    SetCoins(loadedData.Coins);
    if (const auto& kept = loadedData.enemyData)
      Log::Info(fmt::format("loading saved oppenent: {0}, {1}, {2}", kept->enemyIndex,
                            kept->enemyName, kept->flag));
    Log::Info(fmt::format("loaded; gamesPlayed: {0}, gamesWin: {1}", loadedData.gamesPlayed,
                          loadedData.gamesWin));
  } else {
    loadedData = SaveGame{};
    SetCoins(INIT_COINS);
    Log::Info(fmt::format("first launch, gamesPlayed: {0}, gamesWin: {1}", loadedData.gamesPlayed,
                          loadedData.gamesWin));
  }
  // The stored record is the one source of the levels, with or without a win to open the panel.
  if (UpgradeManager* upgrades = SceneUpgradeManager()) upgrades->LoadLevels(Record());
  // Raised only after the counts, the balance and the levels are in place, so subscribers and the
  // offline earnings check see the loaded progress.
  if (onDataLoaded.HasSubscribers()) onDataLoaded.Raise();
  if (OfflineEarningsView::inst) OfflineEarningsView::inst->CheckGetEarn();
}

namespace {
const Vector3 kDrawingStageAt{-2, 0, 0};

void MakeKinematic(Piece& piece) {
  if (Rigidbody2D* body = piece.GetComponent<Rigidbody2D>()) body->SetIsKinematic(true);
}

// A layer the project does not define is left alone rather than turned into layer 0.
void PutOnLayer(GameObject& object, std::string_view layerName) {
  const int layer = LayerMask::NameToLayer(layerName);
  // A negative number is how NameToLayer reports an unknown name.
  if (layer < 0) {
    Log::Warn(fmt::format("PostprocessPrefab: no layer named \"{}\"", layerName));
    return;
  }
  object.SetLayer(layer);
}

// Cart templates without the named child simply keep their colours.
void PaintChild(GameObject& parent, std::string_view path, const Material& material) {
  Transform* child = parent.transform().Find(path);
  if (!child) return;
  if (MeshRenderer* renderer = child->gameObject().GetComponent<MeshRenderer>())
    renderer->material = material;
}
}  // namespace

// Stops time and removes the cart now on the stage, to make room for another. AfterPutPrefab has
// to follow, as it is what sets the time scale back to 1.
void GameController::BeforePutPrefab() {
  Time::SetTimeScale(0);
  if (drawSystem && drawSystem->cart) Destroy(&drawSystem->cart->gameObject());
}

void GameController::AfterPutPrefab() {
  if (!drawSystem || !drawSystem->cart) {
    Log::Warn("AfterPutPrefab: no cart has been put on the drawing stage");
    // Time must run again on this path too, or the game would stay frozen after BeforePutPrefab.
    Time::SetTimeScale(1);
    return;
  }
  Cart* cart = drawSystem->cart.get();
  cart->transform().SetPosition(kDrawingStageAt);
  // The cart is put in place before the drawing system is set up, and time starts only after both,
  // so no scaled time passes while the cart is half ready.
  drawSystem->Init();
  Time::SetTimeScale(1);
  if (!levelManager) return;
  // Has to come before the camera point is filled, which copies the player from the level manager.
  levelManager->player = cart;
  if (Scene* scene = gameObject().scene()) {
    if (CameraPoint* point = scene->FindObjectOfType<CameraPoint>()) {
      point->player = levelManager->player;
      point->enemy = levelManager->enemy;
      point->Init();
    }
  }
}

// Turns the cart on the drawing stage into an opponent: mirrored, painted, on the enemy layers,
// with its seat, wheels and weapons kinematic, and driven by an EnemyController. Null entries in
// the cart's lists are skipped.
void GameController::PostprocessPrefab() {
  if (!drawSystem || !drawSystem->cart) {
    Log::Warn("PostprocessPrefab: there is no cart on the drawing stage");
    return;
  }
  Cart& cart = *drawSystem->cart;
  GameObject& root = cart.gameObject();
  const Material enemyMaterial = levelManager ? levelManager->enemyMaterial : Material{};

  // A scale of -1 in x mirrors the cart, so that it faces the other way.
  root.transform().SetLocalScale({-1, 1, 1});
  // Puts every piece on the general enemy layer first. The loops below then move wheels and
  // weapons to layers of their own; run after them, this one would undo that.
  for (Piece* piece : root.GetComponentsInChildren<Piece>(true))
    PutOnLayer(piece->gameObject(), "EnemyLayer");
  for (const Ref<Piece>& piece : cart.pieces) {
    if (!piece) continue;
    if (MeshRenderer* renderer = piece->gameObject().GetComponentInChildren<MeshRenderer>())
      renderer->material = enemyMaterial;
  }
  if (Piece* seat = cart.seat.get()) {
    // Kinematic bodies do not respond to forces or gravity, so these parts stay where they were
    // put.
    MakeKinematic(*seat);
    // This flag makes the rider report a knock-out as a win for the player rather than a loss.
    if (Rider* rider = seat->GetComponent<Rider>()) rider->isEnemy = true;
    seat->gameObject().tag = "Player";
    PaintChild(seat->gameObject(), "GameObject/Cube", enemyMaterial);
    PaintChild(seat->gameObject(), "GameObject/Cube (1)", enemyMaterial);
  }
  for (const Ref<Piece>& wheel : cart.wheels) {
    if (!wheel) continue;
    MakeKinematic(*wheel);
    PutOnLayer(wheel->gameObject(), "EnemyWheelLayer");
    PaintChild(wheel->gameObject(), "wheel2/Cylinder.001", enemyMaterial);
  }
  for (const Ref<Piece>& weapon : cart.weapons) {
    if (!weapon) continue;
    MakeKinematic(*weapon);
    PutOnLayer(weapon->gameObject(), "EnemyWeaponLayer");
    weapon->gameObject().tag = "PlayerSpear";
  }
  root.AddComponent<EnemyController>();
  // Without this the cart would also follow the player's drags.
  if (PlayerController* drive = root.GetComponent<PlayerController>()) Destroy(drive);
}

// Hands out the levels as they were read from storage, while Tracks gives the upgrade manager's
// current ones.
MatchRecord GameController::Record() const {
  return {loadedData.gamesWin, loadedData.lvlInk, loadedData.lvlSpeed, loadedData.lvlHealth,
          loadedData.lvlOffline};
}

std::optional<TrackLevels> GameController::Tracks() const {
  // Reads the field alone, without a search of the scene, so there is no value until Start has
  // found the manager. The fight controllers then leave the hp of their pieces unscaled.
  const UpgradeManager* upgrades = upgradeManager.get();
  if (!upgrades) return std::nullopt;
  return TrackLevels{upgrades->lvlInk,
                     upgrades->lvlSpeed,
                     upgrades->lvlHealth,
                     upgrades->lvlOffline,
                     upgrades->hpMultiplicator,
                     upgrades->playerHpMultiplicator,
                     upgrades->hpReductionMultiplicator,
                     upgrades->playerHpReductionMultiplicator};
}

// Null before the level manager is found or while it has no player cart, so callers have to check.
Cart* GameController::PlayerCart() const {
  return levelManager ? levelManager->player.get() : nullptr;
}

Cart* GameController::EnemyCart() const {
  return levelManager ? levelManager->enemy.get() : nullptr;
}

void GameController::DisallowFight() {
  if (UIManager::instance) UIManager::instance->DisallowFight();
}

void GameController::DropCoin(Vector3 position, Quaternion rotation) {
  if (!levelManager || !levelManager->coin) return;
  GameObject* coin = Instantiate(*levelManager->coin, position, rotation, nullptr);
  if (!coin) return;
  // Tosses the coin with an impulse of 1 upwards and between -0.5 and 0.5 sideways, so coins
  // dropped at one spot spread out.
  if (Rigidbody2D* body = coin->GetComponent<Rigidbody2D>())
    body->AddForce({0.5f * Rand::Range(-1.0f, 1.0f), 1.0f}, ForceMode2D::Impulse);
  // Held as a Ref and tested again after the second has passed, because the coin may have been
  // collected or destroyed by then.
  Ref<Coin> pickUp = coin->GetComponent<Coin>();
  Tweens::DelayedCall(*coin, 1, [pickUp] {
    if (pickUp) pickUp->PickUp();
  });
}

}  // namespace lancers
