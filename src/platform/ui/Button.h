#pragma once
#include <vector>

#include "platform/core/Event.h"
#include "platform/ui/CallBinding.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace lancers {

// A control that clicks on a press and release over it. A click runs the scene's bindings in
// order, then the code-side onClick listeners. A non-interactable, disabled or hidden button
// never clicks. While the pointer holds it pressed and is over it, its own graphics are
// tinted by pressedColor and it draws (with its children) scaled by pressedScale about its
// pivot; its layout and hit rect stay put. A non-interactable one tints by disabledColor.
class Button : public Selectable {
 public:
  std::vector<CallBinding> onClickBindings;  // "onClick" in scene data
  Event<> onClick;
  Color pressedColor{0.82f, 0.82f, 0.82f, 1};
  float pressedScale = 0.94f;
  Color disabledColor{0.6f, 0.6f, 0.6f, 0.75f};

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.template Requires<RectTransform>()
        .Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClickBindings)
        .Field("pressedColor", &Button::pressedColor)
        .Field("pressedScale", &Button::pressedScale,
               [](const float& v) {
                 return v > 0 && v <= 4 ? std::string()
                                        : std::string("pressedScale must be above 0, at most 4");
               })
        .Field("disabledColor", &Button::disabledColor)
        .Op("Press", &Button::Press);
  }

  // Clicks now if the button is interactable; returns whether it clicked.
  bool Press();
  void OnPointerClick() override { Press(); }
};

}  // namespace lancers
