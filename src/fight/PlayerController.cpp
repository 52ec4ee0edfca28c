#include "fight/PlayerController.h"

#include "fight/EnemyController.h"

namespace lancers {

void PlayerController::Start() {
  cart_ = GetComponent<Cart>();
}

void PlayerController::Update() {}

void PlayerController::FixedUpdate() {}

}  // namespace lancers
