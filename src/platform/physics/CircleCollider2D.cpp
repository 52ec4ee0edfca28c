#include "platform/physics/CircleCollider2D.h"

#include <algorithm>

namespace lancers {

physics::PhysicsResult<physics::ShapeId> CircleCollider2D::BuildShape(
    physics::PhysicsWorld& world, physics::BodyId body, const physics::ShapeDef& def,
    const ShapeFrame& frame) const {
  Vector2 axes = frame.AxisScale();
  return world.AddCircle(body, def, frame.Apply(offset), radius * std::max(axes.x, axes.y));
}

}  // namespace lancers
