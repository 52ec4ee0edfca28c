/*
 * Turns a touch by a collecting layer, or a direct PickUp call, into one coin for the player.
 * PickUp flies the coin to the seat, and the payment happens when the flight completes, not at the
 * touch.
 */
#include "fight/Coin.h"

#include "drawing/Cart.h"
#include "platform/audio/SoundCue.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/system/Log.h"
#include "platform/tween/Tweens.h"
#include "services/MatchContext.h"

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
  // With its collider gone, the coin cannot bump into pieces on its way.
  if (Collider2D* collider = GetComponent<Collider2D>()) Destroy(collider);
  // Without a player seat the coin stays in place for the flight time and still pays.
  Vector3 target = transform().position();
  const MatchContext* match = MatchContext::Get();
  const Cart* player = match ? match->PlayerCart() : nullptr;
  if (player && player->seat) target = player->seat->transform().position();
  // The target is read once, so a seat that moves during the flight is not followed.
  Tweens::Move(transform(), target, kFlightTime).OnComplete([this] {
    Log::Info("coin caught");
    gameObject().SetActive(false);
    if (MatchContext* match = MatchContext::Get()) match->AddCoins(1);
    SoundCue::Play("coin");
  });
}

}  // namespace lancers
