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
  physics::PhysicsResult<physics::ShapeId> BuildShape(physics::PhysicsWorld& world,
                                                      physics::BodyId body,
                                                      const physics::ShapeDef& def,
                                                      const ShapeFrame& frame) const override;
  void RememberShape() override { builtRadius_ = radius; }
  bool ShapeUnchanged() const override { return radius == builtRadius_; }

 private:
  float builtRadius_{};
};

}  // namespace lancers
