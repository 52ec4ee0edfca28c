/*
 * Finds the object that stands for the other side of a touch and measures the touch's speed.
 */
#include "platform/physics/Collision2D.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"

namespace lancers {

GameObject* Collision2D::otherBodyObject() const {
  if (otherRigidbody) return &otherRigidbody->gameObject();
  return gameObject;
}

float Collision2D::relativeSpeed() const {
  return glm::length(relativeVelocity);
}

}  // namespace lancers
