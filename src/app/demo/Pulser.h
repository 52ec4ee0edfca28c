#pragma once
#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace lancers {

// Punches its object's scale once every `period` seconds of game time, so the loop test scene
// keeps a tween running.
class Pulser : public Behaviour {
 public:
  Vector3 punch{0.2f, 0.2f, 0};
  float duration = 0.4f;
  float period = 1;
  int pulses = 0;  // how many punches it has started

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("punch", &Pulser::punch)
        .Field("duration", &Pulser::duration,
               [](const float& v) {
                 return v >= 0 ? std::string() : std::string("duration must not be negative");
               })
        .Field("period", &Pulser::period,
               [](const float& v) {
                 return v > 0 ? std::string() : std::string("period must be greater than 0");
               })
        .Field("pulses", &Pulser::pulses);
  }
  void Start() override { StartCoroutine(Pulse()); }

 private:
  Coroutine Pulse() {
    for (;;) {
      co_await WaitSeconds{period};
      Tweens::PunchScale(transform(), punch, duration);
      ++pulses;
    }
  }
};

}  // namespace lancers
