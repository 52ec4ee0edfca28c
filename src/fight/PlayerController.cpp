/*
 * Turns the player's drag into motion of the player's cart. Update reads the input each frame and
 * keeps goDir (-1, 0 or 1) and speed_, and FixedUpdate applies them as forces on the wheels in the
 * physics step. A reversal by drag also switches the wheel smoke and tells the opponent's
 * controller, which answers after its own delay. Both steps do nothing unless the match is in
 * play.
 */
#include "fight/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "drawing/Piece.h"
#include "fight/EnemyController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/system/Log.h"
#include "services/ABTestManager.h"
#include "services/MatchContext.h"

namespace lancers {

namespace {

bool InPlay() {
  const MatchContext* match = MatchContext::Get();
  return match && match->CurrentState() == MatchState::play;
}

ParticleSystem* SmokeOf(const Ref<Piece>& wheel) {
  if (!wheel) return nullptr;
  Transform* smoke = wheel->transform().Find("SmokeWheels");
  return smoke ? smoke->gameObject().GetComponent<ParticleSystem>() : nullptr;
}

void Play(const Ref<ParticleSystem>& effect) {
  if (effect) effect->Play();
}

void Stop(const Ref<ParticleSystem>& effect) {
  if (effect) effect->Stop();
}

}  // namespace

void PlayerController::Start() {
  cart_ = GetComponent<Cart>();
  enemyController_ = FindOpponent();
  // The list is rebuilt from the enabled visuals, so a second call would not add the same wheels
  // twice.
  wheels.clear();
  for (WheelVisual* wheel : gameObject().GetComponentsInChildren<WheelVisual>()) {
    if (wheel->isActiveAndEnabled()) wheels.push_back(wheel);
  }
  ABTestManager* flags = ABTestManager::instance.get();
  if (flags && flags->incremental) {
    const MatchContext* match = MatchContext::Get();
    if (const std::optional<TrackLevels> upgrades = match ? match->Tracks() : std::nullopt) {
      Log::Info(std::to_string(upgrades->lvlHealth));
      for (Piece* piece : gameObject().GetComponentsInChildren<Piece>())
        piece->SetPlayerHp(upgrades->playerHpMultiplicator,
                           upgrades->playerHpReductionMultiplicator);
    }
  }
  if (flags && flags->highSpeed) {
    maxSpeed_ = 2;
    controlMultiplier_ = 50;
  }
}

EnemyController* PlayerController::FindOpponent() const {
  const MatchContext* match = MatchContext::Get();
  Cart* enemy = match ? match->EnemyCart() : nullptr;
  return enemy ? enemy->GetComponent<EnemyController>() : nullptr;
}

// Runs every frame in play until both effects are found, so wheels that come late still get their
// smoke. The test on smokeBack also keeps the half turn below to a single time; repeated, it would
// flip the effect back.
void PlayerController::FindSmoke() {
  if (!cart_) return;
  // A cart without a front or back wheel simply has no smoke on that side.
  if (!smokeBack) {
    if (ParticleSystem* smoke = SmokeOf(cart_->backWheel)) {
      smokeBack = smoke;
      smoke->transform().Rotate({0, 180, 0});
    }
  }
  if (!smokeFront) {
    if (ParticleSystem* smoke = SmokeOf(cart_->frontWheel)) smokeFront = smoke;
  }
}

void PlayerController::NotifyOpponent() {
  // The opponent's cart may have been placed after this cart's set-up.
  if (!enemyController_) enemyController_ = FindOpponent();
  if (enemyController_) enemyController_->onPlayerChangeDir();
}

void PlayerController::Update() {
  if (!InPlay()) return;
  FindSmoke();

  if (Input::GetKey("RightArrow")) goDir = 1;
  if (Input::GetKey("LeftArrow")) goDir = -1;

  Vector3 mouse = Input::mousePosition();
  Vector2 p{mouse.x, mouse.y};
  // Both marks start at the press point, so the first frame of a drag shows no movement and a
  // speed of 0.
  if (Input::GetMouseButtonDown()) {
    prevMousePos_ = p;
    lastDirChangeMousePos_ = p;
  }
  if (Input::GetMouseButton()) {
    // Only a change of direction enters these branches. Moving the turning point here makes the
    // speed start again from 0 after each reversal.
    if (p.x > prevMousePos_.x && goDir <= 0) {
      lastDirChangeMousePos_ = p;
      goDir = 1;
      NotifyOpponent();
      Play(smokeBack);
      Stop(smokeFront);
    } else if (p.x < prevMousePos_.x && goDir >= 0) {
      lastDirChangeMousePos_ = p;
      goDir = -1;
      NotifyOpponent();
      Stop(smokeBack);
      Play(smokeFront);
    }
    // Speed grows with the distance from the turning point, up to a cap. With the highSpeed
    // values, 50 and 2, a drag of 60 gives 1.2, and one of 150 would give 3 but is held at 2.
    speed_ = std::min(std::abs(p.x - lastDirChangeMousePos_.x) / controlMultiplier_, maxSpeed_);
    prevMousePos_ = p;
    for (const Ref<WheelVisual>& wheel : wheels) {
      if (wheel) wheel->RotateWheels(speed_ * static_cast<float>(goDir) * 10);
    }
  }
  if (Input::GetMouseButtonUp()) {
    speed_ = 0;
    goDir = 0;
    Stop(smokeBack);
    Stop(smokeFront);
  }
}

void PlayerController::FixedUpdate() {
  if (!InPlay() || !cart_) return;
  Vector3 right = transform().right();
  Vector2 r{right.x, right.y};
  for (const Ref<Piece>& wheel : cart_->wheels) {
    if (!wheel || wheel->hp <= 0) continue;
    // With a thrust of 100 and goDir 1 the front wheel gets 120 and the back wheel 80; with goDir
    // -1 they swap. Wheels that are neither keep 100.
    float t = cart_->thrust;
    // The wheel that leads in the direction of travel takes more of the push.
    if (wheel == cart_->backWheel) t += static_cast<float>(goDir) * -20;
    if (wheel == cart_->frontWheel) t += static_cast<float>(goDir) * 20;
    Rigidbody2D* body = wheel->GetComponent<Rigidbody2D>();
    if (goDir != 0 && body) body->AddForce(r * (static_cast<float>(goDir) * t * speed_));
  }
}

}  // namespace lancers
