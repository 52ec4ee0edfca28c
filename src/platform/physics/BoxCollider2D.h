#pragma once

#include "platform/physics/Collider2D.h"

namespace lancers {

// A box of full width and height `size` centred on `offset`.
class BoxCollider2D : public Collider2D {
 public:
  static void Describe(TypeBuilder<BoxCollider2D>& t) {
    Collider2D::Describe(t);
    t.Field("size", &BoxCollider2D::size_, SizeNotNegative("size"));
  }

  Vector2 size() const { return size_; }
  // A negative width or height is ignored.
  void SetSize(Vector2 size) {
    if (!(size.x >= 0 && size.y >= 0) || size == size_) return;
    size_ = size;
    ShapeChanged();
  }

 protected:
  physics_backend::PhysicsResult<physics_backend::ShapeId> BuildShape(
      physics_backend::PhysicsWorld& world, physics_backend::BodyId body,
      const physics_backend::ShapeDef& def, const ShapeFrame& frame) const override;

 private:
  Vector2 size_{1, 1};
};

}  // namespace lancers
