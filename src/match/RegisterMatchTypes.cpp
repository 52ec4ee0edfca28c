#include "match/RegisterMatchTypes.h"

#include "match/AudioManager.h"
#include "platform/core/TypeRegistry.h"

namespace lancers {

void RegisterMatchTypes(TypeRegistry& registry) {
  registry.Register<AudioManager>("AudioManager");
}

}  // namespace lancers
