#include "fight/SpearHit.h"

namespace lancers {

void SpearHit::OnCollisionEnter2D(const Collision2D& collision) {
  (void)collision;
}

}  // namespace lancers
