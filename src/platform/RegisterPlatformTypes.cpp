#include "platform/RegisterPlatformTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/RegisterRenderTypes.h"

namespace lancers {

void RegisterPlatformTypes(TypeRegistry& registry) { RegisterRenderTypes(registry); }

}  // namespace lancers
