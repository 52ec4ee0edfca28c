#pragma once
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"

namespace lancers {

// Swaps a seated victim figure for a speared one when a spear enters its zone.
class BloodScript : public Behaviour {
 public:
  Ref<ParticleSystem> blood;
  Ref<Rigidbody2D> seatRb;
  Ref<GameObject> seat;
  Ref<GameObject> victimSeated;
  Ref<GameObject> victimSpeared;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("blood", &BloodScript::blood)
        .Field("seatRb", &BloodScript::seatRb)
        .Field("seat", &BloodScript::seat)
        .Field("victimSeated", &BloodScript::victimSeated)
        .Field("victimSpeared", &BloodScript::victimSpeared);
  }

  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace lancers
