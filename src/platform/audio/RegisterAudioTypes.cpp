/*
 * Makes AudioSource known to the given TypeRegistry under the name "AudioSource".
 */
#include "platform/audio/RegisterAudioTypes.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/TypeRegistry.h"

namespace lancers {

void RegisterAudioTypes(TypeRegistry& registry) {
  registry.Register<AudioSource>("AudioSource");
}

}  // namespace lancers
