/*
 * Declares a cannon component whose settings are filled through Describe and whose firing runs
 * from Update through StartShooting to LaunchProjectile.
 */
#pragma once
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"

namespace lancers {

// The cannon a rewarded video mounts on the player's cart: it fires once a second in the fight.
class CannonLauncherScript : public Behaviour {
 public:
  // While this is unset, no shot, muzzle effect or recoil happens.
  std::shared_ptr<Template> projectile;

 private:
  // Body of the latest shot, replaced on each launch; null if that shot has none.
  Ref<Rigidbody2D> rb_;
  Ref<Rigidbody2D> rbSelf_;

 public:
  // Impulse given to each shot along this object's right axis.
  float thrust = 5;
  // Parent of new shots; when unset they are created without one.
  Ref<GameObject> shootingPoint;

 private:
  // 0 until Update has started the timer, then 1.
  int counter_ = 0;

 public:
  Ref<ParticleSystem> muzzle;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("projectile", &CannonLauncherScript::projectile)
        .Field("thrust", &CannonLauncherScript::thrust)
        .Field("shootingPoint", &CannonLauncherScript::shootingPoint)
        .Field("muzzle", &CannonLauncherScript::muzzle)
        .Op("StartShooting", &CannonLauncherScript::StartShooting)
        .Op("LaunchProjectile", &CannonLauncherScript::LaunchProjectile);
  }

  void Start() override;
  void Update() override;
  void StartShooting();
  void LaunchProjectile();

  Rigidbody2D* rb() const { return rb_.get(); }
  Rigidbody2D* rbSelf() const { return rbSelf_.get(); }
  int counter() const { return counter_; }
};

}  // namespace lancers
