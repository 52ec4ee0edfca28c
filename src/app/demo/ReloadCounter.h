#pragma once
#include "platform/core/Engine.h"

namespace lancers {

// Survives scene loads and counts them; the first one alive is the one kept.
class ReloadCounter : public Behaviour {
 public:
  int loads = 0;

  static inline Ref<ReloadCounter> instance;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("loads", &ReloadCounter::loads);
  }
  void Awake() override {
    if (instance && instance.get() != this) {
      ++instance->loads;
      Destroy(&gameObject());
      return;
    }
    instance = this;
    ++loads;
    DontDestroyOnLoad(gameObject());
  }
};

}  // namespace lancers
