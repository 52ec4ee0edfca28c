#pragma once

#include "platform/physics/CapsuleDirection2D.h"
#include "platform/physics/Collider2D.h"

namespace lancers {

// A pill of full size `size` centred on `offset`, its round ends along `direction`.
class CapsuleCollider2D : public Collider2D {
 public:
  Vector2 size{0.5f, 1.0f};
  CapsuleDirection2D direction = CapsuleDirection2D::Vertical;

  static void Describe(TypeBuilder<CapsuleCollider2D>& t) {
    Collider2D::Describe(t);
    t.Field("size", &CapsuleCollider2D::size, SizeNotNegative("size"))
        .Field("direction", &CapsuleCollider2D::direction);
  }

 protected:
  physics_backend::PhysicsResult<physics_backend::ShapeId> BuildShape(physics_backend::PhysicsWorld& world,
                                                      physics_backend::BodyId body,
                                                      const physics_backend::ShapeDef& def,
                                                      const ShapeFrame& frame) const override;
  void RememberShape() override {
    builtSize_ = size;
    builtDirection_ = direction;
  }
  bool ShapeUnchanged() const override {
    return size == builtSize_ && direction == builtDirection_;
  }

 private:
  Vector2 builtSize_{};
  CapsuleDirection2D builtDirection_{};
};

}  // namespace lancers
