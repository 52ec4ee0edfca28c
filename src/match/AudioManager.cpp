/*
 * Plays the game's sounds by name. Awake lets a single manager persist, gives each entry of the
 * sound list its own audio source and subscribes to button clicks, upgrades, cues and the sound
 * option. Other code goes through the static Cue, which raises a SoundCue that comes back here to
 * Play.
 */
#include "match/AudioManager.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/SoundCue.h"
#include "platform/core/GameObject.h"
#include "platform/system/Log.h"
#include "platform/ui/Button.h"
#include "progression/UpgradeManager.h"
#include "services/SoundOption.h"

namespace lancers {

void AudioManager::Cue(const std::string& sound, float pitch) {
  SoundCue::Play(sound, pitch);
}

bool AudioManager::soundEnable() {
  return SoundOption::Enabled();
}

void AudioManager::SetSoundEnable(bool value) {
  SoundOption::SetEnabled(value);
}

// The manager of the first scene stays for the whole run; later scenes' managers go.
void AudioManager::Awake() {
  // A manager that fails the claim returns before it makes sources or subscribes, so no sound is
  // handled twice.
  if (!Single<AudioManager>::Claim(*this)) return;
  DontDestroyOnLoad(gameObject());
  for (Sound& s : sounds) {
    AudioSource* source = gameObject().AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(s.clip);
    source->SetLoop(s.loop);
    source->SetOutputAudioMixerGroup(mixerGroup);
    s.source = source;
  }
  // Every button and every bought level sounds the same, so one listener serves them all.
  clickToken_ = Button::onAnyClick.Subscribe([this] { Play("click", 0); });
  upgradeToken_ = UpgradeManager::onUpgraded.Subscribe([this] { Play("upgrade", 0); });
  soundToken_ = SoundOption::onChanged.Subscribe([](bool on) { AudioListener::SetPause(!on); });
  cueToken_ = SoundCue::onCue.Subscribe(
      [this](const std::string& sound, float pitch) { Play(sound, pitch); });
  // The run's seed sets the variation, and nothing heard later shifts the match's draws.
  variation_ = RandStream::Fork();
  // The stored option is applied before the music starts, so a muted game stays silent from the
  // first frame.
  AudioListener::SetPause(!soundEnable());
  Play("bgm", 0);
}

void AudioManager::OnDestroy() {
  Button::onAnyClick.Unsubscribe(clickToken_);
  UpgradeManager::onUpgraded.Unsubscribe(upgradeToken_);
  SoundCue::onCue.Unsubscribe(cueToken_);
  SoundOption::onChanged.Unsubscribe(soundToken_);
}

void AudioManager::Play(const std::string& sound, float pitch) {
  Sound* found = nullptr;
  for (Sound& s : sounds)
    if (s.name == sound) {
      // With duplicate names the first entry in the list wins.
      found = &s;
      break;
    }
  if (!found) {
    Log::Warn("Sound: " + sound + " not found!");
    return;
  }
  AudioSource* source = found->source.get();
  // A sound still playing is not restarted, so quick repeats of one name are dropped rather than
  // layered.
  if (!source || source->isPlaying()) return;
  // A volumeVariance of 0.2 gives r between -0.1 and 0.1, so a volume of 0.5 comes out between
  // 0.45 and 0.55.
  float r = variation_.Range(-found->volumeVariance / 2, found->volumeVariance / 2);
  source->SetVolume(found->volume * (1 + r));
  if (pitch == 0) {
    float r2 = variation_.Range(-found->pitchVariance / 2, found->pitchVariance / 2);
    pitch = found->pitch * (1 + r2);
  }
  source->SetPitch(pitch);
  source->Play();
}

void AudioManager::SwitchMute(bool mute) {
  AudioListener::SetPause(mute);
}

}  // namespace lancers
