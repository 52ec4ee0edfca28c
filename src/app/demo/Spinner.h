#pragma once
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace lancers {

// Turns its object about z at a steady rate of game time.
class Spinner : public Behaviour {
 public:
  float degreesPerSecond = 90;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("degreesPerSecond", &Spinner::degreesPerSecond).Op("Reverse", &Spinner::Reverse);
  }
  void Update() override { transform().Rotate({0, 0, degreesPerSecond * Time::deltaTime()}); }
  void Reverse() { degreesPerSecond = -degreesPerSecond; }
};

}  // namespace lancers
