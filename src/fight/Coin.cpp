#include "fight/Coin.h"

namespace lancers {

void Coin::OnCollisionEnter2D(const Collision2D& collision) {
  (void)collision;
}

void Coin::PickUp() {}

}  // namespace lancers
