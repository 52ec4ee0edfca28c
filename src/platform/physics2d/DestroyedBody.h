#pragma once

#include <vector>

#include "platform/physics2d/PhysicsHandle.h"

namespace lancers::physics {

// What went with a destroyed body, so the owners of those handles can drop them.
struct DestroyedBody {
  std::vector<JointId> joints;
  std::vector<ShapeId> shapes;
};

}  // namespace lancers::physics
