#include "match/AudioManager.h"

#include "platform/core/GameObject.h"

namespace lancers {

bool AudioManager::soundEnable() {
  return true;
}

void AudioManager::SetSoundEnable(bool value) {
  (void)value;
}

void AudioManager::Awake() {
  if (instance && instance.get() != this) {
    Destroy(&gameObject());
    return;
  }
  instance = this;
  DontDestroyOnLoad(gameObject());
}

void AudioManager::Play(const std::string& sound, float pitch) {
  (void)sound;
  (void)pitch;
}

void AudioManager::SwitchMute(bool mute) {
  (void)mute;
}

}  // namespace lancers
