#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClipAsset.h"
#include "platform/audio/VoiceId.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace lancers {

class AudioDevice;

// A sound player on an object: a thin view on one voice of the engine's AudioSystem.
// Scene fields: clip (a sound asset, "sounds/coin.wav"), loop (false), volume (1, 0..1), pitch
// (1, > 0), outputAudioMixerGroup (the output group's name, "" = default), playOnAwake (true:
// it starts playing each time it is enabled, when it has a clip — as engine users expect; sources
// added from code have no clip then, so they wait for Play).
//
// Changing a setting takes effect at once, also on a playing sound; a new clip stops it. A
// disabled source (or one on an inactive object) is stopped and does not play; its voice is freed
// when the component goes.
class AudioSource : public Behaviour {
 public:
  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("clip", &AudioSource::clip_)
        .Field("loop", &AudioSource::loop_)
        .Field("volume", &AudioSource::volume_,
               [](const float& v) {
                 return v >= 0 && v <= 1 ? std::string()
                                         : std::string("volume must be between 0 and 1");
               })
        .Field("pitch", &AudioSource::pitch_,
               [](const float& v) {
                 return v > 0 ? std::string() : std::string("pitch must be greater than 0");
               })
        .Field("outputAudioMixerGroup", &AudioSource::group_)
        .Field("playOnAwake", &AudioSource::playOnAwake_)
        .Op("Play", &AudioSource::Play)
        .Op("Stop", &AudioSource::Stop);
  }

  const std::shared_ptr<AudioClipAsset>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<AudioClipAsset> clip);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to [0, 1]
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);  // clamped to the device's range
  const std::string& outputAudioMixerGroup() const { return group_; }
  void SetOutputAudioMixerGroup(std::string group);
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool value) { playOnAwake_ = value; }

  // Starts the clip from its beginning (also when it is playing already).
  void Play();
  void Stop();
  // Plays `clip` once on a voice of its own, over whatever this source plays, at this source's
  // volume × `volumeScale`, pitch and group. Stop, disabling and destroying end it too.
  void PlayOneShot(std::shared_ptr<AudioClipAsset> clip, float volumeScale = 1);
  // From Play until Stop or until a non-looping clip has played through; stays true during the
  // global pause. One-shots do not count (see playingOneShots).
  bool isPlaying() const;
  int playingOneShots() const;
  // Seconds into the clip; 0 when stopped.
  double time() const;
  // The voice on the engine's AudioDevice; invalid until the source is first used.
  VoiceId voice() const { return voice_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The device and this source's voice, made on first use; null without an engine.
  AudioDevice* Device() const;
  VoiceId Voice();
  // Frees the one-shot voices that have ended (all of them with `all`).
  void ReleaseOneShots(bool all);

  std::shared_ptr<AudioClipAsset> clip_;
  bool loop_ = false;
  float volume_ = 1;
  float pitch_ = 1;
  std::string group_;
  bool playOnAwake_ = true;
  VoiceId voice_;
  std::vector<VoiceId> oneShots_;
};

}  // namespace lancers
