#pragma once

#include "platform/physics/CapsuleDirection2D.h"
#include "platform/physics/Collider2D.h"

namespace lancers {

// A pill of full size `size` centred on `offset`, its round ends along `direction`.
class CapsuleCollider2D : public Collider2D {
 public:
  static void Describe(TypeBuilder<CapsuleCollider2D>& t) {
    Collider2D::Describe(t);
    t.Field("size", &CapsuleCollider2D::size_, SizeNotNegative("size"))
        .Field("direction", &CapsuleCollider2D::direction_);
  }

  Vector2 size() const { return size_; }
  // A negative width or height is ignored.
  void SetSize(Vector2 size) {
    if (!(size.x >= 0 && size.y >= 0) || size == size_) return;
    size_ = size;
    ShapeChanged();
  }
  CapsuleDirection2D direction() const { return direction_; }
  void SetDirection(CapsuleDirection2D direction) {
    if (direction == direction_) return;
    direction_ = direction;
    ShapeChanged();
  }

 protected:
  physics_backend::PhysicsResult<physics_backend::ShapeId> BuildShape(
      physics_backend::PhysicsWorld& world, physics_backend::BodyId body,
      const physics_backend::ShapeDef& def, const ShapeFrame& frame) const override;

 private:
  Vector2 size_{0.5f, 1.0f};
  CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace lancers
