#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

#include "platform/physics_backend/BodyType.h"

namespace lancers::physics_backend {

struct BodyDef {
  BodyType type = BodyType::Dynamic;
  glm::vec2 position{0.0f, 0.0f};
  float angle = 0.0f;  // radians, counter-clockwise
  glm::vec2 linearVelocity{0.0f, 0.0f};
  float angularVelocity = 0.0f;  // radians per second
  float gravityScale = 1.0f;
  float linearDamping = 0.0f;
  float angularDamping = 0.0f;
  float mass = 1.0f;  // target mass of a dynamic body, kept whatever its shapes are
  bool fixedRotation = false;
  bool enabled = true;
  // Continuous collision against dynamic bodies too; needs the world's continuous collision on.
  bool bullet = false;
  uint64_t userData = 0;
};

}  // namespace lancers::physics_backend
