/*
 * Keeps the two objects opposite, so their visibility is the stored state; with either one
 * missing, the switch reads as off and ignores writes.
 */
#include "screens/SwitchBtn.h"

namespace lancers {

void SwitchBtn::Awake() {}

bool SwitchBtn::isOn() const {
  return objOff && objOn && objOn->activeSelf();
}

void SwitchBtn::SetIsOn(bool value) {
  if (!objOff || !objOn) return;
  objOff->SetActive(!value);
  objOn->SetActive(value);
}

}  // namespace lancers
