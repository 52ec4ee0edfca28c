#pragma once
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"

namespace lancers {

class Cart;
class PieceVisual;

// Every physical building block of a cart: drawn body piece, built-in body piece, seat, wheel or
// weapon. It has health, deals contact damage to the other cart's pieces and falls off when it
// dies.
class Piece : public Behaviour {
 public:
  Ref<GameObject> body;
  float hp = 100;
  float damage = 1;
  int price = 1;
  Ref<ParticleSystem> collidePS;
  Ref<ParticleSystem> collideStrongPS;
  Ref<ParticleSystem> collideCritical;
  bool alive = true;
  bool check = false;

 private:
  Ref<Cart> cart_;

 public:
  Ref<SpriteRenderer> outline;
  Ref<SpriteRenderer> checkbox;

 private:
  std::vector<Ref<GameObject>> visuals_;
  Ref<PieceVisual> currentVisual_;

 public:
  float cooldown = 0;

 private:
  float baseHP_ = 0;
  Ref<Rigidbody2D> rb_;
  Tween twPunch_;

 public:
  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.template Requires<Rigidbody2D>()
        .Field("body", &Piece::body)
        .Field("hp", &Piece::hp)
        .Field("damage", &Piece::damage)
        .Field("price", &Piece::price)
        .Field("collidePS", &Piece::collidePS)
        .Field("collideStrongPS", &Piece::collideStrongPS)
        .Field("collideCritical", &Piece::collideCritical)
        .Field("alive", &Piece::alive)
        .Field("check", &Piece::check)
        .Field("outline", &Piece::outline)
        .Field("checkbox", &Piece::checkbox)
        .Field("visuals", &Piece::visuals_)
        .Field("cooldown", &Piece::cooldown)
        .Op("ResetCooldown", &Piece::ResetCooldown)
        .Op("UpdateVisual", &Piece::UpdateVisual);
  }

  void Awake() override;
  void Update() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;

  // The one place joints between pieces are made: a fixed joint on this piece's object,
  // connected to the body of `to`.
  void Join(Piece& to);
  void Hit(float damage);
  void SetEnemyHp(int hpMultiplicator, int hpReductionMultiplicator);
  void SetPlayerHp(int hpMultiplicator, int hpReductionMultiplicator);
  void Monetize();
  void ResetCooldown();
  void PunchScale(Vector3 punch, float duration);
  void UpdateVisual();
  void PlaceVisual(Piece& neighbor);

  Cart* cart() const { return cart_.get(); }
  // Also before Awake, which waits while the piece sits under a hidden object.
  Rigidbody2D* rb() const { return rb_ ? rb_.get() : GetComponent<Rigidbody2D>(); }
  float baseHP() const { return baseHP_; }
  // hp / baseHP, never below 0: the saturation a hit leaves on the piece's meshes.
  float HealthFraction() const;
  const std::vector<Ref<GameObject>>& visuals() const { return visuals_; }
  PieceVisual* currentVisual() const { return currentVisual_.get(); }
};

}  // namespace lancers
