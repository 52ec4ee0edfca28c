/*
 * Plays voices through OpenAL sources and shares uploaded clip data between them. Open builds the
 * device and context in an Output, which undoes a partial set-up when any step fails. After that,
 * voices_ maps ids to sources and buffers_ maps clip ids to buffers; a voice holds its clip
 * strongly and the cache holds it weakly, so a clip's expiry shows that its buffer can go. Sources
 * must let go of a buffer before it is deleted, and both must be deleted while the context still
 * exists.
 */
#include "platform/audio/OpenAlAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "platform/system/Log.h"

namespace lancers {
namespace {

// Guards the one-at-a-time rule; devices are opened on the main thread only.
bool outputOpen = false;

std::string AlcErrorText(ALCenum code) {
  switch (code) {
    case ALC_NO_ERROR:
      return "no error reported";
    case ALC_INVALID_DEVICE:
      return "invalid device";
    case ALC_INVALID_CONTEXT:
      return "invalid context";
    case ALC_INVALID_ENUM:
      return "invalid enum";
    case ALC_INVALID_VALUE:
      return "invalid value";
    case ALC_OUT_OF_MEMORY:
      return "out of memory";
    default:
      return "error " + std::to_string(code);
  }
}

// OpenAL reports errors through a sticky flag; clear it before a call whose failure matters.
void ClearAlError() {
  alGetError();
}
bool AlFailed() {
  // Reading the flag also resets it, so a second call would not see the same error.
  return alGetError() != AL_NO_ERROR;
}

}  // namespace

// Owns the process-wide output. Members are filled in step by step during Open, so the destructor
// has to cope with a null context.
struct OpenAlAudioDevice::Output {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  LPALCDEVICEPAUSESOFT pause = nullptr;
  LPALCDEVICERESUMESOFT resume = nullptr;

  ~Output() {
    // The context is released as current before it is destroyed, and destroyed before its device
    // is closed.
    alcMakeContextCurrent(nullptr);
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
    // Lets a later Open succeed, after a failed attempt as well as after normal use.
    outputOpen = false;
  }
};

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open(const std::string& deviceName,
                                                           std::string& error) {
  if (outputOpen) {
    error = "an OpenAL output is already open in this process";
    return nullptr;
  }
  const std::string what =
      deviceName.empty() ? "the default audio output" : "audio output \"" + deviceName + "\"";

  ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
  if (!device) {
    // There is no device to ask yet, so the error is read from the null device.
    error = "OpenAL could not open " + what + ": " + AlcErrorText(alcGetError(nullptr));
    return nullptr;
  }
  auto output = std::make_unique<Output>();
  // From here on, each early return destroys `output`, which closes the device and clears this
  // flag.
  outputOpen = true;
  output->device = device;

  // Global pause relies on pausing the device; OpenAL Soft has had this for years.
  if (!alcIsExtensionPresent(device, "ALC_SOFT_pause_device")) {
    error = "OpenAL output lacks ALC_SOFT_pause_device";
    return nullptr;
  }
  output->pause =
      reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(device, "alcDevicePauseSOFT"));
  output->resume =
      reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(device, "alcDeviceResumeSOFT"));
  if (!output->pause || !output->resume) {
    error = "OpenAL output lacks the device pause functions";
    return nullptr;
  }

  output->context = alcCreateContext(device, nullptr);
  if (!output->context || !alcMakeContextCurrent(output->context)) {
    // The text is built before returning, while the device is still open to be asked for its
    // error.
    error =
        "OpenAL could not create a context on " + what + ": " + AlcErrorText(alcGetError(device));
    return nullptr;
  }
  // Sound here is not positional: every voice plays at its own gain wherever it is.
  alDistanceModel(AL_NONE);

  const ALCchar* specifier = alcGetString(device, ALC_DEVICE_SPECIFIER);
  std::string name = specifier ? specifier : "OpenAL";
  // The constructor is private, so std::make_unique cannot call it.
  return std::unique_ptr<OpenAlAudioDevice>(
      new OpenAlAudioDevice(std::move(output), std::move(name)));
}

OpenAlAudioDevice::OpenAlAudioDevice(std::unique_ptr<Output> output, std::string name)
    : output_(std::move(output)), name_(std::move(name)) {}

