#include "fight/Coin.h"

#include "drawing/Cart.h"
#include "match/GameController.h"
#include "match/LevelManager.h"
#include "platform/audio/SoundCue.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/system/Log.h"
#include "platform/tween/Tweens.h"

namespace lancers {

namespace {
constexpr int kPlayerLayer = 9;
constexpr int kPlayerWheelLayer = 18;
constexpr float kFlightTime = 0.5f;
}  // namespace

void Coin::OnCollisionEnter2D(const Collision2D& collision) {
  if (!collision.gameObject) return;
  int layer = collision.gameObject->layer();
  if (layer == kPlayerLayer || layer == kPlayerWheelLayer) PickUp();
}

void Coin::PickUp() {
  // A coin spawned with a timed pick-up may already have been collected by a touch; it pays once.
  if (pickedUp_) return;
  pickedUp_ = true;
  Log::Info("coin flies to rider");
  if (Collider2D* collider = GetComponent<Collider2D>()) Destroy(collider);
  Vector3 target = transform().position();
  GameController* game = GameController::inst.get();
  LevelManager* levels = game ? game->levelManager.get() : nullptr;
  if (levels && levels->player && levels->player->seat)
    target = levels->player->seat->transform().position();
  Tweens::Move(transform(), target, kFlightTime).OnComplete([this] {
    Log::Info("coin caught");
    gameObject().SetActive(false);
    if (GameController::inst) GameController::inst->AddCoins(1);
    SoundCue::Play("coin");
  });
}

}  // namespace lancers
