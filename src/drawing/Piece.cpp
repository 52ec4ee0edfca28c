/*
 * Carries a cart piece from its set-up through contact damage to breaking off. A collision makes
 * this piece damage the one it touched, through the other's Hit, which lowers hp, starts a short
 * cooldown, fades the meshes and, at zero, cuts the joints on both sides. The fade is measured
 * against baseHP_, which Awake and the two hp scalers keep equal to the full health. UpdateVisual
 * has to pick a variant before PlaceVisual can turn the piece along the stroke.
 */
#include "drawing/Piece.h"

#include <fmt/format.h>

#include <algorithm>

#include "drawing/Cart.h"
#include "drawing/PieceVisual.h"
#include "drawing/Weapon.h"
#include "platform/audio/SoundCue.h"
#include "platform/core/LayerSettings.h"
#include "platform/core/Maths.h"
#include "platform/core/ObjectCloner.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/render/ColorUtil.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/system/Log.h"
#include "platform/system/Rand.h"
#include "platform/tween/Tweens.h"
#include "services/ABTestManager.h"
#include "services/MatchContext.h"

namespace lancers {

namespace {

int GamesWin() {
  const MatchContext* match = MatchContext::Get();
  return match ? match->Record().gamesWin : 0;
}

// The tracks hold the stored levels from start-up on (and every purchase since); a match without
// tracks plays at the levels it read.
int SpeedLevel() {
  const MatchContext* match = MatchContext::Get();
  // Without a match the level is 1, not 0, so the speed term in SetEnemyHp still counts once.
  if (!match) return 1;
  if (const std::optional<TrackLevels> upgrades = match->Tracks()) return upgrades->lvlSpeed;
  return match->Record().lvlSpeed;
}
int HealthLevel() {
  const MatchContext* match = MatchContext::Get();
  if (!match) return 1;
  if (const std::optional<TrackLevels> upgrades = match->Tracks()) return upgrades->lvlHealth;
  return match->Record().lvlHealth;
}

}  // namespace

// The cart is looked for on the direct parent alone; a piece nested deeper keeps a null cart_ and
// skips the cart steps in Hit.
void Piece::Awake() {
  baseHP_ = hp;
  if (Transform* parent = transform().parent()) cart_ = parent->gameObject().GetComponent<Cart>();
  rb_ = GetComponent<Rigidbody2D>();
  if (!outline)
    if (Transform* child = transform().Find("outline"))
      outline = child->gameObject().GetComponent<SpriteRenderer>();
  // Unlike the outline, a checkmark found here replaces whatever the field already held.
  if (Transform* child = transform().Find("outline/checkmark"))
    checkbox = child->gameObject().GetComponent<SpriteRenderer>();
  // Each piece plays its own copy where it is; a weapon keeps the effect its template names.
  if (collidePS && !GetComponent<Weapon>()) collidePS = Instantiate(*collidePS, &transform());
}

// The last subtraction may land slightly below zero; that already counts as expired, and the next
// frame sets it to 0.
void Piece::Update() {
  if (cooldown < 0)
    cooldown = 0;
  else if (cooldown > 0)
    cooldown -= Time::deltaTime();
}

// Damage goes one way here: this piece's own hp is untouched, and the other's cooldown, not this
// one's, decides whether the hit lands.
void Piece::OnCollisionEnter2D(const Collision2D& collision) {
  Piece* other = collision.gameObject ? collision.gameObject->GetComponent<Piece>() : nullptr;
  if (!other || !other->alive || other->cooldown > 0) return;
  if (other->gameObject().layer() == gameObject().layer()) return;
  // Full strength is reached at speed 25; at speed 10 it is 0.4, so a damage of 5 takes 2 hp.
  const float strength = std::min(collision.relativeSpeed() / 25.0f, 1.0f);
  float amount = strength * damage;
  // A weapon that reaches a seat has speared its rider, and the rider's knock-out decides: a
  // seat broken in the same hit would cancel that knock-out or drop the speared rider.
  if (other->cart_ && other->cart_->seat.get() == other && GetComponent<Weapon>())
    amount = std::min(amount, std::max(other->hp - 1.0f, 0.0f));
  // With the seat cap, a weapon hit of 8 on a seat with 5 hp becomes 4 and leaves 1; at 1 hp or
  // less it becomes 0.
  other->Hit(amount);
  if (strength > 0.2f) SoundCue::Play(strength >= 0.9f ? "hit_heavy" : "hit_light");
  if (strength > 0.2f && strength < 0.9f && collidePS)
    collidePS->Play();
  else if (strength >= 0.9f && collideStrongPS)
    collideStrongPS->Play();
}

void Piece::Join(Piece& to) {
  if (Weapon* weapon = GetComponent<Weapon>(); weapon && weapon->poking) {
    Log::Info("poking connect");
    return;
  }
  // The joint lives on this piece alone, which is why Hit must also search the cart for joints
  // pointing at a dying piece.
  FixedJoint2D* joint = gameObject().AddComponent<FixedJoint2D>();
  joint->SetConnectedBody(to.rb());
}

float Piece::HealthFraction() const {
  // A template with no health has nothing to fade from: it shows as dead.
  if (!(baseHP_ > 0)) return 0;
  // A hit can push hp below zero, hence the floor; nothing limits the upper end.
  return std::max(hp / baseHP_, 0.0f);
}

void Piece::Hit(float amount) {
  // Hit does not test the cooldown itself, so a direct call lands even while collisions are being
  // ignored.
  cooldown = 0.2f;
  hp -= amount;
  // Saturation is set from the remaining share, not multiplied, so repeated hits do not compound:
  // 100 hp less 25 gives 0.75.
  const float saturation = HealthFraction();
  for (MeshRenderer* renderer : gameObject().GetComponentsInChildren<MeshRenderer>()) {
    if (!renderer->enabled() || !renderer->material.HasProperty(Material::kColorProperty)) continue;
    float h = 0, s = 0, v = 0;
    ColorUtil::RGBToHSV(renderer->material.GetColor(Material::kColorProperty), h, s, v);
    renderer->material.SetColor(Material::kColorProperty, ColorUtil::HSVToRGB(h, saturation, v));
  }
  // A dead piece can still be hit and repainted, but alive keeps the steps below from running
  // twice.
  if (hp > 0 || !alive) return;

  alive = false;
  // Loose debris keeps colliding, so its contact damage is removed.
  damage = 0;
  const MatchContext* match = MatchContext::Get();
  if (cart_ && match && match->EnemyCart() && cart_ == match->EnemyCart())
    Tweens::DelayedCall(*this, 1, [this] { Monetize(); });
  if (int dead = LayerMask::NameToLayer("DeadParts"); dead >= 0) gameObject().SetLayer(dead);
  // Switched off first so the piece falls free at the next step, even within this frame.
  for (FixedJoint2D* joint : gameObject().GetComponents<FixedJoint2D>()) {
    joint->SetEnabled(false);
    Destroy(joint);
  }
  if (!cart_) return;
  for (FixedJoint2D* joint : cart_->gameObject().GetComponentsInChildren<FixedJoint2D>()) {
    // Without the rb_ test, a piece lacking a body would match joints that are connected to
    // nothing.
    if (joint->connectedBody() != rb_.get() || !rb_) continue;
    joint->SetEnabled(false);
    Destroy(joint);
  }
}

// Wins count in whole steps of five. With hp 100, multipliers 20 and 5, 12 wins and speed level 3:
// 100 + 40 - 15 = 125. A second call would scale the already scaled value.
void Piece::SetEnemyHp(int hpMultiplicator, int hpReductionMultiplicator) {
  const float w = static_cast<float>(GamesWin() / 5);
  const float speed = static_cast<float>(SpeedLevel());
  const float before = hp;
  hp = std::max(before + (hpMultiplicator / 100.0f) * before * w -
                    (hpReductionMultiplicator / 100.0f) * before * speed,
                1.0f);
  // The baseline moves too, so the piece starts at full saturation.
  baseHP_ = hp;
  Log::Info(fmt::format("enemy hp{}", hp));
}

// Mirrors SetEnemyHp: here the health level adds and the wins subtract, again with a floor of 1.
void Piece::SetPlayerHp(int hpMultiplicator, int hpReductionMultiplicator) {
  const float w = static_cast<float>(GamesWin() / 5);
  const float health = static_cast<float>(HealthLevel());
  const float before = hp;
  hp = std::max(before + (hpMultiplicator / 100.0f) * before * health -
                    (hpReductionMultiplicator / 100.0f) * before * w,
                1.0f);
  baseHP_ = hp;
  Log::Info(fmt::format("player hp{}", hp));
}

// Hit schedules this one second after an enemy piece dies. With neither the coins flag nor a boss
// match, the broken piece simply stays visible.
void Piece::Monetize() {
  ABTestManager* flags = ABTestManager::instance.get();
  if (!flags) return;
  const bool boss = flags->IsBossMatch(GamesWin());
  if (!flags->coins && !boss) return;
  Log::Info("transform to coin");
  if (MatchContext* match = MatchContext::Get())
    match->DropCoin(transform().position(), transform().rotation());
  // The seat stays: hiding it would hide its rider, whose floor and fall checks still decide
  // the match.
  if (cart_ && cart_->seat.get() == this) return;
  gameObject().SetActive(false);
}

void Piece::ResetCooldown() {
  cooldown = 0.2f;
}

void Piece::PunchScale(Vector3 punch, float duration) {
  // A punch requested while one is running is dropped, not queued.
  if (twPunch_.IsActive()) return;
  twPunch_ =
      Tweens::PunchScale(transform(), punch, duration, 10, 1).OnComplete([this] { twPunch_ = {}; });
}

// With fewer than two variants nothing changes, and currentVisual_ stays null, which turns
// PlaceVisual into a no-op.
void Piece::UpdateVisual() {
  if (visuals_.size() < 2) return;
  for (const Ref<GameObject>& visual : visuals_)
    if (visual && visual->activeSelf()) visual->SetActive(false);
  const int count = static_cast<int>(visuals_.size());
  // Two health levels share a variant: of four, levels 2 and 3 show index 1, and level 6 upward
  // stays at index 3.
  const int chosen = std::clamp(HealthLevel() / 2, 0, count - 1);
  currentVisual_ = nullptr;
  if (GameObject* visual = visuals_[chosen].get()) {
    visual->SetActive(true);
    currentVisual_ = visual->GetComponent<PieceVisual>();
  }
}

void Piece::PlaceVisual(Piece& neighbor) {
  if (!currentVisual_) return;  // no variant chosen: nothing says how to turn
  const PieceVisual& look = *currentVisual_;
  // Turns the piece's own transform, not just the variant, to face from here toward the neighbor.
  const Vector3 dir = neighbor.transform().position() - transform().position();
  Vector3 euler = transform_math::ToEuler(Maths::LookRotation(dir, look.RotAxis()));
  const Vector3 offset = look.rotationOffset;
  const Vector3 spread = look.rotationRandomization;
  euler.x += offset.x + Rand::Range(-spread.x, spread.x);
  euler.y += offset.y + Rand::Range(-spread.y, spread.y);
  euler.z += offset.z + Rand::Range(-spread.z, spread.z);
  transform().SetEulerAngles(euler);
}

}  // namespace lancers
