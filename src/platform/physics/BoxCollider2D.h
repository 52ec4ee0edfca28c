#pragma once

#include "platform/physics/Collider2D.h"

namespace lancers {

// A box of full width and height `size` centred on `offset`.
class BoxCollider2D : public Collider2D {
 public:
  Vector2 size{1, 1};

  static void Describe(TypeBuilder<BoxCollider2D>& t) {
    Collider2D::Describe(t);
    t.Field("size", &BoxCollider2D::size, SizeNotNegative("size"));
  }

 protected:
  physics_backend::PhysicsResult<physics_backend::ShapeId> BuildShape(physics_backend::PhysicsWorld& world,
                                                      physics_backend::BodyId body,
                                                      const physics_backend::ShapeDef& def,
                                                      const ShapeFrame& frame) const override;
  void RememberShape() override { builtSize_ = size; }
  bool ShapeUnchanged() const override { return size == builtSize_; }

 private:
  Vector2 builtSize_{};
};

}  // namespace lancers
