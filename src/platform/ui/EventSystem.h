#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"

namespace lancers {

class Graphic;
class Input;

// Routes the pointer to the screen controls, early in every frame. The control under a point
// is the nearest Selectable on or above the top-most raycast-target graphic there. A press
// remembers its control; a release over the same control clicks it; a release elsewhere does
// nothing. A press on an input field selects it for typing; a press elsewhere deselects it.
// The first enabled event system is the current one, and only it routes; when it is switched
// off or destroyed, another enabled one takes over.
class EventSystem : public Behaviour {
 public:
  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Order(-1000);
  }

  // The current event system of the current engine; null when there is none.
  static Ref<EventSystem> current();

  // Whether the mouse (−1) or the finger with that id is over a screen control now, from the
  // current input state (right at any time in the frame). A finger that is not down is not.
  // In a frame where that pointer was pressed or released, it is also over one when it was at
  // the moment this frame's input was routed: a click that hides its own button must not let
  // the release fall through to the game behind it.
  bool IsPointerOverGameObject(int64_t pointerId = -1) const;
  // The top-most raycast-target graphic under a screen point, or null.
  Graphic* RaycastAt(Vector2 screen) const;
  // The control under a screen point, or null.
  Selectable* ControlAt(Vector2 screen) const;

  Selectable* pressed() const { return pressed_.get(); }
  // Whether the pointer holds this control pressed and is over it now (a pressed button
  // draws pressed).
  bool IsHeldOver(const Selectable& control) const {
    return pressedOver_ && pressed_.get() == &control;
  }
  Selectable* selected() const { return selected_.get(); }
  void SetSelected(Selectable* control) { selected_ = control; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Engine& engine() const;
  // Notes which pointers pressed or released over a hit this frame, before any click runs.
  void NotePressesAndReleases(const Input& input);
  bool WasOverWhenRouted(int64_t pointerId) const;
  void PointerPressed(Vector2 at);
  void PointerReleased(Vector2 at);

  long routedFrame_ = -1;
  bool mouseWasOver_ = false;
  std::vector<int64_t> fingersWereOver_;
  Ref<Selectable> pressed_;
  bool pressedOver_ = false;
  Ref<Selectable> selected_;
};

}  // namespace lancers
