#include "camera/RegisterCameraTypes.h"

#include "platform/core/TypeRegistry.h"

namespace lancers {

void RegisterCameraTypes(TypeRegistry& registry) {
  (void)registry;
}

}  // namespace lancers
