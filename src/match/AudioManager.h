#pragma once
#include <string>
#include <vector>

#include "match/Sound.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/Single.h"
#include "platform/system/RandStream.h"

namespace lancers {

// Plays named sounds with a little variation and switches all game audio on or off. The first
// one lives for the whole run, so the music goes on across match reloads.
class AudioManager : public Behaviour {
 public:
  static inline Ref<AudioManager>& instance = Single<AudioManager>::slot;

  std::string mixerGroup;  // the output group of every sound
  std::vector<Sound> sounds;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("mixerGroup", &AudioManager::mixerGroup)
        .Field("sounds", &AudioManager::sounds)
        .Op("SwitchMute", &AudioManager::SwitchMute);
  }

  // Plays `sound` on the manager of the run; nothing happens without one (tests, tools).
  static void Cue(const std::string& sound, float pitch = 0);

  static bool soundEnable();
  static void SetSoundEnable(bool value);

  void Awake() override;
  void OnDestroy() override;
  // A `pitch` of 0 uses the sound's own pitch with its variation.
  void Play(const std::string& sound, float pitch);
  void SwitchMute(bool mute);

 private:
  Event<>::Token clickToken_ = 0, upgradeToken_ = 0;
  Event<const std::string&, float>::Token cueToken_ = 0;
  Event<bool>::Token soundToken_ = 0;
  RandStream variation_;  // the variation of every play
};

}  // namespace lancers
