/*
 * Fires a projectile at a fixed interval while the match is in play. Update starts the repeating
 * launch, and each launch pushes the shot along the cannon's right axis and the cannon's own body
 * the other way.
 */
#include "fight/CannonLauncherScript.h"

#include "platform/audio/SoundCue.h"
#include "platform/core/ObjectCloner.h"
#include "platform/core/Transform.h"
#include "services/MatchContext.h"

namespace lancers {

namespace {

constexpr float kFirstShot = 1.5f;
constexpr float kShotPeriod = 1;
constexpr float kRecoil = 10;

bool InPlay() {
  const MatchContext* match = MatchContext::Get();
  return match && match->CurrentState() == MatchState::play;
}

}  // namespace

void CannonLauncherScript::Start() {
  rbSelf_ = GetComponent<Rigidbody2D>();
}

void CannonLauncherScript::Update() {
  // The counter keeps later frames from scheduling a second series.
  if (InPlay() && counter_ == 0) {
    StartShooting();
    counter_ = 1;
  }
}

void CannonLauncherScript::StartShooting() {
  InvokeRepeating("LaunchProjectile", kFirstShot, kShotPeriod);
}

void CannonLauncherScript::LaunchProjectile() {
  // The repeating call can still arrive after play has ended, so the state is checked for each
  // shot.
  if (!InPlay() || !projectile) return;
  Transform* parent = shootingPoint ? &shootingPoint->transform() : nullptr;
  GameObject* shot = Instantiate(*projectile, parent);
  if (muzzle) muzzle->Play();
  SoundCue::Play("cannon");
  Vector3 right = transform().right();
  Vector2 r{right.x, right.y};
  rb_ = shot ? shot->GetComponent<Rigidbody2D>() : nullptr;
  if (rb_) rb_->AddForce(r * thrust, ForceMode2D::Impulse);
  // The recoil is constant and does not grow with thrust.
  if (rbSelf_) rbSelf_->AddForce(r * -kRecoil, ForceMode2D::Impulse);
}

}  // namespace lancers
