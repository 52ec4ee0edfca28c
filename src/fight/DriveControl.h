/*
 * Holds the two bodies, the confetti and the force for a keyboard drive, filled through Describe
 * and read on each Update.
 */
#pragma once
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"

namespace lancers {

// Drives two bodies with the arrow keys, for trying carts by hand.
class DriveControl : public Behaviour {
 public:
  Ref<Rigidbody2D> rbRight;
  Ref<Rigidbody2D> rbLeft;
  Ref<Rigidbody2D> seat;
  // Shown by the up arrow; Update never hides it again.
  Ref<GameObject> confetti;
  // Size of the force, the same for both directions.
  float thrust = 15;

 private:
  bool defeated_ = false;

 public:
  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("rbRight", &DriveControl::rbRight)
        .Field("rbLeft", &DriveControl::rbLeft)
        .Field("seat", &DriveControl::seat)
        .Field("confetti", &DriveControl::confetti)
        .Field("thrust", &DriveControl::thrust);
  }

  void Update() override;
};

}  // namespace lancers
