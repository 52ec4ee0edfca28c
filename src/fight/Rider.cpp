/*
 * Decides the match by what happens to one rider. Falling below a set height, touching the ground
 * or being struck by a weapon ends it, as a win when isEnemy is set and as a loss otherwise,
 * through the MatchContext. Each ending also asks the camera for a closing view a little later.
 * The cooldown, counted down in Update, and the seat's alive flag hold back further weapon
 * strikes.
 */
#include "fight/Rider.h"

#include <string_view>

#include "drawing/Cart.h"
#include "drawing/Weapon.h"
#include "platform/audio/SoundCue.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectLookup.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/system/Log.h"
#include "platform/tween/Tweens.h"
#include "services/MatchContext.h"

namespace lancers {

namespace {

constexpr float kCooldown = 0.2f;
constexpr float kFallHeight = -5;
constexpr int kPlayerWeaponLayer = 11;
constexpr int kEnemyWeaponLayer = 12;

bool InPlay() {
  const MatchContext* match = MatchContext::Get();
  return match && match->CurrentState() == MatchState::play;
}

void BreakWeapons(Cart* cart) {
  if (!cart) return;
  for (const Ref<Piece>& weapon : cart->weapons) {
    // One more than the remaining hp, so the blow exceeds whatever the weapon has left.
    if (weapon) weapon->Hit(weapon->hp + 1);
  }
}

}  // namespace

void Rider::Start() {
  seat_ = GetComponent<Piece>();
  multiCamera = FindObjectOfType<MultipleTargetCamera>();
}

// The callback holds its own Ref to the camera and tests it again when the delay ends, since the
// camera may be gone by then.
void Rider::RequestFraming(float delay, void (MultipleTargetCamera::*framing)()) {
  Ref<MultipleTargetCamera> camera = multiCamera;
  Tweens::DelayedCall(*this, delay, [camera, framing] {
    if (camera) (camera.get()->*framing)();
  });
}

void Rider::DropJoints() {
  // Disabling lets go of the weld at once, so no later step of this frame still holds the seat.
  for (FixedJoint2D* joint : gameObject().GetComponents<FixedJoint2D>()) {
    joint->SetEnabled(false);
    Destroy(joint);
  }
}

void Rider::Update() {
  if (cooldown_ < 0)
    cooldown_ = 0;
  else if (cooldown_ > 0)
    cooldown_ -= Time::deltaTime();

  // The InPlay test keeps a rider that goes on falling from reporting a result every frame once
  // the match has left play.
  if (transform().position().y < kFallHeight && InPlay()) {
    if (isEnemy) {
      MatchContext::Get()->Win();
      RequestFraming(0.6f, &MultipleTargetCamera::VictoryFallZoom);
    } else {
      MatchContext::Get()->Lose();
      RequestFraming(0.7f, &MultipleTargetCamera::LossFallZoom);
    }
  }
}

void Rider::OnCollisionEnter2D(const Collision2D& collision) {
  if (!InPlay()) return;
  GameObject* other = collision.otherBodyObject();
  if (!other) return;
  MatchContext& game = *MatchContext::Get();

  // Ground contact is handled before the cooldown and alive tests, so a strike just before cannot
  // hide it.
  if (other->CompareTag("Ground")) {
    cooldown_ = kCooldown;
    if (seat_) seat_->alive = false;
    std::string_view circleName = isEnemy ? "FallCircleRed" : "FallCircleBlue";
    if (Transform* circle = transform().Find(circleName)) {
      circle->SetEulerAngles({0, 0, 0});
      if (ParticleSystem* effect = circle->gameObject().GetComponent<ParticleSystem>())
        effect->Play();
    }
    DropJoints();
    if (isEnemy) {
      Log::Info("WIN!");
      game.Win();
      RequestFraming(0.7f, &MultipleTargetCamera::LossFallZoom);
    } else {
      Log::Info("LOSE!");
      game.Lose();
      RequestFraming(0.7f, &MultipleTargetCamera::VictoryFallZoom);
    }
    return;
  }

  if (!seat_ || !seat_->alive || cooldown_ > 0) return;
  // Only bodies on the two weapon layers count, and either side's weapon will do. The Weapon
  // component is still required, as stickPoint is read from it below.
  if (other->layer() != kPlayerWeaponLayer && other->layer() != kEnemyWeaponLayer) return;
  Weapon* weapon = other->GetComponent<Weapon>();
  if (!weapon) return;
  Piece* striker = other->GetComponent<Piece>();

  cooldown_ = kCooldown;
  if (bloodPS) bloodPS->Play();
  SoundCue::Play("spear");
  if (isEnemy) {
    Log::Info("headshot WIN!");
    if (striker && striker->collideCritical) striker->collideCritical->Play();
    game.Win();
    RequestFraming(0.7f, &MultipleTargetCamera::VictoryZoom);
    // The weapons broken are those of the struck rider's own cart, not the striker's.
    BreakWeapons(game.EnemyCart());
  } else {
    Log::Info("headshot LOSE!");
    game.Lose();
    RequestFraming(0.7f, &MultipleTargetCamera::VictoryZoom);
    BreakWeapons(game.PlayerCart());
  }

  // The struck rider hangs on the spear that struck it.
  DropJoints();
  // The old joints are dropped before the move, so they do not pull the seat back, and the new
  // joint is made only once the rider is at the stick point.
  if (weapon->stickPoint) transform().SetPosition(weapon->stickPoint->transform().position());
  if (striker) seat_->Join(*striker);
}

}  // namespace lancers
