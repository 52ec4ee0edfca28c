/*
 * Keeps a source's settings in its own fields and mirrors them to a device voice made at the first
 * Play. A setter stores the value and passes it on; while there is no voice yet, the device
 * ignores the unknown id and the stored value waits for Voice(). One-shots get separate voices,
 * listed in oneShots_, which this source must destroy itself.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"

namespace lancers {
namespace {

std::shared_ptr<const AudioClip> ClipOf(const std::shared_ptr<AudioClipAsset>& asset) {
  return asset ? asset->clip() : nullptr;
}

}  // namespace

AudioDevice* AudioSource::Device() const {
  Engine* engine = gameObject().engine();
  if (!engine) engine = Engine::Current();
  return engine ? &engine->Service<AudioSystem>().device() : nullptr;
}

VoiceId AudioSource::Voice() {
  AudioDevice* device = Device();
  if (!device) return {};
  // An id the device does not know gets a new voice, which must receive all stored settings here,
  // because earlier setter calls had no voice to act on.
  if (!device->VoiceExists(voice_)) {
    voice_ = device->CreateVoice();
    device->SetClip(voice_, ClipOf(clip_));
    device->SetLoop(voice_, loop_);
    device->SetVolume(voice_, volume_);
    device->SetPitch(voice_, pitch_);
    device->SetVoiceGroup(voice_, group_);
  }
  return voice_;
}

void AudioSource::SetClip(std::shared_ptr<AudioClipAsset> clip) {
  // Setting the same asset again must not reach the device, where SetClip would stop the sound.
  if (clip == clip_) return;
  clip_ = std::move(clip);
  if (AudioDevice* device = Device(); device && device->VoiceExists(voice_))
    device->SetClip(voice_, ClipOf(clip_));
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (AudioDevice* device = Device()) device->SetLoop(voice_, loop);
}

void AudioSource::SetVolume(float volume) {
  volume_ = volume > 0 ? std::min(volume, 1.0f) : 0.0f;
  if (AudioDevice* device = Device()) device->SetVolume(voice_, volume_);
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = std::clamp(pitch, AudioDevice::kMinPitch, AudioDevice::kMaxPitch);
  if (AudioDevice* device = Device()) device->SetPitch(voice_, pitch_);
}

void AudioSource::SetOutputAudioMixerGroup(std::string group) {
  group_ = std::move(group);
  if (AudioDevice* device = Device()) device->SetVoiceGroup(voice_, group_);
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) return;
  const VoiceId voice = Voice();
  if (AudioDevice* device = Device()) device->Play(voice);
}

void AudioSource::Stop() {
  if (AudioDevice* device = Device()) device->Stop(voice_);
  ReleaseOneShots(true);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClipAsset> clip, float volumeScale) {
  // Ended voices are freed here rather than every frame: a real device has few voices to spare.
  ReleaseOneShots(false);
  AudioDevice* device = Device();
  // Checked before CreateVoice, so a refused one-shot leaves no voice behind.
  if (!device || !clip || !clip->clip() || !isActiveAndEnabled()) return;
  const VoiceId voice = device->CreateVoice();
  device->SetClip(voice, clip->clip());
  // The device clamps the product: volume 0.5 with scale 3 gives 1.5, heard as 1.
  device->SetVolume(voice, volume_ * (volumeScale > 0 ? volumeScale : 0.0f));
  device->SetPitch(voice, pitch_);
  device->SetVoiceGroup(voice, group_);
  device->Play(voice);
  oneShots_.push_back(voice);
}

int AudioSource::playingOneShots() const {
  AudioDevice* device = Device();
  if (!device) return 0;
  return static_cast<int>(std::count_if(oneShots_.begin(), oneShots_.end(),
                                        [device](VoiceId v) { return device->IsPlaying(v); }));
}

// Without `all`, one-shots frozen by the global pause survive, since IsPlaying stays true for
// them.
void AudioSource::ReleaseOneShots(bool all) {
  if (oneShots_.empty()) return;
  AudioDevice* device = Device();
  std::erase_if(oneShots_, [&](VoiceId v) {
    // With no device there is nothing to destroy, so the ids are simply dropped.
    if (!device) return true;
    if (!all && device->IsPlaying(v)) return false;
    device->DestroyVoice(v);
    return true;
  });
}

bool AudioSource::isPlaying() const {
  AudioDevice* device = Device();
  return device && device->IsPlaying(voice_);
}

double AudioSource::time() const {
  AudioDevice* device = Device();
  return device ? device->PlaybackPosition(voice_) : 0.0;
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
  // Also destroys the one-shots, but keeps voice_ for the next enable.
  Stop();
}

void AudioSource::OnDestroy() {
  // No voice was ever made: nothing to free, and no reason to start the audio system now.
  if (!voice_.IsValid() && oneShots_.empty()) return;
  Engine* engine = gameObject().engine();
  if (!engine) engine = Engine::Current();
  // The system may be null here; then only the stored ids are cleared.
  if (AudioSystem* audio = engine ? engine->FindService<AudioSystem>() : nullptr) {
    audio->device().DestroyVoice(voice_);
    for (VoiceId v : oneShots_) audio->device().DestroyVoice(v);
  }
  voice_ = {};
  oneShots_.clear();
}

}  // namespace lancers
