/*
 * Ties eleven fight component classes to the text names they are registered under. Each name
 * equals its class name but is a plain string, so renaming a class does not change it, and a
 * component class added to the folder is not registered until it gets a line of its own.
 */
#include "fight/RegisterFightTypes.h"

#include "fight/BloodScript.h"
#include "fight/Boss.h"
#include "fight/CannonLauncherScript.h"
#include "fight/Coin.h"
#include "fight/Draggable.h"
#include "fight/DriveControl.h"
#include "fight/EmojiBubble.h"
#include "fight/EnemyController.h"
#include "fight/PlayerController.h"
#include "fight/Rider.h"
#include "fight/SpearHit.h"
#include "platform/core/TypeRegistry.h"

namespace lancers {

void RegisterFightTypes(TypeRegistry& registry) {
  registry.Register<PlayerController>("PlayerController");
  registry.Register<EnemyController>("EnemyController");
  registry.Register<Rider>("Rider");
  registry.Register<SpearHit>("SpearHit");
  registry.Register<BloodScript>("BloodScript");
  registry.Register<Coin>("Coin");
  registry.Register<CannonLauncherScript>("CannonLauncherScript");
  registry.Register<EmojiBubble>("EmojiBubble");
  registry.Register<Boss>("Boss");
  registry.Register<DriveControl>("DriveControl");
  registry.Register<Draggable>("Draggable");
}

}  // namespace lancers
