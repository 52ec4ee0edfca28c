#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "match/PairPlayerEnemy.h"
#include "match/SaveGame.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"
#include "platform/core/Single.h"
#include "platform/render/Camera.h"
#include "services/MatchContext.h"

namespace lancers {

class Draw;
class LevelManager;
class MultipleTargetCamera;
class PerspectiveSwitcher;
class UIManager;
class UpgradeManager;

// The one match controller of the match scene: the state of the match, the coin balance, the
// progress record of this run, start-up, the fight start, the result and every way out of the
// match (each reloads the scene).
class GameController : public Behaviour, public MatchContext {
 public:
  using States = MatchState;

  static constexpr int INIT_COINS = 0;
  static constexpr std::string_view kSettingsKey = "MySettings";

  std::vector<Color> rankColors;
  Ref<GameObject> tutorialObject;
  States State = States::draw;
  static inline Ref<GameController>& inst = Single<GameController>::slot;
  SaveGame loadedData;
  Ref<Draw> drawSystem;
  Ref<LevelManager> levelManager;
  Ref<UpgradeManager> upgradeManager;
  Ref<PerspectiveSwitcher> perspectiveSwitcher;
  Ref<MultipleTargetCamera> multiCamera;
  PairPlayerEnemy currEnemy;

 private:
  Ref<GameObject> emojiBubble;

 public:
  Ref<Camera> drawingCamera;

 private:
  Ref<UIManager> uiManager;
  int score = 0;
  int coins = 0;

 public:
  Event<> onDataLoaded;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("rankColors", &GameController::rankColors)
        .Field("tutorialObject", &GameController::tutorialObject)
        .Field("emojiBubble", &GameController::emojiBubble)
        .Field("drawingCamera", &GameController::drawingCamera)
        .Op("StartFight", &GameController::StartFight)
        .Op("AllowFight", &GameController::AllowFight)
        .Op("HideDrawTutor", &GameController::HideDrawTutor)
        .Op("StartGame", &GameController::StartGame)
        .Op("Win", &GameController::Win)
        .Op("Lose", &GameController::Lose)
        .Op("SetExtraCoins", &GameController::SetExtraCoins)
        .Op("NextLevel", &GameController::NextLevel)
        .Op("Restart", &GameController::Restart)
        .Op("RestartWhilePlay", &GameController::RestartWhilePlay)
        .Op("RestartAfterWin", &GameController::RestartAfterWin)
        .Op("RestartAfterLose", &GameController::RestartAfterLose)
        .Op("RewardedRestart", &GameController::RewardedRestart)
        .Op("BeforePutPrefab", &GameController::BeforePutPrefab)
        .Op("AfterPutPrefab", &GameController::AfterPutPrefab)
        .Op("PostprocessPrefab", &GameController::PostprocessPrefab);
  }

  void Awake() override;
  void Start() override;
  void Update() override;

  int Score() const { return score; }
  void Score(int value);
  int Coins() const override { return coins; }
  // Every change of the balance comes through here: the captions follow and the record is saved.
  void Coins(int value) override;
  // Coins(coins + amount), saturating at the ends of the 32-bit range instead of wrapping.
  void AddCoins(std::int64_t amount) override;
  static int SaturatingSum(int balance, std::int64_t amount);
  // The stored text as the record it holds, numbers past their range clamped (with a warning
  // each); empty, with the problem, when the text holds no record.
  static std::optional<SaveGame> ReadRecord(const std::string& text, std::string* problem);

  void StartFight();
  void AllowFight() override;
  void HideDrawTutor() override;
  bool isUIClicked() const override;
  void StartGame();
  void Win() override;
  void Lose() override;
  void SetExtraCoins(int multiplier) override;

  void NextLevel();
  void Restart() override;
  void RestartWhilePlay();
  void RestartAfterWin();
  void RestartAfterLose();
  void RewardedRestart();

  // Operator controls for making opponents out of drawn carts; no step of a match calls them.
  // Stops the simulation and removes the cart on the drawing stage, so another can be put in
  // `drawSystem->cart`.
  void BeforePutPrefab();
  // Puts the cart now in `drawSystem->cart` on the stage and restarts the simulation.
  void AfterPutPrefab();
  // Turns the cart on the stage into an opponent: mirrored, on the opponent's layers, coloured
  // with the opponent material, with an opponent rider and drive.
  void PostprocessPrefab();

  // Writes the whole record; `enemyData` (only ever &currEnemy) keeps this match's pairing.
  void Save(const PairPlayerEnemy* enemyData);
  void Load();

  // The rest of what the folders below ask of the match (MatchContext).
  MatchState CurrentState() const override { return State; }
  MatchRecord Record() const override;
  std::optional<TrackLevels> Tracks() const override;
  Cart* PlayerCart() const override;
  Cart* EnemyCart() const override;
  Cart* PairedEnemy() const override { return currEnemy.enemy.get(); }
  void DisallowFight() override;
  void DropCoin(Vector3 position, Quaternion rotation) override;
  Draw* DrawSystem() const override { return drawSystem.get(); }
  Event<>& DataLoaded() override { return onDataLoaded; }
  const std::vector<Color>& RankColors() const override { return rankColors; }
  void SaveRecord() override { Save(nullptr); }
  void SaveRecordWithPairing() override { Save(&currEnemy); }

 private:
  void SetCoins(int value);
  void ShowEmojiBubble();
  void ReloadScene();
  void KeepUnreadableRecord(const std::string& text, const std::string& problem);
  void KeepMistypedRecord();
  static std::string AsideKey();
  UpgradeManager* SceneUpgradeManager() const;
};

inline const EnumTable<GameController::States>& DescribeEnum(GameController::States*) {
  using S = GameController::States;
  static const EnumTable<S> table{{"start", S::start},       {"play", S::play},
                                  {"gameover", S::gameover}, {"win", S::win},
                                  {"draw", S::draw},         {"settings", S::settings}};
  return table;
}

}  // namespace lancers
