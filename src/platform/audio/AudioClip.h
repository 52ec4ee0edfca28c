#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace lancers {

// A decoded sound held in memory as interleaved 16-bit PCM, mono or stereo. CPU side only, so it
// loads the same in headless runs; an audio device uploads it when a voice first uses it.
// Clips are immutable and shared (std::shared_ptr<const AudioClip>) between voices.
class AudioClip {
 public:
  struct Result {
    std::shared_ptr<const AudioClip> clip;
    std::string error;  // set when clip is null
    bool ok() const { return clip != nullptr; }
  };

  // Decodes WAV, OGG/Vorbis or FLAC (anything libsndfile reads). The clip is named after the file
  // stem ("sounds/hit.wav" -> "hit"). Failures (missing, undecodable, empty, more than two
  // channels) name the file and the reason, libsndfile's own where it has one.
  static Result Load(const std::filesystem::path& path);

  // For generated sounds and tests: `samples` interleaved, frames = samples.size() / channels.
  static Result FromSamples(std::string name, int channels, int sampleRate,
                            std::vector<int16_t> samples);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  int64_t frameCount() const { return static_cast<int64_t>(samples_.size()) / channels_; }
  // Duration in seconds at pitch 1.
  double length() const { return static_cast<double>(frameCount()) / sampleRate_; }
  const std::vector<int16_t>& samples() const { return samples_; }
  // Unique per clip for the lifetime of the process; devices key their uploaded buffers on it.
  uint64_t id() const { return id_; }

  static constexpr int kMaxSampleRate = 384000;
  // About eleven minutes of 48 kHz stereo; longer input is refused rather than allocated.
  static constexpr int64_t kMaxSamples = int64_t{1} << 26;

 private:
  AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples);

  std::string name_;
  int channels_;
  int sampleRate_;
  std::vector<int16_t> samples_;
  uint64_t id_;
};

}  // namespace lancers
