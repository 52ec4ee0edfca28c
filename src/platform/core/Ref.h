#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace lancers {

// What a reference read from a file names but has not looked up yet: a template, loaded when
// the reference is first followed (FieldCodec.h makes them). Follow gives the target (already
// of the reference's type) and its life token, or nulls when it cannot be had; it reports why.
class DeferredTarget {
 public:
  virtual ~DeferredTarget() = default;
  struct Followed {
    void* target = nullptr;
    std::shared_ptr<LifeToken> life;
  };
  virtual Followed Follow() const = 0;
};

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

  // A reference whose target is looked up when it is first followed.
  static Ref Deferred(std::shared_ptr<const DeferredTarget> target) {
    Ref r;
    r.deferred_ = std::move(target);
    return r;
  }
  // The deferred target while it has not been followed yet, else null.
  const DeferredTarget* deferred() const { return deferred_.get(); }

  T* get() const { return alive() ? ptr_ : FollowDeferred(); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  bool operator==(std::nullptr_t) const { return get() == nullptr; }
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
  T* FollowDeferred() const {
    if (!deferred_) return nullptr;
    // Followed once: a target that could not be had reads null from then on, reported once.
    const std::shared_ptr<const DeferredTarget> target = std::move(deferred_);
    deferred_.reset();
    DeferredTarget::Followed followed = target->Follow();
    ptr_ = static_cast<T*>(followed.target);
    life_ = std::move(followed.life);
    return alive() ? ptr_ : nullptr;
  }

  // Mutable so that following a deferred reference, which only replaces what it stands for
  // with the same target looked up, can happen in a const read.
  mutable T* ptr_ = nullptr;
  mutable std::shared_ptr<LifeToken> life_;
  mutable std::shared_ptr<const DeferredTarget> deferred_;
};

}  // namespace lancers
