#pragma once
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace lancers {

// Component lookups over everything that is running: the active scene first, then the objects
// kept across scene loads. Only components on active objects count, in hierarchy order. Null
// (or empty) without a current engine.
template <class T>
T* FindObjectOfType() {
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  if (T* found = e->activeScene().FindObjectOfType<T>()) return found;
  return e->persistentScene().FindObjectOfType<T>();
}

template <class T>
std::vector<T*> FindObjectsOfType() {
  Engine* e = Engine::Current();
  if (!e) return {};
  std::vector<T*> out = e->activeScene().FindObjectsOfType<T>();
  std::vector<T*> kept = e->persistentScene().FindObjectsOfType<T>();
  out.insert(out.end(), kept.begin(), kept.end());
  return out;
}

}  // namespace lancers
