#pragma once
#include <vector>

#include "platform/core/Event.h"
#include "platform/ui/CallBinding.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace lancers {

// A control that clicks on a press and release over it. A click runs the scene's bindings in
// order, then the code-side onClick listeners, then `onAnyClick`. A non-interactable, disabled or
// hidden button never clicks.
class Button : public Selectable {
 public:
  std::vector<CallBinding> onClickBindings;  // "onClick" in scene data
  Event<> onClick;
  // Raised after every click of any button, for listeners that serve them all (a click sound).
  static inline Event<> onAnyClick;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.template Requires<RectTransform>()
        .Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClickBindings)
        .Op("Press", &Button::Press);
  }

  // Clicks now if the button is interactable; returns whether it clicked.
  bool Press();
  void OnPointerClick() override { Press(); }
};

}  // namespace lancers
