#include "services/RegisterServicesTypes.h"

#include "platform/core/TypeRegistry.h"

namespace lancers {

void RegisterServicesTypes(TypeRegistry& registry) {
  (void)registry;
}

}  // namespace lancers
