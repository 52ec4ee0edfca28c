#include "platform/ui/EventSystem.h"

#include <algorithm>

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
  // Falls back to the current engine when the object has none; one of the two must exist.
  return e ? *e : *Engine::Current();
}

void EventSystem::OnEnable() {
  UiState& state = engine().Service<UiState>();
  state.enabledEventSystems.push_back(this);
  if (!state.currentEventSystem) state.currentEventSystem = this;
}

void EventSystem::OnDisable() {
  UiState& state = engine().Service<UiState>();
  std::erase_if(state.enabledEventSystems,
                [this](const Ref<EventSystem>& e) { return !e || e.get() == this; });
  // Hand over to another enabled one (say, a persistent object's), or to none.
  if (state.currentEventSystem == this)
    state.currentEventSystem =
        state.enabledEventSystems.empty() ? Ref<EventSystem>() : state.enabledEventSystems.front();
  pressed_ = nullptr;
  pressedOver_ = false;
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
  // The noted hit comes first: a click handler may already have hidden the graphic that a fresh
  // raycast would look for.
  if (WasOverWhenRouted(pointerId)) return true;
  const Input& input = engine().input();
  if (pointerId == -1) return RaycastAt(input.pointerPosition()) != nullptr;
  for (const Touch& touch : input.touches())
    if (touch.fingerId == pointerId) return RaycastAt(touch.position) != nullptr;
  return false;
}

bool EventSystem::WasOverWhenRouted(int64_t pointerId) const {
  // Notes from an earlier frame do not count, as when Update has not yet run in this one.
  if (routedFrame_ != engine().time().frameCount) return false;
  if (pointerId == -1) return mouseWasOver_;
  return std::find(fingersWereOver_.begin(), fingersWereOver_.end(), pointerId) !=
         fingersWereOver_.end();
}

void EventSystem::NotePressesAndReleases(const Input& input) {
  routedFrame_ = engine().time().frameCount;
  // Only the edges are noted: between them the current state answers just as well, and the
  // raycasts are not free.
  mouseWasOver_ = false;
  for (const PointerEdge& edge : input.pointerEdges())
    if (!mouseWasOver_ && RaycastAt(edge.position)) mouseWasOver_ = true;
  fingersWereOver_.clear();
  for (const Touch& touch : input.touches()) {
    bool edge = touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Ended ||
                touch.phase == TouchPhase::Canceled;
    if (edge && RaycastAt(touch.position)) fingersWereOver_.push_back(touch.fingerId);
  }
}

void EventSystem::PointerPressed(Vector2 at) {
  Selectable* control = ControlAt(at);
  pressed_ = control;
  pressedOver_ = control != nullptr;
  selected_ = nullptr;
  if (control && control->IsInteractable()) {
    if (dynamic_cast<InputField*>(control)) selected_ = control;
    control->OnPointerDown(at);
  }
}

void EventSystem::PointerReleased(Vector2 at) {
  Ref<Selectable> pressed = pressed_;
  pressed_ = nullptr;
  pressedOver_ = false;
  Selectable* control = ControlAt(at);
  if (control && pressed == control && control->IsInteractable()) control->OnPointerClick();
}

void EventSystem::Update() {
  // Only the current one routes, so a second event system (one kept across scene loads, say)
  // does not click every control twice.
  UiState& state = engine().Service<UiState>();
  if (state.currentEventSystem != this) return;
  const Input& input = engine().input();
  NotePressesAndReleases(input);
  // Each press and release where it happened: a quick click comes down and up within one
  // frame, and a quick second click may release the first press and start its own.
  const std::vector<PointerEdge>& edges = input.pointerEdges();
  for (const PointerEdge& edge : edges) {
    if (edge.down)
      PointerPressed(edge.position);
    else
      PointerReleased(edge.position);
  }
  if (edges.empty() && input.pointerHeld()) {
    if (Selectable* control = pressed_.get()) {
      Vector2 at = input.pointerPosition();
      if (control->IsInteractable()) control->OnDrag(at);
      pressedOver_ = pressed_ && ControlAt(at) == pressed_.get();
    }
  }
  if (auto* field = dynamic_cast<InputField*>(selected_.get()); field && field->IsInteractable())
    field->TypeKeys(input);
}

}  // namespace lancers
