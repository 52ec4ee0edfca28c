#include "platform/RegisterPlatformTypes.h"

#include "platform/core/TypeRegistry.h"

namespace lancers {

void RegisterPlatformTypes(TypeRegistry& registry) { (void)registry; }

}  // namespace lancers
