#pragma once
#include "platform/core/Engine.h"
#include "platform/core/Single.h"

namespace lancers {

// The switches that turn variants of the game on and off, set in the scene. Readers go through
// `instance` at the moment they need a switch and keep no copy. `visualUpgrades` and `coins`
// are forced off at creation, whatever the scene says.
class ABTestManager : public Behaviour {
 public:
  static inline Ref<ABTestManager>& instance = Single<ABTestManager>::slot;

  bool rewardedVideos = false;
  bool visualUpgrades = false;
  bool emojiBubble = false;
  bool coins = false;
  bool oldMoney = false;
  bool bosses = false;
  bool dynamicResolutionCamera = false;
  bool incremental = false;
  bool highSpeed = false;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("rewardedVideos", &ABTestManager::rewardedVideos)
        .Field("visualUpgrades", &ABTestManager::visualUpgrades)
        .Field("emojiBubble", &ABTestManager::emojiBubble)
        .Field("coins", &ABTestManager::coins)
        .Field("oldMoney", &ABTestManager::oldMoney)
        .Field("bosses", &ABTestManager::bosses)
        .Field("dynamicResolutionCamera", &ABTestManager::dynamicResolutionCamera)
        .Field("incremental", &ABTestManager::incremental)
        .Field("highSpeed", &ABTestManager::highSpeed);
  }

  void Awake() override;

  // The boss rule: with `gamesWin` wins so far, whether this match is a boss match.
  bool IsBossMatch(int gamesWin) const;
};

}  // namespace lancers
