/*
 * Saves an AudioClip through libsndfile, turning a failed open, write or close into one error
 * text.
 */
#include "platform/audio/WavWriter.h"

#include <sndfile.h>

#include "platform/audio/AudioClip.h"

namespace lancers {

bool WriteWav(const std::filesystem::path& path, const AudioClip& clip, std::string& error) {
  SF_INFO info{};
  info.channels = clip.channels();
  info.samplerate = clip.sampleRate();
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;

  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) {
    // There is no handle to ask, so the null form gives the reason of the failed open.
    error = "cannot write sound \"" + path.string() + "\": " + sf_strerror(nullptr);
    return false;
  }
  const sf_count_t frames = clip.frameCount();
  const sf_count_t written = sf_writef_short(file, clip.samples().data(), frames);
  // Read before sf_close, which ends the handle. A short write, say 900 of 1000 frames, is a
  // failure.
  std::string reason = written == frames ? "" : sf_strerror(file);
  // Closing flushes the header sizes, so its failure is a failed write too.
  if (sf_close(file) != 0 && reason.empty()) reason = "closing the file failed";
  if (!reason.empty()) {
    error = "cannot write sound \"" + path.string() + "\": " + reason;
    return false;
  }
  return true;
}

}  // namespace lancers
