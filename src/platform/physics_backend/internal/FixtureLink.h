#pragma once

// Internal to the physics back-end.

#include "platform/physics_backend/PhysicsHandle.h"

namespace lancers::physics_backend::internal {

// Every engine fixture of one logical shape points at the shape's link through its user data.
// It lives on the heap so the pointer survives the shape table growing.
struct FixtureLink {
  ShapeId shape;
  BodyId body;
  int layer = 0;
  // Set just before the shape's fixtures are destroyed, so the end of its touches is not
  // reported for a shape the caller has already let go of.
  bool dying = false;
};

}  // namespace lancers::physics_backend::internal
