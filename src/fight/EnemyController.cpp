#include "fight/EnemyController.h"

#include "fight/PlayerController.h"

namespace lancers {

void EnemyController::Start() {
  cart_ = GetComponent<Cart>();
  mult_ = 0.5f;
}

void EnemyController::FixedUpdate() {}

void EnemyController::onPlayerChangeDir() {}

}  // namespace lancers
