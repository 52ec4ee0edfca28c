/*
 * Fills a TypeRegistry with the component types of the build. Each module adds its own through its
 * Register function, and the demo and sandbox components are then registered here one by one, each
 * under a string equal to its class name.
 */
#include "app/RegisterTypes.h"

#include "app/demo/Blinker.h"
#include "app/demo/BoxSpawner.h"
#include "app/demo/CollisionBurst.h"
#include "app/demo/Pulser.h"
#include "app/demo/ReloadCounter.h"
#include "app/demo/RewardProbe.h"
#include "app/demo/SceneReloader.h"
#include "app/demo/Spinner.h"
#include "app/demo/TapTrail.h"
#include "app/demo/Ticker.h"
#include "camera/RegisterCameraTypes.h"
#include "drawing/RegisterDrawingTypes.h"
#include "fight/RegisterFightTypes.h"
#include "match/RegisterMatchTypes.h"
#include "platform/RegisterPlatformTypes.h"
#include "platform/core/TypeRegistry.h"
#include "progression/RegisterProgressionTypes.h"
#include "screens/RegisterScreensTypes.h"
#include "services/RegisterServicesTypes.h"

namespace lancers {

// Run this on a new engine's registry before loading a scene, as CheckScene in SimCommand.cpp and
// Open in SimMatch.cpp both do.
void RegisterAllTypes(TypeRegistry& registry) {
  RegisterPlatformTypes(registry);
  RegisterMatchTypes(registry);
  RegisterDrawingTypes(registry);
  RegisterFightTypes(registry);
  RegisterCameraTypes(registry);
  RegisterProgressionTypes(registry);
  RegisterScreensTypes(registry);
  RegisterServicesTypes(registry);
  // Demo components of the engine's test scenes.
  registry.Register<Spinner>("Spinner");
  registry.Register<Blinker>("Blinker");
  // A further demo component needs its header included above as well as a line here.
  registry.Register<Ticker>("Ticker");
  registry.Register<ReloadCounter>("ReloadCounter");
  registry.Register<SceneReloader>("SceneReloader");
  registry.Register<TapTrail>("TapTrail");
  registry.Register<Pulser>("Pulser");
  registry.Register<RewardProbe>("RewardProbe");
  // The sandbox scene.
  registry.Register<BoxSpawner>("BoxSpawner");
  registry.Register<CollisionBurst>("CollisionBurst");
}

}  // namespace lancers
