#pragma once
#include "platform/core/Engine.h"

namespace lancers {

// A coin that flies to the player's seat when a collecting layer touches it.
class Coin : public Behaviour {
 public:
  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Op("PickUp", &Coin::PickUp);
  }

  void OnCollisionEnter2D(const Collision2D& collision) override;
  void PickUp();

  bool pickedUp() const { return pickedUp_; }

 private:
  bool pickedUp_ = false;
};

}  // namespace lancers
