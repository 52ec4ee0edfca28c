#pragma once

#include <glm/vec2.hpp>

namespace lancers::physics_backend {

// Where a body is, read in one call: its origin, its angle (radians, not wrapped) and the cosine
// and sine of that angle as the engine computed them for the body's transform.
struct BodyPose {
  glm::vec2 position{0.0f, 0.0f};
  float angle = 0.0f;
  float cos = 1.0f;
  float sin = 0.0f;
};

}  // namespace lancers::physics_backend
