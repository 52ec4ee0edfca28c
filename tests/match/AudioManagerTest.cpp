/*
 * Runs the audio manager in a small engine of its own and checks what it does at creation, on Play
 * and when the sound option changes. Each test builds a SoundWorld, which loads one scene with a
 * looping bgm at index 0 and a plain hit at index 1, and then reads the audio sources directly.
 * The listener's pause, the option and the manager are reached through statics, so the world
 * writes the option before the scene loads and lifts the pause when it ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/RegisterTypes.h"
#include "match/AudioManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/system/LogCapture.h"
#include "platform/system/Prefs.h"
#include "platform/system/Rand.h"
#include "services/GameData.h"
#include "services/SoundOption.h"
#include "tests/support/TempDir.h"

namespace lancers::test {
namespace {

const char* kSounds = R"({"name": "Sounds", "objects": [{"name": "Audio", "components": [
  {"type": "AudioManager", "mixerGroup": "Music", "sounds": [
    {"name": "bgm", "clip": "sounds/click.wav", "loop": true},
    {"name": "hit", "clip": "sounds/click.wav"}]}]}]})";

// dir is declared before engine, so the engine is destroyed first and the TempDir outlives it.
struct SoundWorld {
  lancers::testing::TempDir dir;
  std::unique_ptr<Engine> engine;

  // `soundOn`: the stored option before the manager is created (absent when unset).
  explicit SoundWorld(int soundOption = -1) {
    EngineOptions o;
    o.assetDir = std::string(LANCERS_TEST_FIXTURES) + "/assets";
    o.dataDir = dir.path().string();
    // Two worlds with the same seed start from the same draws, which the comparison of draws below
    // relies on.
    o.seed = 7;
    engine = std::make_unique<Engine>(o);
    RegisterAllTypes(engine->registry());
    GameData::ResetCache();
    // This must come before the scene load, which creates the manager; -1 stores nothing, 0 stores
    // off and 1 stores on.
    if (soundOption >= 0) GameData::SetBool("sound", soundOption == 1);
    auto error = engine->scenes().LoadSceneFromJson(Json::parse(kSounds), "sounds.json");
    EXPECT_FALSE(error) << *error;
  }
  ~SoundWorld() { AudioListener::SetPause(false); }
  AudioManager& manager() { return *AudioManager::instance; }
  AudioSource& source(int i) { return *manager().sounds.at(i).source; }
};

TEST(AudioManager, MusicStartsAtCreationAndIsNeverRestarted) {
  SoundWorld w;
  ASSERT_TRUE(AudioManager::instance);
  AudioSource& bgm = w.source(0);
  EXPECT_TRUE(bgm.isPlaying());
  EXPECT_TRUE(bgm.loop());
  EXPECT_EQ(bgm.outputAudioMixerGroup(), "Music");
  // The volume may lie 5% either side of 0.75, so 0.7125 to 0.7875; the 1e-6 allows for float
  // rounding.
  EXPECT_NEAR(bgm.volume(), 0.75f, 0.75f * 0.05f + 1e-6f);
  EXPECT_NEAR(bgm.pitch(), 1.0f, 0.05f + 1e-6f);
  float volume = bgm.volume(), pitch = bgm.pitch();
  w.manager().Play("bgm", 0);
  EXPECT_EQ(bgm.volume(), volume);
  EXPECT_EQ(bgm.pitch(), pitch);
  EXPECT_FALSE(AudioListener::pause());
}

TEST(AudioManager, AGivenPitchIsUsedAsItComesAndUnknownNamesWarn) {
  SoundWorld w;
  LogCapture capture;
  w.manager().Play("nope", 0);
  EXPECT_TRUE(capture.Contains("Sound: nope not found!"));
  EXPECT_FALSE(w.source(1).isPlaying());
  w.manager().Play("hit", 1.5f);
  EXPECT_EQ(w.source(1).pitch(), 1.5f);
  EXPECT_TRUE(w.source(1).isPlaying());
}

// What is heard never shifts the game's own draws, so a seed replays the same match.
TEST(AudioManager, PlayingSoundsLeavesTheGameDrawsAlone) {
  float next[2] = {};
  for (int plays : {0, 5}) {
    SoundWorld w;
    for (int i = 0; i < plays; ++i) {
      // Stopped first, so that Play finds a silent source and has to start it again.
      w.source(1).Stop();
      w.manager().Play("hit", 0);
    }
    next[plays ? 1 : 0] = Rand::value();
  }
  EXPECT_EQ(next[0], next[1]);
}

TEST(AudioManager, TheSoundOptionPausesAndResumesAllAudio) {
  SoundWorld off(0);
  // Switching sound off pauses the listener, while the music source still counts as playing.
  EXPECT_TRUE(off.source(0).isPlaying());
  EXPECT_TRUE(AudioListener::pause());
  AudioManager::SetSoundEnable(true);
  EXPECT_FALSE(AudioListener::pause());
  AudioManager::SetSoundEnable(false);
  EXPECT_TRUE(AudioListener::pause());
  // The default of -1 tells a missing entry from a stored 0.
  EXPECT_EQ(Prefs::GetInt("MOLVENTA_sound", -1), 0);
  EXPECT_FALSE(AudioManager::soundEnable());
  // The settings screen switches through the option alone; the manager hears it.
  SoundOption::SetEnabled(true);
  EXPECT_FALSE(AudioListener::pause());
  EXPECT_TRUE(AudioManager::soundEnable());
}

}  // namespace
}  // namespace lancers::test
