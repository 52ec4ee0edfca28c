#include "platform/ui/Button.h"

namespace lancers {

bool Button::Press() {
  if (!IsInteractable()) return false;
  // Copy first: a binding may change or destroy this button.
  std::vector<CallBinding> bindings = onClickBindings;
  Ref<Button> self(this);
  for (const CallBinding& binding : bindings) binding.Invoke();
  if (self) onClick.Raise();
  onAnyClick.Raise();
  return true;
}

}  // namespace lancers
