#include "platform/physics/PhysicsPose.h"

#include <cmath>

#include "platform/core/Transform.h"

namespace lancers::physics_pose {

PhysicsPose FromMatrix(const Matrix4& world) {
  // The image of the y axis is untouched by a mirror in x, so a mirrored body reads back the
  // mirror image of the angle.
  PhysicsPose pose;
  pose.position = Vector2(world[3].x, world[3].y);
  pose.angle = std::atan2(-world[1].x, world[1].y);
  return pose;
}

ShapeFrame Between(const Matrix4& body, const Matrix4& collider) {
  PhysicsPose pose = FromMatrix(body);
  float c = std::cos(pose.angle), s = std::sin(pose.angle);
  glm::mat2 inverseTurn(c, -s, s, c);  // rotation by −angle (columns)
  glm::mat2 linear{Vector2(collider[0]), Vector2(collider[1])};
  ShapeFrame frame;
  frame.linear = inverseTurn * linear;
  frame.translation = inverseTurn * (Vector2(collider[3]) - pose.position);
  return frame;
}

ShapeFrame OfScale(Vector3 lossyScale) {
  ShapeFrame frame;
  frame.linear = glm::mat2(lossyScale.x, 0, 0, lossyScale.y);
  return frame;
}

Quaternion TurnOf(float cos, float sin) {
  // (1 + cos, sin) and (sin, 1 − cos) both point along (cos a/2, sin a/2); take the one far
  // from zero. No trigonometry: the engine has already worked out the cosine and sine.
  glm::vec2 half = cos >= 0 ? glm::vec2(1 + cos, sin) : glm::vec2(sin, 1 - cos);
  if (half.x < 0) half = -half;
  half = glm::normalize(half);
  return Quaternion(half.x, 0, 0, half.y);
}

Vector3 ScaleOf(const Matrix4& world) {
  return transform_math::Decompose(world).scale;
}

}  // namespace lancers::physics_pose
