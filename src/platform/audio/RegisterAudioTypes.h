#pragma once

namespace lancers {

class TypeRegistry;

// Registers the audio components ("AudioSource").
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace lancers
