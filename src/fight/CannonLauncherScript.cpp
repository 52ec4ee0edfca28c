#include "fight/CannonLauncherScript.h"

namespace lancers {

void CannonLauncherScript::Start() {
  rbSelf_ = GetComponent<Rigidbody2D>();
}

void CannonLauncherScript::Update() {}

void CannonLauncherScript::StartShooting() {}

void CannonLauncherScript::LaunchProjectile() {}

}  // namespace lancers
