/*
 * Turns sound files or ready-made samples into immutable clips. Load() decodes through libsndfile
 * in blocks and hands the samples to FromSamples(), the one place that constructs a clip. Both
 * report failure through a Result with a null clip and a message, not by throwing.
 */
#include "platform/audio/AudioClip.h"

#include <atomic>

#include <sndfile.h>

namespace lancers {
namespace {

// Atomic, so clips made on different threads still get different ids. Counting starts at 1, which
// leaves 0 unused.
std::atomic<uint64_t> nextClipId{1};

std::string LoadError(const std::filesystem::path& path, const std::string& reason) {
  return "cannot load sound \"" + path.string() + "\": " + reason;
}

// Empty when the format is one we can play.
std::string CheckFormat(int channels, int sampleRate) {
  if (channels != 1 && channels != 2) {
    return "it has " + std::to_string(channels) +
           " channels; only mono and stereo sounds are supported";
  }
  if (sampleRate <= 0 || sampleRate > AudioClip::kMaxSampleRate) {
    return "its sample rate " + std::to_string(sampleRate) + " Hz is out of range (1.." +
           std::to_string(AudioClip::kMaxSampleRate) + ")";
  }
  return {};
}

// Lets unique_ptr close the file on every way out of Load(), including the early error returns.
struct SndFileCloser {
  void operator()(SNDFILE* file) const { sf_close(file); }
};

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples)
    : name_(std::move(name)),
      channels_(channels),
      sampleRate_(sampleRate),
      samples_(std::move(samples)),
      id_(nextClipId.fetch_add(1)) {}

AudioClip::Result AudioClip::FromSamples(std::string name, int channels, int sampleRate,
                                         std::vector<int16_t> samples) {
  std::string problem = CheckFormat(channels, sampleRate);
  // Evaluated only once the channel count is known to be 1 or 2, so the remainder never divides by
  // zero. Five samples in stereo leave 1 over and are refused.
  if (problem.empty() && samples.size() % static_cast<size_t>(channels) != 0) {
    problem = std::to_string(samples.size()) + " samples do not divide into " +
              std::to_string(channels) + " channels";
  }
  if (problem.empty() && static_cast<int64_t>(samples.size()) > kMaxSamples) {
    problem = "it is longer than the " + std::to_string(kMaxSamples) + " samples allowed";
  }
  if (!problem.empty()) return {nullptr, "cannot make sound \"" + name + "\": " + problem};
  // The constructor is private, so std::make_shared cannot reach it.
  return {std::shared_ptr<const AudioClip>(
              new AudioClip(std::move(name), channels, sampleRate, std::move(samples))),
          {}};
}

AudioClip::Result AudioClip::Load(const std::filesystem::path& path) {
  SF_INFO info{};
  std::unique_ptr<SNDFILE, SndFileCloser> file(sf_open(path.c_str(), SFM_READ, &info));
  // With no open file to ask, a null handle makes libsndfile report why the last open failed.
  if (!file) return {nullptr, LoadError(path, sf_strerror(nullptr))};

  // Checked before the channel count is used to size the block buffer.
  const std::string problem = CheckFormat(info.channels, info.samplerate);
  if (!problem.empty()) return {nullptr, LoadError(path, problem)};

  // Float sources (Vorbis decodes to float) saturate instead of wrapping when they overshoot.
  sf_command(file.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);

  // Read in blocks rather than trusting the header's frame count: a truncated or lying header
  // then gives what is really there instead of a huge allocation.
  constexpr sf_count_t kBlockFrames = 4096;
  std::vector<int16_t> samples;
  std::vector<int16_t> block(static_cast<size_t>(kBlockFrames * info.channels));
  for (;;) {
    const sf_count_t frames = sf_readf_short(file.get(), block.data(), kBlockFrames);
    if (frames <= 0) break;
    // libsndfile counts frames here, the vector counts samples: a full stereo block is 4096 frames
    // and 8192 samples.
    samples.insert(samples.end(), block.begin(), block.begin() + frames * info.channels);
    // Tested after each block, so the vector passes the limit by at most one block before the load
    // is given up.
    if (static_cast<int64_t>(samples.size()) > kMaxSamples) {
      return {nullptr, LoadError(path, "it is longer than the " + std::to_string(kMaxSamples) +
                                           " samples allowed")};
    }
  }
  // The loop also ends when a read fails, so the error state is what separates a damaged file from
  // a normal end.
  if (sf_error(file.get()) != SF_ERR_NO_ERROR) {
    return {nullptr, LoadError(path, sf_strerror(file.get()))};
  }
  if (samples.empty()) return {nullptr, LoadError(path, "it contains no audio frames")};

  return FromSamples(path.stem().string(), info.channels, info.samplerate, std::move(samples));
}

}  // namespace lancers
