#pragma once

#include "platform/physics_backend/PhysicsBounds.h"

namespace lancers {

// An axis-aligned box in world units: the component's name for the back-end's bounds.
using Bounds2D = physics_backend::PhysicsBounds;

}  // namespace lancers
