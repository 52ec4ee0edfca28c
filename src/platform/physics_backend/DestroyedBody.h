#pragma once

#include <vector>

#include "platform/physics_backend/PhysicsHandle.h"

namespace lancers::physics_backend {

// What went with a destroyed body, so the owners of those handles can drop them.
struct DestroyedBody {
  std::vector<JointId> joints;
  std::vector<ShapeId> shapes;
};

}  // namespace lancers::physics_backend
