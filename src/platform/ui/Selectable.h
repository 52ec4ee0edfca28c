#pragma once
#include "platform/core/Engine.h"
#include "platform/core/MathTypes.h"

namespace lancers {

// Base of the controls the pointer acts on (buttons, sliders, input fields). The event system
// finds the control of a hit graphic as the nearest Selectable on its object or above it.
class Selectable : public Behaviour {
 public:
  bool interactable = true;

  // Whether the control takes pointer actions now: interactable, enabled and shown.
  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }

  // Pointer actions, sent by the event system only while IsInteractable().
  virtual void OnPointerDown(Vector2 /*screen*/) {}
  virtual void OnDrag(Vector2 /*screen*/) {}
  // A press and release over this same control.
  virtual void OnPointerClick() {}
};

}  // namespace lancers
