/*
 * Binds each effect component's class to the string name it carries in the registry passed in.
 */
#include "platform/render/RegisterFxTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"

namespace lancers {

void RegisterFxTypes(TypeRegistry& registry) {
  registry.Register<ParticleSystem>("ParticleSystem");
  registry.Register<Animator>("Animator");
}

}  // namespace lancers
