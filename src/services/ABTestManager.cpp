#include "services/ABTestManager.h"

#include "platform/core/GameObject.h"

namespace lancers {


void ABTestManager::Awake() {
  Single<ABTestManager>::Claim(*this);
  // These two variants were retired; a scene that still sets them must not bring them back.
  visualUpgrades = false;
  coins = false;
}

bool ABTestManager::IsBossMatch(int gamesWin) const {
  // (gamesWin + 1) % 10, without the overflow of the largest count.
  return bosses && gamesWin >= 1 && gamesWin % 10 == 9;
}

}  // namespace lancers
