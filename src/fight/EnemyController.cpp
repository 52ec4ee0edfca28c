/*
 * Steers the opponent's cart against the player's. A reversal reported through onPlayerChangeDir
 * sets goDir_, after a random delay, to the opposite of the player's direction, and FixedUpdate
 * turns goDir_ into a force on each wheel that still has hp. Start fetches the cart and the
 * player's controller, and scales the hp of this cart's pieces when the incremental flag is on and
 * track levels exist.
 */
#include "fight/EnemyController.h"

#include "drawing/Piece.h"
#include "fight/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/system/Log.h"
#include "platform/system/Rand.h"
#include "platform/tween/Tweens.h"
#include "services/ABTestManager.h"
#include "services/MatchContext.h"

namespace lancers {

void EnemyController::Start() {
  cart_ = GetComponent<Cart>();
  playerController_ = FindPlayer();
  // Halves the push: a cart with a thrust of 100 drives each wheel with 50.
  mult_ = 0.5f;
  ABTestManager* flags = ABTestManager::instance.get();
  const MatchContext* match = MatchContext::Get();
  const std::optional<TrackLevels> upgrades = match ? match->Tracks() : std::nullopt;
  if (flags && flags->incremental && upgrades) {
    for (Piece* piece : gameObject().GetComponentsInChildren<Piece>())
      piece->SetEnemyHp(upgrades->hpMultiplicator, upgrades->hpReductionMultiplicator);
  }
}

PlayerController* EnemyController::FindPlayer() const {
  const MatchContext* match = MatchContext::Get();
  Cart* player = match ? match->PlayerCart() : nullptr;
  return player ? player->GetComponent<PlayerController>() : nullptr;
}

void EnemyController::onPlayerChangeDir() {
  // The player may reverse in the very frame the fight starts, before this cart's set-up ran.
  if (!playerController_) playerController_ = FindPlayer();
  float delay = Rand::Range(0.1f, 0.5f);
  // Each reversal answers with the player's direction at the moment the reaction comes.
  Tweens::DelayedCall(*this, delay, [this] {
    // If the player has let go by the time the delay ends, goDir is 0 and this cart stops pushing.
    int playerDir = playerController_ ? playerController_->goDir : 0;
    goDir_ = -static_cast<float>(playerDir);
  });
}

void EnemyController::FixedUpdate() {
  const MatchContext* match = MatchContext::Get();
  if (!match || match->CurrentState() != MatchState::play || !cart_) return;
  if (cart_->seat) {
    float x = cart_->seat->transform().position().x;
    // The direction is tested along with the position, so a cart beyond x = 20 that is already
    // driving back is not turned again.
    if (goDir_ > 0 && x > kRightWall) {
      goDir_ = -1;
      Log::Info("close to rightedge");
    }
    if (goDir_ < 0 && x < kLeftWall) goDir_ = 1;
  }
  Vector3 right = transform().right();
  Vector2 r{right.x, right.y};
  for (const Ref<Piece>& wheel : cart_->wheels) {
    if (!wheel || wheel->hp <= 0) continue;
    Rigidbody2D* body = wheel->GetComponent<Rigidbody2D>();
    if (goDir_ != 0 && body) body->AddForce(r * (goDir_ * cart_->thrust * mult_));
  }
}

}  // namespace lancers
