#include "fight/RegisterFightTypes.h"

#include "platform/core/TypeRegistry.h"

namespace lancers {

void RegisterFightTypes(TypeRegistry& registry) {
  (void)registry;
}

}  // namespace lancers
