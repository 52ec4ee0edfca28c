#pragma once
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"

namespace lancers {

class Template;

// Deep copies of object trees: serialized fields are copied, references into the copied tree
// point at the copies, references outside it are kept, run-time fields start fresh.
class ObjectCloner {
 public:
  // A detached copy, not awake, in no scene.
  static std::unique_ptr<GameObject> Clone(const GameObject& original);
  // Places a detached tree in the active scene (or under `parent`) and runs its Awake/OnEnable;
  // position and rotation, when given, are world values.
  static GameObject* AdoptAndActivate(std::unique_ptr<GameObject> root, Transform* parent,
                                      const Vector3* position, const Quaternion* rotation);
};

// Copies into the active scene (or under `parent`) and activates the copy at once. The copy is
// named "<original>(Clone)" and keeps the original's local position, rotation and scale, so under
// `parent` it sits where the original sat relative to its own parent.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const Template& original, Transform* parent = nullptr);
GameObject* Instantiate(const Template& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
// The copy of a component: its whole object is copied, the matching component returned.
template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr);

template <class T>
T* Instantiate(const T& component, Transform* parent) {
  const GameObject& original = component.gameObject();
  int index = 0;
  for (auto& c : original.components()) {
    if (c.get() == &component) break;
    ++index;
  }
  GameObject* copy = Instantiate(original, parent);
  return copy ? static_cast<T*>(copy->components()[index].get()) : nullptr;
}

}  // namespace lancers
