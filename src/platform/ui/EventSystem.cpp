#include "platform/ui/EventSystem.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiNode.h"
#include "platform/ui/UiState.h"

namespace lancers {

Ref<EventSystem> EventSystem::current() {
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  UiState* state = engine->FindService<UiState>();
  return state ? state->currentEventSystem : Ref<EventSystem>();
}

Engine& EventSystem::engine() const {
  Engine* e = gameObject().engine();
  return e ? *e : *Engine::Current();
}

void EventSystem::OnEnable() {
  UiState& state = engine().Service<UiState>();
  if (!state.currentEventSystem) state.currentEventSystem = this;
}

void EventSystem::OnDisable() {
  UiState& state = engine().Service<UiState>();
  if (state.currentEventSystem == this) state.currentEventSystem = nullptr;
  pressed_ = nullptr;
  selected_ = nullptr;
}

Graphic* EventSystem::RaycastAt(Vector2 screen) const {
  return RaycastScreenUi(engine(), screen);
}

Selectable* EventSystem::ControlAt(Vector2 screen) const {
  Graphic* hit = RaycastAt(screen);
  return hit ? hit->GetComponentInParent<Selectable>() : nullptr;
}

bool EventSystem::IsPointerOverGameObject(int64_t pointerId) const {
  const Input& input = engine().input();
  if (pointerId == -1) return RaycastAt(input.pointerPosition()) != nullptr;
  for (const Touch& touch : input.touches())
    if (touch.fingerId == pointerId) return RaycastAt(touch.position) != nullptr;
  return false;
}

void EventSystem::Update() {
  const Input& input = engine().input();
  Vector2 at = input.pointerPosition();
  if (input.pointerDown()) {
    Selectable* control = ControlAt(at);
    pressed_ = control;
    selected_ = nullptr;
    if (control && control->IsInteractable()) {
      if (dynamic_cast<InputField*>(control)) selected_ = control;
      control->OnPointerDown(at);
    }
  } else if (input.pointerHeld()) {
    if (Selectable* control = pressed_.get(); control && control->IsInteractable())
      control->OnDrag(at);
  }
  if (input.pointerUp()) {
    Ref<Selectable> pressed = pressed_;
    pressed_ = nullptr;
    Selectable* control = ControlAt(at);
    if (control && pressed == control && control->IsInteractable()) control->OnPointerClick();
  }
  if (auto* field = dynamic_cast<InputField*>(selected_.get()); field && field->IsInteractable())
    field->TypeKeys(input);
}

}  // namespace lancers
