/*
 * Simulates playback without sound: voices are plain records in a map, and Advance moves the
 * playing ones through their clips. Play, Stop and SetClip reset the position, and everything else
 * only reads or stores settings. Nothing ends between Advance calls, so IsPlaying changes on its
 * own only there.
 */
#include "platform/audio/NullAudioDevice.h"

#include <cmath>

namespace lancers {
namespace {

// Frame times summed in floating point land a hair short of a clip's end (sixty steps of 1/60 s
// are not exactly 1 s); far below one sample, so it cannot end a clip audibly early.
constexpr double kEndTolerance = 1e-9;

}  // namespace

NullAudioDevice::Voice* NullAudioDevice::Find(VoiceId voice) {
  const auto it = voices_.find(voice.value);
  return it == voices_.end() ? nullptr : &it->second;
}

const NullAudioDevice::Voice* NullAudioDevice::Find(VoiceId voice) const {
  const auto it = voices_.find(voice.value);
  return it == voices_.end() ? nullptr : &it->second;
}

VoiceId NullAudioDevice::CreateVoice() {
  const VoiceId id{nextVoice_++};
  voices_.emplace(id.value, Voice{});
  return id;
}

void NullAudioDevice::DestroyVoice(VoiceId voice) {
  voices_.erase(voice.value);
}

bool NullAudioDevice::VoiceExists(VoiceId voice) const {
  return Find(voice) != nullptr;
}

void NullAudioDevice::SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) {
  Voice* v = Find(voice);
  if (!v) return;
  v->clip = std::move(clip);
  // Clearing this with the clip keeps the rule Advance relies on: a playing voice has a non-empty
  // clip.
  v->playing = false;
  v->position = 0.0;
}

void NullAudioDevice::SetLoop(VoiceId voice, bool loop) {
  if (Voice* v = Find(voice)) v->loop = loop;
}

void NullAudioDevice::SetVolume(VoiceId voice, float volume) {
  if (Voice* v = Find(voice)) v->volume = ClampVolume(volume);
}

void NullAudioDevice::SetPitch(VoiceId voice, float pitch) {
  if (Voice* v = Find(voice)) v->pitch = ClampPitch(pitch);
}

void NullAudioDevice::SetVoiceGroup(VoiceId voice, std::string_view group) {
  if (Voice* v = Find(voice)) v->group = std::string(group);
}

void NullAudioDevice::SetGroupVolume(std::string_view group, float volume) {
  groupVolumes_.insert_or_assign(std::string(group), ClampVolume(volume));
}

float NullAudioDevice::GroupVolume(std::string_view group) const {
  const auto it = groupVolumes_.find(group);
  // A group that was never set counts as 1 and is not added to the map.
  return it == groupVolumes_.end() ? 1.0f : it->second;
}

float NullAudioDevice::EffectiveVolume(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? v->volume * GroupVolume(v->group) : 0.0f;
}

void NullAudioDevice::Play(VoiceId voice) {
  Voice* v = Find(voice);
  if (!v) return;
  v->position = 0.0;
  v->playing = v->clip && v->clip->frameCount() > 0;
}

void NullAudioDevice::Stop(VoiceId voice) {
  Voice* v = Find(voice);
  if (!v) return;
  v->playing = false;
  v->position = 0.0;
}

bool NullAudioDevice::IsPlaying(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && v->playing;
}

double NullAudioDevice::PlaybackPosition(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? v->position : 0.0;
}

void NullAudioDevice::Advance(double seconds) {
  // Written as a negation so that NaN is refused along with zero and negative times.
  if (paused_ || !(seconds > 0.0)) return;
  for (auto& [id, v] : voices_) {
    if (!v.playing) continue;
    const double length = v.clip->length();
    // At pitch 2, a step of 0.25 s moves 0.5 s through the clip.
    v.position += seconds * v.pitch;
    if (v.position < length - kEndTolerance) continue;
    if (v.loop) {
      // Keeps the overshoot so loops do not drift: in a 2 s clip, 1.9 + 0.25 = 2.15 wraps to 0.15.
      // fmod also covers a step longer than the whole clip.
      v.position = std::fmod(v.position, length);
      // A position just short of the end, within the tolerance, passes through fmod unchanged; it
      // counts as the end, so it becomes the start.
      if (v.position > length - kEndTolerance) v.position = 0.0;
    } else {
      v.playing = false;
      v.position = 0.0;
    }
  }
}

}  // namespace lancers
