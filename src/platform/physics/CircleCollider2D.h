#pragma once

#include "platform/physics/Collider2D.h"

namespace lancers {

// A circle of `radius` centred on `offset`; under uneven scale it takes the larger axis scale.
class CircleCollider2D : public Collider2D {
 public:
  static void Describe(TypeBuilder<CircleCollider2D>& t) {
    Collider2D::Describe(t);
    t.Field("radius", &CircleCollider2D::radius_, NotNegative("radius"));
  }

  float radius() const { return radius_; }
  // A negative radius is ignored.
  void SetRadius(float radius) {
    if (!(radius >= 0) || radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
  }

 protected:
  physics_backend::PhysicsResult<physics_backend::ShapeId> BuildShape(
      physics_backend::PhysicsWorld& world, physics_backend::BodyId body,
      const physics_backend::ShapeDef& def, const ShapeFrame& frame) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace lancers
