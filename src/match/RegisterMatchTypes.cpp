#include "match/RegisterMatchTypes.h"

#include "match/AudioManager.h"
#include "match/GameController.h"
#include "match/LevelManager.h"
#include "platform/core/TypeRegistry.h"

namespace lancers {

void RegisterMatchTypes(TypeRegistry& registry) {
  registry.Register<AudioManager>("AudioManager");
  // After the screens and the flags (order 0), whose set-up the start-up relies on.
  registry.Register<GameController>("GameController").Order(100);
  registry.Register<LevelManager>("LevelManager");
}

}  // namespace lancers
