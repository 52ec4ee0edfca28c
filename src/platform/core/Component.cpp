#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace lancers {

Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::typeName() const { return type_->name; }

bool Component::isActiveAndEnabled() const {
  return IsEnabledFlag() && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::Update() {
  type_->skipUpdate = true;
  if (Engine* e = gameObject_->engine()) e->LeavePhase(*this, 0);
}
void Component::FixedUpdate() {
  type_->skipFixedUpdate = true;
  if (Engine* e = gameObject_->engine()) e->LeavePhase(*this, 1);
}
void Component::LateUpdate() {
  type_->skipLateUpdate = true;
  if (Engine* e = gameObject_->engine()) e->LeavePhase(*this, 2);
}

void Behaviour::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  if (Engine* e = gameObject().engine()) e->OnBehaviourEnabledChanged(*this);
}

}  // namespace lancers
