/*
 * Registers the match component classes in the given registry, each under its own class name
 * written out as a string.
 */
#include "match/RegisterMatchTypes.h"

#include "match/AudioManager.h"
#include "match/GameController.h"
#include "match/LevelManager.h"
#include "platform/core/TypeRegistry.h"

namespace lancers {

void RegisterMatchTypes(TypeRegistry& registry) {
  registry.Register<AudioManager>("AudioManager");
  registry.Register<GameController>("GameController");
  registry.Register<LevelManager>("LevelManager");
}

}  // namespace lancers
