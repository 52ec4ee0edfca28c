#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace lancers {

// A weak reference to a game object or component: the only way to hold another object across
// calls. It compares equal to null once the target has been destroyed. `T` may also be an
// interface that a component implements (a manager seen from below through a small face); the
// reference then follows the component's life, and an implementer that is no object reads as null.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target) {
    if (const Object* object = ObjectOf(target)) life_ = object->lifeToken();
  }
  Ref(T& target) : Ref(&target) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return alive() ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return alive(); }

  bool operator==(std::nullptr_t) const { return !alive(); }
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return static_cast<const void*>(get()) == static_cast<const void*>(other.get());
  }
  bool operator==(const T* other) const { return get() == other; }

  // A checked downcast; null when the target is not a U.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

 private:
  static const Object* ObjectOf(const T* target) {
    if constexpr (std::is_base_of_v<Object, T>)
      return static_cast<const Object*>(target);
    else
      return dynamic_cast<const Object*>(target);
  }
  bool alive() const { return life_ && life_->alive; }

  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> life_;
};

}  // namespace lancers
