/*
 * Looks up the ad name of the button's track; UpdateData ignores its arguments.
 */
#include "progression/UpgradeButton.h"

namespace lancers {

std::string UpgradeButton::AdNameOf(Types type) {
  switch (type) {
    case Types::Ink:
      return "dj_mfzs";
    case Types::Speed:
      return "box_mfzs";
    case Types::Health:
      return "buff_mfzs";
    case Types::Offline:
      return "gold_mfzs";
    case Types::None:
      break;
  }
  return "";
}

void UpgradeButton::Awake() {
  // Looked up once, so changing theType later leaves adName() as it was.
  adName_ = AdNameOf(theType);
}

void UpgradeButton::UpdateData(int lvl, int price) {
  (void)lvl;
  (void)price;
}

}  // namespace lancers
