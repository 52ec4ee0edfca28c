#pragma once
#include "platform/core/Engine.h"
#include "platform/render/ParticleSystem.h"

namespace lancers {

// Sparks when its spear touches a target point.
class SpearHit : public Behaviour {
 public:
  Ref<ParticleSystem> hit;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("hit", &SpearHit::hit);
  }

  void OnCollisionEnter2D(const Collision2D& collision) override;
};

}  // namespace lancers
