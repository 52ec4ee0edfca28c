/*
 * Registers the progression components under string names that match their class names. The
 * strings are independent of the C++ identifiers, so renaming a class does not change its
 * registered name.
 */
#include "progression/RegisterProgressionTypes.h"

#include "platform/core/TypeRegistry.h"
#include "progression/OfflineEarningsView.h"
#include "progression/TESTUpgradeButton.h"
#include "progression/UpgradeButton.h"
#include "progression/UpgradeManager.h"

namespace lancers {

void RegisterProgressionTypes(TypeRegistry& registry) {
  registry.Register<UpgradeButton>("UpgradeButton");
  registry.Register<UpgradeManager>("UpgradeManager");
  registry.Register<TESTUpgradeButton>("TESTUpgradeButton");
  registry.Register<OfflineEarningsView>("OfflineEarningsView");
}

}  // namespace lancers
