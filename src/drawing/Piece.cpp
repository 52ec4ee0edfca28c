#include "drawing/Piece.h"

#include "drawing/Cart.h"
#include "platform/core/Transform.h"

namespace lancers {

void Piece::Awake() {
  baseHP_ = hp;
  if (Transform* parent = transform().parent()) cart_ = parent->gameObject().GetComponent<Cart>();
  rb_ = GetComponent<Rigidbody2D>();
}

void Piece::Join(Piece& to) {
  (void)to;
}

void Piece::Hit(float amount) {
  (void)amount;
}

void Piece::SetEnemyHp(int hpMultiplicator, int hpReductionMultiplicator) {
  (void)hpMultiplicator;
  (void)hpReductionMultiplicator;
}

void Piece::SetPlayerHp(int hpMultiplicator, int hpReductionMultiplicator) {
  (void)hpMultiplicator;
  (void)hpReductionMultiplicator;
}

void Piece::Monetize() {}

void Piece::ResetCooldown() {
  cooldown = 0.2f;
}

void Piece::PunchScale(Vector3 punch, float duration) {
  (void)punch;
  (void)duration;
}

void Piece::UpdateVisual() {}

void Piece::PlaceVisual(Piece& neighbor) {
  (void)neighbor;
}

}  // namespace lancers
