#pragma once

#include <glm/vec2.hpp>

namespace lancers::physics_backend {

// Axis-aligned box in world coordinates.
struct PhysicsBounds {
  glm::vec2 lower{0.0f, 0.0f};
  glm::vec2 upper{0.0f, 0.0f};
};

}  // namespace lancers::physics_backend
