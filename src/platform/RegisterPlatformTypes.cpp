/*
 * Passes one registry through the registration functions for physics, rendering, effects, UI and
 * audio in turn; a new group of engine components needs its call added here.
 */
#include "platform/RegisterPlatformTypes.h"

#include "platform/audio/RegisterAudioTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/RegisterPhysicsTypes.h"
#include "platform/render/RegisterFxTypes.h"
#include "platform/render/RegisterRenderTypes.h"
#include "platform/ui/RegisterUiTypes.h"

namespace lancers {

void RegisterPlatformTypes(TypeRegistry& registry) {
  RegisterPhysicsTypes(registry);
  RegisterRenderTypes(registry);
  RegisterFxTypes(registry);
  RegisterUiTypes(registry);
  RegisterAudioTypes(registry);
}

}  // namespace lancers
