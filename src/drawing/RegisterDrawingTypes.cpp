#include "drawing/RegisterDrawingTypes.h"

#include "platform/core/TypeRegistry.h"

namespace lancers {

void RegisterDrawingTypes(TypeRegistry& registry) {
  (void)registry;
}

}  // namespace lancers
