#include "screens/SwitchBtn.h"

#include "platform/core/Transform.h"

namespace lancers {

namespace {

GameObject* ChildNamed(Transform& owner, const char* name) {
  Transform* child = owner.Find(name);
  return child ? &child->gameObject() : nullptr;
}

}  // namespace

// The switch starts off; its owner sets the real state when the dialog opens.
void SwitchBtn::Awake() {
  if (!objOff) objOff = ChildNamed(transform(), "markOff");
  if (!objOn) objOn = ChildNamed(transform(), "bgOn");
  SetIsOn(false);
}

bool SwitchBtn::isOn() const {
  return objOff && objOn && objOn->activeSelf();
}

void SwitchBtn::SetIsOn(bool value) {
  if (!objOff || !objOn) return;
  objOff->SetActive(!value);
  objOn->SetActive(value);
}

}  // namespace lancers
