#include "screens/FloatTipManager.h"

namespace lancers {

void FloatTipManager::Show(const std::string& msg, float staySeconds) {
  if (inst_) inst_->showTip(msg, staySeconds);
}

// A later manager replaces an earlier one.
void FloatTipManager::Awake() {
  inst_ = this;
}

void FloatTipManager::showTip(const std::string& msg, float staySeconds) {
  (void)msg;
  (void)staySeconds;
}

}  // namespace lancers
