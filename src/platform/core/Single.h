#pragma once
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/system/Log.h"

namespace lancers {

// The one place where the single instance of a manager type lives, and the one way to reach it.
// A manager claims the place in its Awake; the names the scenes know it by (`inst`, `instance`)
// are references to `slot`, so every spelling reads the same instance.
//
//   static inline Ref<GameController>& inst = Single<GameController>::slot;
//   void GameController::Awake() { if (!Single<GameController>::Claim(*this)) return; ... }
//   if (GameController* game = Single<GameController>::Require("Rider")) game->Win();
template <class T>
class Single {
 public:
  static inline Ref<T> slot;

  // For a manager whose first instance stays: with another live instance that is not on its way
  // out, destroys `self`'s object and returns false; otherwise `self` becomes the instance.
  static bool Claim(T& self) {
    if (T* live = slot.get(); live && live != &self && !live->IsDestroyRequested()) {
      Destroy(&self.gameObject());
      return false;
    }
    Take(self);
    return true;
  }

  // For a manager whose latest instance is the one asked (a popup, a tip layer).
  static void Take(T& self) {
    slot = &self;
    reported_ = false;
  }

  // The live instance, or null.
  static T* Get() { return slot.get(); }

  // The live instance. When there is none, says so once (an engine error naming the type and
  // `who` wanted it) until an instance claims the place again, and returns null.
  static T* Require(std::string_view who) {
    if (T* live = slot.get()) return live;
    if (!reported_) {
      reported_ = true;
      Log::EngineError(std::string(who) + ": no " + TypeName() + " in the scene");
    }
    return nullptr;
  }

 private:
  // The name the type is registered under, as scenes spell it.
  static std::string TypeName() {
    Engine* engine = Engine::Current();
    const TypeInfo* info = engine ? engine->registry().Find(typeid(T)) : nullptr;
    return info ? info->name : typeid(T).name();
  }

  static inline bool reported_ = false;
};

}  // namespace lancers
