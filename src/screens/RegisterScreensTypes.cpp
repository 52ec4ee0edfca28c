/*
 * Binds the screen component classes to string names in the given registry. The names are
 * literals, so renaming a class leaves its registered name as it was. A new component needs both
 * its include and a line in the function.
 */
#include "screens/RegisterScreensTypes.h"

#include "platform/core/TypeRegistry.h"
#include "screens/CoinCounter.h"
#include "screens/DriveHint.h"
#include "screens/ExitPanel.h"
#include "screens/FloatTipManager.h"
#include "screens/LevelLoader.h"
#include "screens/MyHutui.h"
#include "screens/StrokeTips.h"
#include "screens/SwitchBtn.h"
#include "screens/UIManager.h"

namespace lancers {

void RegisterScreensTypes(TypeRegistry& registry) {
  registry.Register<SwitchBtn>("SwitchBtn");
  registry.Register<UIManager>("UIManager");
  registry.Register<ExitPanel>("ExitPanel");
  registry.Register<FloatTipManager>("FloatTipManager");
  registry.Register<MyHutui>("MyHutui");
  registry.Register<LevelLoader>("LevelLoader");
  registry.Register<CoinCounter>("CoinCounter");
  registry.Register<StrokeTips>("StrokeTips");
  registry.Register<DriveHint>("DriveHint");
}

}  // namespace lancers
