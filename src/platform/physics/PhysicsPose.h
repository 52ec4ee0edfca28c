#pragma once

#include "platform/core/MathTypes.h"
#include "platform/physics/ShapeFrame.h"

namespace lancers {

// Where a body sits in the plane: the origin of its transform and its turn about z (radians).
// Scale and mirror are not part of the pose; they shape the colliders instead.
struct PhysicsPose {
  Vector2 position{0, 0};
  float angle = 0;
};

namespace physics_pose {
PhysicsPose FromMatrix(const Matrix4& world);
// The map from a collider's local space into the frame of a body at `body`'s pose.
ShapeFrame Between(const Matrix4& body, const Matrix4& collider);
// The map for a collider on the body's own transform: just the world scale, mirror in x.
ShapeFrame OfScale(Vector3 lossyScale);
Vector3 ScaleOf(const Matrix4& world);
// The turn about z whose cosine and sine are given, as a quaternion with w ≥ 0.
Quaternion TurnOf(float cos, float sin);
}  // namespace physics_pose

}  // namespace lancers
