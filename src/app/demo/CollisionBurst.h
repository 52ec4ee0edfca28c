#pragma once
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collision2D.h"
#include "platform/render/ParticleSystem.h"

namespace lancers {

// Puffs a particle burst where its object's collider begins to touch something.
class CollisionBurst : public Behaviour {
 public:
  Ref<ParticleSystem> effect;
  int count = 12;
  float minSpeed = 0.5f;  // softer touches (resting contacts re-forming) make no puff
  int bursts = 0;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("effect", &CollisionBurst::effect)
        .Field("count", &CollisionBurst::count)
        .Field("minSpeed", &CollisionBurst::minSpeed);
  }

  void OnCollisionEnter2D(const Collision2D& collision) override {
    if (!effect || glm::length(collision.relativeVelocity) < minSpeed) return;
    effect->transform().SetPosition({collision.point.x, collision.point.y, -0.5f});
    effect->Emit(count);
    ++bursts;
  }
};

}  // namespace lancers
