/*
 * Answers a component's questions through its object and type, and passes enable changes on to the
 * engine.
 */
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

void Behaviour::SetEnabled(bool value) {
  if (value == enabled_) return;
  // Set before the call, because the engine reads IsEnabledFlag to choose between enabling and
  // disabling.
  enabled_ = value;
  if (Engine* e = gameObject().engine()) e->OnBehaviourEnabledChanged(*this);
}

}  // namespace lancers
