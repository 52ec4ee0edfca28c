#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Single.h"

namespace lancers {

class Cart;
class Draw;

// The state of a match: it goes `draw` → `play` → `win` or `gameover`.
enum class MatchState : std::int32_t {
  start = 0,
  play = 1,
  gameover = 2,
  win = 3,
  draw = 4,
  settings = 5
};

// What the progress record read at start-up says.
struct MatchRecord {
  int gamesWin = 0;
  int lvlInk = 1;
  int lvlSpeed = 1;
  int lvlHealth = 1;
  int lvlOffline = 1;
};

// What the upgrade tracks hold now (the stored levels and every purchase since), with their
// health tuning.
struct TrackLevels {
  int lvlInk = 1;
  int lvlSpeed = 1;
  int lvlHealth = 1;
  int lvlOffline = 1;
  int hpMultiplicator = 0;
  int playerHpMultiplicator = 0;
  int hpReductionMultiplicator = 0;
  int playerHpReductionMultiplicator = 0;
};

// The match as the folders below it see it: the camera, the fight, the drawing and the screens
// ask it questions and tell it what happened, and never include the controller. The match
// controller implements it and takes `Single<MatchContext>` in its Awake.
class MatchContext {
 public:
  virtual ~MatchContext() = default;

  virtual MatchState CurrentState() const = 0;
  virtual MatchRecord Record() const = 0;
  // Nothing in a match without upgrade tracks.
  virtual std::optional<TrackLevels> Tracks() const = 0;
  // This match's carts, or null before they are placed.
  virtual Cart* PlayerCart() const = 0;
  virtual Cart* EnemyCart() const = 0;
  // The opponent of the pairing kept in the record (what a rewarded retry meets again).
  virtual Cart* PairedEnemy() const = 0;
  virtual Draw* DrawSystem() const = 0;
  virtual int Coins() const = 0;
  // Raised once the record has been read at start-up.
  virtual Event<>& DataLoaded() = 0;
  // The colour of each rank, from the lowest.
  virtual const std::vector<Color>& RankColors() const = 0;
  // Every change of the balance comes through here: the captions follow and the record is saved.
  virtual void Coins(int value) = 0;

  // Whether this frame's press or release went to a screen widget rather than to the drawing.
  virtual bool isUIClicked() const = 0;
  virtual void HideDrawTutor() = 0;
  // A stroke made the cart fit to fight, or the drawing was cleared.
  virtual void AllowFight() = 0;
  virtual void DisallowFight() = 0;
  virtual void Win() = 0;
  virtual void Lose() = 0;
  virtual void AddCoins(std::int64_t amount) = 0;
  // A coin from the scene's coin template at `position`, picked up a second later.
  virtual void DropCoin(Vector3 position, Quaternion rotation) = 0;
  // Writes the whole record; the second also keeps this match's pairing for the next start.
  virtual void SaveRecord() = 0;
  // The win screen's reward, `multiplier` times the match's coins.
  virtual void SetExtraCoins(int multiplier) = 0;
  // A new match against a new opponent.
  virtual void Restart() = 0;
  virtual void SaveRecordWithPairing() = 0;

  static MatchContext* Get() { return Single<MatchContext>::Get(); }
};

}  // namespace lancers
