/*
 * Plain value box that works out its centre, full size and half size from two stored corners.
 */
#pragma once

#include <glm/vec2.hpp>

namespace lancers::physics_backend {

// Axis-aligned box in world coordinates.
struct PhysicsBounds {
  glm::vec2 min{0.0f, 0.0f};
  glm::vec2 max{0.0f, 0.0f};

  glm::vec2 center() const { return (min + max) * 0.5f; }
  glm::vec2 size() const { return max - min; }
  glm::vec2 extents() const { return (max - min) * 0.5f; }
  // Edges count as inside; NaN never is.
  bool Contains(glm::vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
};

}  // namespace lancers::physics_backend
