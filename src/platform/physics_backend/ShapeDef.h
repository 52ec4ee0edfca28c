#pragma once

#include <cstdint>

namespace lancers::physics_backend {

struct ShapeDef {
  bool isSensor = false;  // reports TriggerBegin/TriggerEnd and never pushes
  int layer = 0;          // 0..31, filtered by the world's layer collision matrix
  float friction = 0.4f;
  float bounciness = 0.0f;  // restitution
  uint64_t userData = 0;
};

}  // namespace lancers::physics_backend
