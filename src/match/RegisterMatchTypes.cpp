#include "match/RegisterMatchTypes.h"

#include "platform/core/TypeRegistry.h"

namespace lancers {

void RegisterMatchTypes(TypeRegistry& registry) {
  (void)registry;
}

}  // namespace lancers
