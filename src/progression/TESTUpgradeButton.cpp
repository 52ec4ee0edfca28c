/*
 * Both methods do nothing; typed text is accepted and discarded.
 */
#include "progression/TESTUpgradeButton.h"

namespace lancers {

void TESTUpgradeButton::Awake() {}

void TESTUpgradeButton::OnValueChanged(const std::string& value) {
  (void)value;
}

}  // namespace lancers
