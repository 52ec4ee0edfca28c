#include "screens/RegisterScreensTypes.h"

#include "platform/core/TypeRegistry.h"

namespace lancers {

void RegisterScreensTypes(TypeRegistry& registry) {
  (void)registry;
}

}  // namespace lancers
