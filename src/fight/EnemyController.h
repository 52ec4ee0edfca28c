#pragma once
#include "drawing/Cart.h"
#include "platform/core/Engine.h"

namespace lancers {

class PlayerController;

// The opponent's drive: after a short reaction time it drives against the player's direction,
// turning at its own two walls.
class EnemyController : public Behaviour {
 private:
  Ref<Cart> cart_;
  Ref<PlayerController> playerController_;
  float goDir_ = 0;
  float mult_ = 0;

 public:
  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.template Requires<Cart>();
  }

  void Start() override;
  void FixedUpdate() override;
  void onPlayerChangeDir();

  Cart* cart() const { return cart_.get(); }
  float goDir() const { return goDir_; }
  float mult() const { return mult_; }
  PlayerController* playerController() const { return playerController_.get(); }

  static constexpr float kRightWall = 20;
  static constexpr float kLeftWall = -4;

 private:
  PlayerController* FindPlayer() const;
};

}  // namespace lancers
