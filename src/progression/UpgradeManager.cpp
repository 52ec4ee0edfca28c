#include "progression/UpgradeManager.h"

namespace lancers {

void UpgradeManager::Init() {}

void UpgradeManager::UpdateData() {}

void UpgradeManager::UpgradeInk() {}

void UpgradeManager::UpgradeSpeed() {}

void UpgradeManager::UpgradeHealth() {}

void UpgradeManager::UpgradeOffline() {}

void UpgradeManager::BeforeUpgrade() {}

void UpgradeManager::AfterUpgrade(bool dontPlayAnim) {
  if (!dontPlayAnim) onUpgraded.Raise();
}

}  // namespace lancers
