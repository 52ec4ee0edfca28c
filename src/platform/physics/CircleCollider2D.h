#pragma once

#include "platform/physics/Collider2D.h"

namespace lancers {

// A circle of `radius` centred on `offset`; under uneven scale it takes the larger axis scale.
class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;

  static void Describe(TypeBuilder<CircleCollider2D>& t) {
    Collider2D::Describe(t);
    t.Field("radius", &CircleCollider2D::radius, NotNegative("radius"));
  }

 protected:
  physics_backend::PhysicsResult<physics_backend::ShapeId> BuildShape(physics_backend::PhysicsWorld& world,
                                                      physics_backend::BodyId body,
                                                      const physics_backend::ShapeDef& def,
                                                      const ShapeFrame& frame) const override;
  void RememberShape() override { builtRadius_ = radius; }
  bool ShapeUnchanged() const override { return radius == builtRadius_; }

 private:
  float builtRadius_{};
};

}  // namespace lancers
