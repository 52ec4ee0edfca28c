/*
 * Tests loading, building and writing audio clips against real files in a temporary folder.
 * Generated tones are written through WriteWav or directly through libsndfile, read back with
 * AudioClip::Load and compared with what went in. Failure cases check that the error text names
 * the file or clip and gives a reason.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sndfile.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavWriter.h"
#include "tests/support/TempDir.h"

namespace lancers {
namespace {

namespace fs = std::filesystem;

class AudioClipFiles : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes the framework skip the test body, so no test runs without its
  // folder.
  void SetUp() override { ASSERT_TRUE(temp_.ok()); }

  testing::TempDir temp_;
  // Bound to a path inside temp_, so it has to be declared after it.
  const fs::path& dir_ = temp_.path();
};

// A deterministic tone with a different phase per channel, so swapped channels would show.
std::vector<int16_t> Tone(int channels, int frames, int sampleRate) {
  // Samples are interleaved: all channels of frame 0, then all channels of frame 1.
  std::vector<int16_t> samples;
  for (int f = 0; f < frames; ++f) {
    for (int c = 0; c < channels; ++c) {
      // Adding c shifts each channel by one radian. In frame 0 channel 0 is 0 while channel 1 is
      // 12000 * sin(1), about 10098.
      const double phase = 2.0 * 3.14159265358979 * 440.0 * f / sampleRate + c;
      samples.push_back(static_cast<int16_t>(std::lround(12000.0 * std::sin(phase))));
    }
  }
  return samples;
}

// Writes through libsndfile directly, for formats and channel counts WriteWav does not make.
void WriteWithSndfile(const fs::path& path, int format, int channels, int sampleRate,
                      const std::vector<int16_t>& samples) {
  SF_INFO info{};
  info.channels = channels;
  info.samplerate = sampleRate;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  // A fatal assertion leaves only this helper, and only functions returning void may use one; the
  // calling test goes on and fails at its own load check.
  ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
  // libsndfile counts frames, one sample for each channel: 300 samples in 3 channels are 100
  // frames.
  const sf_count_t frames = static_cast<sf_count_t>(samples.size()) / channels;
  EXPECT_EQ(sf_writef_short(file, samples.data(), frames), frames);
  // Closing completes the file, so it must happen before the caller loads it.
  sf_close(file);
}

TEST_F(AudioClipFiles, WavWrittenByWavWriterLoadsBackExactly) {
  for (int channels : {1, 2}) {
    SCOPED_TRACE("channels " + std::to_string(channels));
    const auto made = AudioClip::FromSamples("tone", channels, 22050, Tone(channels, 5000, 22050));
    ASSERT_TRUE(made.ok()) << made.error;

    const fs::path path = dir_ / ("hit" + std::to_string(channels) + ".wav");
    std::string error;
    ASSERT_TRUE(WriteWav(path, *made.clip, error)) << error;

    const auto loaded = AudioClip::Load(path);
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    // The clip takes its name from the file name without the extension.
    EXPECT_EQ(loaded.clip->name(), "hit" + std::to_string(channels));
    EXPECT_EQ(loaded.clip->channels(), channels);
    EXPECT_EQ(loaded.clip->sampleRate(), 22050);
    EXPECT_EQ(loaded.clip->frameCount(), 5000);
    EXPECT_DOUBLE_EQ(loaded.clip->length(), 5000.0 / 22050.0);
    EXPECT_EQ(loaded.clip->samples(), made.clip->samples());
    // The id belongs to the clip object, not to its content: equal samples still get different
    // ids.
    EXPECT_NE(loaded.clip->id(), made.clip->id());
  }
}

TEST_F(AudioClipFiles, FlacAndOggDecode) {
  struct Case {
    const char* file;
    int format;
    bool lossless;
  };
  const Case cases[] = {
      {"tone.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, true},
      {"tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, false},
  };
  const std::vector<int16_t> samples = Tone(2, 8000, 16000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    WriteWithSndfile(dir_ / c.file, c.format, 2, 16000, samples);
    const auto loaded = AudioClip::Load(dir_ / c.file);
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    EXPECT_EQ(loaded.clip->channels(), 2);
    EXPECT_EQ(loaded.clip->sampleRate(), 16000);
    // Fatal on purpose, because the loop below indexes the loaded samples by the size of the
    // original.
    ASSERT_EQ(loaded.clip->frameCount(), 8000);
    if (c.lossless) {
      EXPECT_EQ(loaded.clip->samples(), samples);
    } else {
      // Vorbis is lossy: the decoded tone must still be close to the original on average.
      double error = 0.0;
      for (size_t i = 0; i < samples.size(); ++i) {
        error += std::abs(loaded.clip->samples()[i] - samples[i]);
      }
      // The limit of 600 is 5% of the tone's peak of 12000.
      EXPECT_LT(error / static_cast<double>(samples.size()), 600.0);
    }
  }
}

TEST_F(AudioClipFiles, BadFilesGiveAnErrorNamingTheFile) {
  struct Case {
    const char* file;
    std::string bytes;  // nothing is written when empty and `create` is false
    bool create;
    const char* reasonPart;
  };
  // The explicit length keeps the embedded zero bytes, at which a plain C string would end. The
  // file stops right after the "fmt " tag, before any format data.
  const std::string wavHeaderOnly = std::string("RIFF\x24\0\0\0WAVEfmt ", 16);
  // An empty reasonPart is found in any string, so for those files just the general checks below
  // apply. Only the missing file has a fixed reason.
  const Case cases[] = {
      {"missing.wav", "", false, "No such file"},
      {"garbage.wav", "this is not a sound file at all, just some text", true, ""},
      {"empty.ogg", "", true, ""},
      {"truncated.wav", wavHeaderOnly, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path path = dir_ / c.file;
    if (c.create) std::ofstream(path, std::ios::binary) << c.bytes;
    const auto loaded = AudioClip::Load(path);
    EXPECT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.clip, nullptr);
    EXPECT_NE(loaded.error.find(path.string()), std::string::npos) << loaded.error;
    EXPECT_NE(loaded.error.find(c.reasonPart), std::string::npos) << loaded.error;
    // Something must follow the file name: the reason.
    EXPECT_GT(loaded.error.size(), loaded.error.find(path.string()) + path.string().size() + 4)
        << loaded.error;
  }
}

TEST_F(AudioClipFiles, MoreThanTwoChannelsIsRefusedWithTheCount) {
  const fs::path path = dir_ / "surround.wav";
  // The file itself is valid, with 100 silent frames, so the refusal comes from the channel count
  // alone.
  WriteWithSndfile(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 3, 8000, std::vector<int16_t>(300, 0));
  const auto loaded = AudioClip::Load(path);
  EXPECT_FALSE(loaded.ok());
  EXPECT_NE(loaded.error.find(path.string()), std::string::npos) << loaded.error;
  EXPECT_NE(loaded.error.find("3 channels"), std::string::npos) << loaded.error;
}

TEST_F(AudioClipFiles, WriteWavIntoAMissingFolderFailsNamingThePath) {
  const auto clip = AudioClip::FromSamples("x", 1, 8000, {1, 2, 3}).clip;
  const fs::path path = dir_ / "no-such-folder" / "x.wav";
  std::string error;
  // The writer reports the failure through its result and the error string and does not create the
  // folder.
  EXPECT_FALSE(WriteWav(path, *clip, error));
  EXPECT_NE(error.find(path.string()), std::string::npos) << error;
}

TEST(AudioClip, FromSamplesValidatesTheFormat) {
  struct Case {
    int channels;
    int sampleRate;
    size_t samples;
    const char* errorPart;  // null: must succeed
  };
  // Nine samples divide evenly into three channels, so that case can fail only on the channel
  // count, while nine samples in two channels fail only on the division. A clip with no samples is
  // valid.
  const Case cases[] = {
      {1, 8000, 0, nullptr},          {2, 48000, 10, nullptr},
      {0, 8000, 10, "0 channels"},    {3, 8000, 9, "3 channels"},
      {1, 0, 10, "sample rate 0"},    {1, -5, 10, "sample rate -5"},
      {1, 400000, 10, "sample rate"}, {2, 8000, 9, "9 samples do not divide into 2 channels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.channels) + " channels at " + std::to_string(c.sampleRate));
    const auto made = AudioClip::FromSamples("beep", c.channels, c.sampleRate,
                                             std::vector<int16_t>(c.samples, 0));
    if (!c.errorPart) {
      ASSERT_TRUE(made.ok()) << made.error;
      // Ten samples in two channels make 5 frames.
      EXPECT_EQ(made.clip->frameCount(), static_cast<int64_t>(c.samples) / c.channels);
      continue;
    }
    EXPECT_FALSE(made.ok());
    EXPECT_NE(made.error.find("\"beep\""), std::string::npos) << made.error;
    EXPECT_NE(made.error.find(c.errorPart), std::string::npos) << made.error;
  }
}

}  // namespace
}  // namespace lancers
