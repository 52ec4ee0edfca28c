/*
 * Adds a circle at the mapped offset, its radius scaled by the larger axis: 0.5 under scales 2 and
 * 3 becomes 1.5.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>

namespace lancers {

physics_backend::PhysicsResult<physics_backend::ShapeId> CircleCollider2D::BuildShape(
    physics_backend::PhysicsWorld& world, physics_backend::BodyId body,
    const physics_backend::ShapeDef& def, const ShapeFrame& frame) const {
  Vector2 axes = frame.AxisScale();
  return world.AddCircle(body, def, frame.Apply(offset()), radius_ * std::max(axes.x, axes.y));
}

}  // namespace lancers
