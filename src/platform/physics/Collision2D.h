#pragma once

#include "platform/core/MathTypes.h"

namespace lancers {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

// One begun touch as one side sees it. The pointers are valid only during the
// OnCollisionEnter2D call that receives it; keep a Ref to hold on to any of them.
struct Collision2D {
  Collider2D* collider = nullptr;       // this side's collider
  Collider2D* otherCollider = nullptr;  // the collider touched
  Rigidbody2D* rigidbody = nullptr;     // this side's body; null for a static collider
  Rigidbody2D* otherRigidbody = nullptr;
  GameObject* gameObject = nullptr;  // the other collider's own object
  Transform* transform = nullptr;    // the other collider's own transform
  // This side's velocity minus the other's at the contact point, when the touch began.
  Vector2 relativeVelocity{0, 0};
  Vector2 point{0, 0};   // world contact point
  Vector2 normal{0, 0};  // unit, pointing from this side towards the other

  // The object of the other side's body, or the other collider's own object when it has no
  // body: the object that stands for "what was hit" when the collider sits on a child.
  GameObject* otherBodyObject() const;
  // The relative speed of the touch (length of relativeVelocity).
  float relativeSpeed() const;
};

}  // namespace lancers
