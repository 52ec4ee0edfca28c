#include "fight/BloodScript.h"

namespace lancers {

void BloodScript::OnTriggerEnter2D(Collider2D& other) {
  (void)other;
}

}  // namespace lancers
