#pragma once
#include "camera/MultipleTargetCamera.h"
#include "drawing/Piece.h"
#include "platform/core/Engine.h"
#include "platform/render/ParticleSystem.h"

namespace lancers {

// The rider on a seat: a spear strike, the floor or a fall out of the arena knocks it out and
// decides the match.
class Rider : public Behaviour {
 public:
  Ref<MultipleTargetCamera> multiCamera;
  bool isEnemy = false;
  Ref<ParticleSystem> bloodPS;

 private:
  Ref<Piece> seat_;
  float cooldown_ = 0;

 public:
  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.template Requires<Piece>()
        .Field("multiCamera", &Rider::multiCamera)
        .Field("isEnemy", &Rider::isEnemy)
        .Field("bloodPS", &Rider::bloodPS);
  }

  void Start() override;
  void Update() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;

  Piece* seat() const { return seat_.get(); }
  float cooldown() const { return cooldown_; }

 private:
  // Asks the fight camera for an end framing after `delay` seconds of real time.
  void RequestFraming(float delay, void (MultipleTargetCamera::*framing)());
  void DropJoints();
};

}  // namespace lancers
