#include "platform/physics/BoxCollider2D.h"

#include <cmath>

namespace lancers {

physics_backend::PhysicsResult<physics_backend::ShapeId> BoxCollider2D::BuildShape(
    physics_backend::PhysicsWorld& world, physics_backend::BodyId body,
    const physics_backend::ShapeDef& def, const ShapeFrame& frame) const {
  Vector2 axes = frame.AxisScale();
  float shear = glm::dot(frame.linear[0], frame.linear[1]);
  if (std::fabs(shear) <= 1e-6f * (axes.x * axes.y + 1e-12f)) {
    // A box stays a box under turn, scale and mirror: it is symmetric about both axes.
    return world.AddBox(body, def, frame.Apply(offset()), size_ * axes, frame.Angle());
  }
  Vector2 h = size_ * 0.5f;
  Vector2 corners[4] = {
      frame.Apply(offset() + Vector2(-h.x, -h.y)), frame.Apply(offset() + Vector2(h.x, -h.y)),
      frame.Apply(offset() + Vector2(h.x, h.y)), frame.Apply(offset() + Vector2(-h.x, h.y))};
  return world.AddPolygon(body, def, corners);
}

}  // namespace lancers
