/*
 * Holds one sound's name, clip and playback settings as a plain record, and tells the field codec
 * which of them to handle.
 */
#pragma once
#include <memory>
#include <string>

#include "platform/audio/AudioClipAsset.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Ref.h"

namespace lancers {

// One named sound of the sound manager's list.
struct Sound {
  std::string name;
  std::shared_ptr<AudioClipAsset> clip;
  float volume = 0.75f;
  float volumeVariance = 0.1f;
  float pitch = 1.0f;
  float pitchVariance = 0.1f;
  bool loop = false;
  Ref<AudioSource> source;  // made at creation, not scene data

  // A member missing from this list is unknown to the codec, as source is, so a new scene-set
  // member must be declared above and added here.
  static void DescribeFields(RecordBuilder<Sound>& b) {
    b.Field("name", &Sound::name)
        .Field("clip", &Sound::clip)
        .Field("volume", &Sound::volume)
        .Field("volumeVariance", &Sound::volumeVariance)
        .Field("pitch", &Sound::pitch)
        .Field("pitchVariance", &Sound::pitchVariance)
        .Field("loop", &Sound::loop);
  }
};

}  // namespace lancers
