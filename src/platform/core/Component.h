#pragma once
#include <string>
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace lancers {

class GameObject;
class Transform;
class TypeInfo;
class Engine;
class Collider2D;
struct Collision2D;

// Base of every component. The engine calls the virtual hooks at the moments described in
// docs/engine-model.md; a component overrides only what it needs.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const TypeInfo& type() const { return *type_; }
  const std::string& typeName() const;

  // Whether the engine should treat this component as switched on (Behaviours can be disabled).
  virtual bool IsEnabledFlag() const { return true; }
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Life-cycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The registry sees which of these a type overrides: a type without one is never called for it,
  // so idle components cost nothing per frame. The base versions do nothing.
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D&) {}

  // Engine-internal notifications.
  virtual void OnTransformChanged() {}
  virtual void OnLayerChanged() {}
  virtual void OnParentChanged() {}

 private:
  friend class GameObject;
  friend class Engine;
  friend class TypeInfo;
  friend class SceneLoader;
  friend class ObjectCloner;

  GameObject* gameObject_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enabledState_ = false;  // OnEnable has run without a matching OnDisable
  bool destroyed_ = false;     // OnDestroy has run
  int phaseSlot_[3] = {-1, -1, -1};
};

// A component that can be switched on and off.
class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool IsEnabledFlag() const override { return enabled_; }

  // Game-time repeating and delayed calls of registered operations, by name.
  void Invoke(const std::string& method, float delay);
  void InvokeRepeating(const std::string& method, float delay, float period);
  void CancelInvoke();
  void CancelInvoke(const std::string& method);
  bool IsInvoking(const std::string& method) const;

  // Timed sequences owned by this behaviour: they end when it is destroyed or its object is
  // deactivated, or on StopAllCoroutines.
  CoroutineHandle StartCoroutine(Coroutine routine);
  // Stops one sequence started here (and the child it awaits); the others run on.
  void StopCoroutine(CoroutineHandle handle);
  void StopAllCoroutines();

 private:
  friend class SceneLoader;
  bool enabled_ = true;
};

}  // namespace lancers
