#include "platform/physics/CapsuleCollider2D.h"

namespace lancers {

physics::PhysicsResult<physics::ShapeId> CapsuleCollider2D::BuildShape(
    physics::PhysicsWorld& world, physics::BodyId body, const physics::ShapeDef& def,
    const ShapeFrame& frame) const {
  // Symmetric about both axes, so a mirror only turns it.
  return world.AddCapsule(body, def, frame.Apply(offset), size * frame.AxisScale(),
                          direction == CapsuleDirection2D::Vertical, frame.Angle());
}

}  // namespace lancers
