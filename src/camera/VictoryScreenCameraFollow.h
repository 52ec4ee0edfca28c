#pragma once
#include "platform/core/Engine.h"

namespace lancers {

// Keeps its object at a fixed offset from the main camera.
class VictoryScreenCameraFollow : public Behaviour {
 public:
  Vector3 offset{0, 0, 0};

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("offset", &VictoryScreenCameraFollow::offset);
  }

  void Update() override;
};

}  // namespace lancers
