#pragma once
#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"

namespace lancers {

// Shows and hides a target object on a timed sequence of game time.
class Blinker : public Behaviour {
 public:
  Ref<GameObject> target;
  float interval = 0.5f;
  int blinks = 0;  // how many times it has switched

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("target", &Blinker::target)
        .Field("interval", &Blinker::interval)
        .Field("blinks", &Blinker::blinks);
  }
  void Start() override { StartCoroutine(Blink()); }

 private:
  Coroutine Blink() {
    for (;;) {
      co_await WaitSeconds{interval};
      if (target) target->SetActive(!target->activeSelf());
      ++blinks;
    }
  }
};

}  // namespace lancers
