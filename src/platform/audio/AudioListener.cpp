/*
 * Forwards pause calls to the current engine's AudioSystem; without an engine, queries give false
 * and SetPause does nothing.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"

namespace lancers {
namespace {

AudioSystem* CurrentAudio() {
  Engine* engine = Engine::Current();
  // Service makes the system on first use.
  return engine ? &engine->Service<AudioSystem>() : nullptr;
}

}  // namespace

bool AudioListener::pause() {
  AudioSystem* audio = CurrentAudio();
  return audio && audio->IsPaused();
}

void AudioListener::SetPause(bool paused) {
  if (AudioSystem* audio = CurrentAudio()) audio->SetPaused(paused);
}

}  // namespace lancers
