/*
 * Looks components up by C++ type: the queries test components with dynamic_cast, so asking for a
 * base class also finds components derived from it. The Component versions forward to the owning
 * GameObject. Returned pointers are borrowed, since the GameObject owns its components.
 */
#pragma once
// Template members of GameObject and Component; included at the end of GameObject.h.
#include <typeindex>

#include "platform/core/Transform.h"

namespace lancers {

const TypeInfo& TypeInfoFor(std::type_index type);

template <class T>
T* GameObject::AddComponent() {
  // The static_cast is unchecked: it relies on the type info found for T creating a T.
  return static_cast<T*>(AddComponent(TypeInfoFor(typeid(T))));
}

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  // The recursion repeats this test at each level, so an inactive child hides its whole subtree
  // while its siblings are still searched.
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (auto& child : children_)
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<Component*> all;
  CollectComponents(includeInactive, all);
  std::vector<T*> out;
  for (Component* c : all)
    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  // The search starts at this object itself and ignores active flags.
  for (const GameObject* o = this; o; o = o->parent_)
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject().GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject().GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject().GetComponentInParent<T>();
}

}  // namespace lancers
