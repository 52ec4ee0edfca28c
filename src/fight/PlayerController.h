/*
 * Declares the drive component and describes to the type system the cart it requires and the
 * fields it exposes. The direction and speed written by Update are what FixedUpdate turns into
 * force, so both live here as members.
 */
#pragma once
#include <vector>

#include "drawing/Cart.h"
#include "drawing/WheelVisual.h"
#include "platform/core/Engine.h"
#include "platform/render/ParticleSystem.h"

namespace lancers {

class EnemyController;

// The player's drive: a sideways drag chooses the direction, its length since the last
// reversal how hard the wheels push.
class PlayerController : public Behaviour {
 public:
  // 1 is right, -1 is left and 0 is at rest; used directly as a factor for force and wheel spin.
  int goDir = 0;
  Ref<ParticleSystem> smokeBack;
  Ref<ParticleSystem> smokeFront;

 private:
  Ref<Cart> cart_;
  Ref<EnemyController> enemyController_;
  // Pointer position at the press or the last reversal; the drag length is counted from here.
  Vector2 lastDirChangeMousePos_{0, 0};
  Vector2 prevMousePos_{0, 0};
  float speed_ = 0;
  float maxSpeed_ = 1;
  // Pointer distance that yields a speed of 1, so a smaller value makes the drag more sensitive.
  // It is a divisor and must not be 0.
  float controlMultiplier_ = 100;

 public:
  std::vector<Ref<WheelVisual>> wheels;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.template Requires<Cart>()
        .Field("goDir", &PlayerController::goDir)
        .Field("smokeBack", &PlayerController::smokeBack)
        .Field("smokeFront", &PlayerController::smokeFront)
        .Field("wheels", &PlayerController::wheels);
  }

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  Cart* cart() const { return cart_.get(); }
  float speed() const { return speed_; }
  float maxSpeed() const { return maxSpeed_; }
  float controlMultiplier() const { return controlMultiplier_; }
  EnemyController* enemyController() const { return enemyController_.get(); }

 private:
  EnemyController* FindOpponent() const;
  void FindSmoke();
  void NotifyOpponent();
};

}  // namespace lancers
