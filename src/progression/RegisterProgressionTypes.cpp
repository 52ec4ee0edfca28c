#include "progression/RegisterProgressionTypes.h"

#include "platform/core/TypeRegistry.h"

namespace lancers {

void RegisterProgressionTypes(TypeRegistry& registry) {
  (void)registry;
}

}  // namespace lancers
