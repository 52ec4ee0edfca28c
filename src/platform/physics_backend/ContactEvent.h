#pragma once

#include <glm/vec2.hpp>

#include "platform/physics_backend/PhysicsHandle.h"

namespace lancers::physics_backend {

// One touch between two logical shapes. A shape made of several pieces (a capsule, a concave
// polygon) still produces one begin and one end per shape pair. A touch keeps the kind it began
// with, and its end names the shapes in the same order as its begin. A shape's removal ends its
// touches silently. Handles in an event go stale if their object is destroyed before the event
// is read.
struct ContactEvent {
  enum class Kind { CollisionBegin, CollisionEnd, TriggerBegin, TriggerEnd };

  Kind kind = Kind::CollisionBegin;
  ShapeId shapeA;
  ShapeId shapeB;
  BodyId bodyA;
  BodyId bodyB;
  // Velocity of A minus velocity of B at the contact point, taken when the touch began, before
  // the solver separated them. Zero for end events.
  glm::vec2 relativeVelocity{0.0f, 0.0f};
  // World contact point; for triggers the centre of the overlap of the two pieces' bounds, for
  // end events roughly where they parted.
  glm::vec2 point{0.0f, 0.0f};
  // Unit normal pointing from A to B; zero for triggers and end events.
  glm::vec2 normal{0.0f, 0.0f};
};

}  // namespace lancers::physics_backend
