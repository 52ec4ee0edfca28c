#include "platform/physics/CapsuleCollider2D.h"

namespace lancers {

physics_backend::PhysicsResult<physics_backend::ShapeId> CapsuleCollider2D::BuildShape(
    physics_backend::PhysicsWorld& world, physics_backend::BodyId body,
    const physics_backend::ShapeDef& def, const ShapeFrame& frame) const {
  // Symmetric about both axes, so a mirror only turns it.
  return world.AddCapsule(body, def, frame.Apply(offset()), size_ * frame.AxisScale(),
                          direction_ == CapsuleDirection2D::Vertical, frame.Angle());
}

}  // namespace lancers