// Sources go before buffers, since an attached buffer cannot be deleted. output_ is destroyed
// after this body, so the context is still there for both loops.
OpenAlAudioDevice::~OpenAlAudioDevice() {
  for (auto& [id, voice] : voices_) {
    if (voice.hasSource) alDeleteSources(1, &voice.source);
  }
  voices_.clear();
  for (auto& [id, cached] : buffers_) alDeleteBuffers(1, &cached.buffer);
  buffers_.clear();
}

OpenAlAudioDevice::Voice* OpenAlAudioDevice::Find(VoiceId voice) {
  const auto it = voices_.find(voice.value);
  return it == voices_.end() ? nullptr : &it->second;
}

const OpenAlAudioDevice::Voice* OpenAlAudioDevice::Find(VoiceId voice) const {
  const auto it = voices_.find(voice.value);
  return it == voices_.end() ? nullptr : &it->second;
}

VoiceId OpenAlAudioDevice::CreateVoice() {
  Voice voice;
  ClearAlError();
  ALuint source = 0;
  alGenSources(1, &source);
  // Running out of sources is not an error for the caller: the voice is still created and gets a
  // valid id, with hasSource false. Other methods must test hasSource before using `source`.
  if (AlFailed()) {
    if (!warnedNoSources_) {
      Log::EngineWarn("OpenAL has no more sources; further sounds are silent");
      warnedNoSources_ = true;
    }
  } else {
    voice.source = source;
    voice.hasSource = true;
    // A position relative to the listener, at zero, keeps the sound centred wherever the listener
    // is.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  }
  const VoiceId id{nextVoice_++};
  voices_.emplace(id.value, std::move(voice));
  return id;
}

void OpenAlAudioDevice::DestroyVoice(VoiceId voice) {
  const auto it = voices_.find(voice.value);
  if (it == voices_.end()) return;
  // The source goes first: a buffer still attached to a source cannot be deleted.
  if (it->second.hasSource) alDeleteSources(1, &it->second.source);
  // The buffer stays cached even if this was the clip's last holder; the next SetClip or Advance
  // frees it.
  voices_.erase(it);
}

bool OpenAlAudioDevice::VoiceExists(VoiceId voice) const {
  return Find(voice) != nullptr;
}

// Finds the clip's buffer by clip id, or uploads it. A failed upload is not cached, so the next
// SetClip with that clip tries again and may warn again. The 0 returned on failure is OpenAL's "no
// buffer", which detaches whatever the source had.
uint32_t OpenAlAudioDevice::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
  if (!clip || clip->frameCount() == 0) return 0;
  const auto it = buffers_.find(clip->id());
  if (it != buffers_.end()) return it->second.buffer;

  ClearAlError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (AlFailed()) {
    Log::EngineWarn("OpenAL could not create a buffer for sound \"" + clip->name() + "\"");
    return 0;
  }
  const ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  // OpenAL wants the size in bytes: 1000 samples of 16 bits make 2000.
  const auto bytes = static_cast<ALsizei>(clip->samples().size() * sizeof(int16_t));
  // OpenAL copies the samples, so the buffer does not depend on the clip staying alive.
  alBufferData(buffer, format, clip->samples().data(), bytes, clip->sampleRate());
  if (AlFailed()) {
    Log::EngineWarn("OpenAL refused the data of sound \"" + clip->name() + "\"");
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  // The cache must hold the clip weakly; a shared_ptr here would keep it from ever expiring.
  buffers_.emplace(clip->id(), CachedBuffer{clip, buffer});
  return buffer;
}

void OpenAlAudioDevice::FreeUnusedBuffers() {
  // A clip can only expire once no voice holds it, so its buffer is attached to no source.
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.buffer);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

void OpenAlAudioDevice::SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) {
  Voice* v = Find(voice);
  if (!v) return;
  if (v->hasSource) {
    // OpenAL only swaps the buffer of a source that is not playing.
    alSourceStop(v->source);
    alSourcei(v->source, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
  }
  // Follows the buffer change on purpose: dropping the old clip may expire it, and
  // FreeUnusedBuffers then deletes its buffer, which must already be detached.
  v->clip = std::move(clip);
  FreeUnusedBuffers();
}

void OpenAlAudioDevice::SetLoop(VoiceId voice, bool loop) {
  const Voice* v = Find(voice);
  if (v && v->hasSource) alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

// OpenAL has no notion of groups, so both factors are folded into the source's gain: volume 0.5 in
// a group at 0.4 gives 0.2. It has to run again whenever either factor or the group changes.
void OpenAlAudioDevice::ApplyGain(const Voice& voice) {
  if (voice.hasSource) alSourcef(voice.source, AL_GAIN, voice.volume * GroupVolume(voice.group));
}

void OpenAlAudioDevice::SetVolume(VoiceId voice, float volume) {
  Voice* v = Find(voice);
  if (!v) return;
  // Stored as well as applied, because a later group change needs the voice's own volume to work
  // out the gain again.
  v->volume = ClampVolume(volume);
  ApplyGain(*v);
}

void OpenAlAudioDevice::SetPitch(VoiceId voice, float pitch) {
  const Voice* v = Find(voice);
  if (v && v->hasSource) alSourcef(v->source, AL_PITCH, ClampPitch(pitch));
}

void OpenAlAudioDevice::SetVoiceGroup(VoiceId voice, std::string_view group) {
  Voice* v = Find(voice);
  if (!v) return;
  v->group = std::string(group);
  ApplyGain(*v);
}

void OpenAlAudioDevice::SetGroupVolume(std::string_view group, float volume) {
  groupVolumes_.insert_or_assign(std::string(group), ClampVolume(volume));
  // Gains already set on sources do not follow the map, so each voice in the group is updated now.
  for (const auto& [id, v] : voices_) {
    if (v.group == group) ApplyGain(v);
  }
}

float OpenAlAudioDevice::GroupVolume(std::string_view group) const {
  const auto it = groupVolumes_.find(group);
  return it == groupVolumes_.end() ? 1.0f : it->second;
}

float OpenAlAudioDevice::EffectiveVolume(VoiceId voice) const {
  const Voice* v = Find(voice);
  // A voice without a source is never heard, so it reports 0 whatever its stored volume.
  if (!v || !v->hasSource) return 0.0f;
  // Read back from OpenAL so this reports what the mixer really uses.
  ALfloat gain = 0.0f;
  alGetSourcef(v->source, AL_GAIN, &gain);
  return gain;
}

void OpenAlAudioDevice::Play(VoiceId voice) {
  const Voice* v = Find(voice);
  if (!v || !v->hasSource) return;
  if (!v->clip || v->clip->frameCount() == 0) {
    // Leaves the voice stopped, as the interface requires for a missing or empty clip.
    alSourceStop(v->source);
    return;
  }
  // alSourcePlay restarts a playing source from the beginning, as Play promises.
  alSourcePlay(v->source);
}

void OpenAlAudioDevice::Stop(VoiceId voice) {
  const Voice* v = Find(voice);
  if (v && v->hasSource) alSourceStop(v->source);
}

bool OpenAlAudioDevice::IsPlaying(VoiceId voice) const {
  const Voice* v = Find(voice);
  if (!v || !v->hasSource) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(v->source, AL_SOURCE_STATE, &state);
  // Pausing the device leaves source states alone, so a voice frozen by SetPaused still reads
  // AL_PLAYING.
  return state == AL_PLAYING;
}

double OpenAlAudioDevice::PlaybackPosition(VoiceId voice) const {
  const Voice* v = Find(voice);
  if (!v || !v->hasSource) return 0.0;
  ALfloat seconds = 0.0f;
  alGetSourcef(v->source, AL_SEC_OFFSET, &seconds);
  return seconds;
}

void OpenAlAudioDevice::SetPaused(bool paused) {
  // Repeating the current state does not reach OpenAL.
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) {
    output_->pause(output_->device);
  } else {
    output_->resume(output_->device);
  }
}

void OpenAlAudioDevice::Advance(double /*seconds*/) {
  // Catches clips whose last holder let go without a SetClip call, for example through
  // DestroyVoice.
  FreeUnusedBuffers();
}

}  // namespace lancers
