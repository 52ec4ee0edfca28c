/*
 * Exercises AudioSource on a headless engine, where playback moves on with the frames a test runs,
 * so positions and clip ends can be checked to the frame. AudioEngine registers the audio types,
 * makes sources with silent clips of a chosen length and gives access to the device for volumes
 * and voices. A frame counts as 1/60 second, and the frame counts in the tests are picked against
 * the clip lengths. The later tests read sources from scene text, check the game's own sound files
 * and compare the messages of failed loads.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RegisterAudioTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneWriter.h"
#include "tests/support/TempDir.h"
#include "tests/support/SceneTestEngine.h"

namespace lancers {
namespace {

// A headless engine (so the null device) with the audio types registered.
struct AudioEngine : test::SceneTestEngine {
  explicit AudioEngine(std::string assetDir = {}) : SceneTestEngine(Options(std::move(assetDir))) {
    // The registry belongs to the engine the base has just built, so the types can only be
    // registered here, ahead of the first scene load.
    RegisterAudioTypes(engine.registry());
  }
  // Static because it runs while the base is still waiting for its argument, when no member of
  // this object may be used yet.
  static EngineOptions Options(std::string assetDir) {
    EngineOptions o;
    o.assetDir = std::move(assetDir);  // empty: the game's assets
    return o;
  }
  // A source on a new object with a silent clip of `seconds` (no sound plays on awake: no clip
  // then, as for sources added from code).
  AudioSource& Source(double seconds, const char* name = "Speaker") {
    GameObject* object = engine.activeScene().CreateGameObject(name);
    auto* source = object->AddComponent<AudioSource>();
    // One channel, so the sample count is seconds times 22050, cut to a whole number: 0.5 s gives
    // 11025 samples, 0.25 s gives 5512. The vector's elements start at zero, which is silence.
    auto clip = AudioClip::FromSamples("tone", 1, 22050,
                                       std::vector<int16_t>(static_cast<size_t>(seconds * 22050)));
    source->SetClip(AudioClipAsset::FromClip(clip.clip));
    return *source;
  }
  AudioDevice& device() { return engine.Service<AudioSystem>().device(); }
};

TEST(AudioSource, PlayStopAndANonLoopingClipEndsAfterItsLength) {
  AudioEngine a;
  AudioSource& source = a.Source(0.5);
  EXPECT_FALSE(source.isPlaying());
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  // The 0.5 s clip lasts 30 frames, so after 29 it is still playing and the next frame ends it.
  a.Frames(29);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 29.0 / 60, 1e-6);
  a.Frames(1);
  EXPECT_FALSE(source.isPlaying());
  source.Play();
  a.Frames(3);
  // Stopped three frames in, so the zero position below comes from a rewind and not from the clip
  // having run out.
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.0);
}

TEST(AudioSource, LoopingClipKeepsPlaying) {
  AudioEngine a;
  AudioSource& source = a.Source(0.25);
  source.SetLoop(true);
  source.Play();
  // 600 frames are 10 s, about 40 passes of the clip.
  a.Frames(600);
  EXPECT_TRUE(source.isPlaying());
  source.SetLoop(false);
  // Clearing the loop flag lets the current pass finish. Wherever that pass stands, 15 frames
  // cover a whole 0.25 s clip, so it must have ended.
  a.Frames(15);
  EXPECT_FALSE(source.isPlaying());
}

TEST(AudioSource, GlobalPauseFreezesEverySourceAndResumesWhereItWas) {
  AudioEngine a;
  AudioSource& music = a.Source(2.0, "Music");
  music.SetLoop(true);
  // The 0.1 s effect lasts 6 frames. Three are played before the pause, so it would end during the
  // 120 paused frames if its position still moved.
  AudioSource& effect = a.Source(0.1, "Effect");
  music.Play();
  effect.Play();
  a.Frames(3);
  AudioListener::SetPause(true);
  EXPECT_TRUE(AudioListener::pause());
  // Compared exactly later, since paused frames must not move the position at all.
  const double at = music.time();
  a.Frames(120);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_TRUE(effect.isPlaying());  // a short sound waits out the pause too
  EXPECT_EQ(music.time(), at);
  AudioListener::SetPause(false);
  // Six frames are more than the three the effect has left, and they move the music on by 0.1 s.
  a.Frames(6);
  EXPECT_FALSE(effect.isPlaying());
  EXPECT_NEAR(music.time(), at + 0.1, 1e-6);
}

TEST(AudioSource, GroupVolumeScalesTheSourcesOfThatGroup) {
  AudioEngine a;
  AudioSource& hit = a.Source(1.0, "Hit");
  hit.SetVolume(0.8f);
  hit.SetOutputAudioMixerGroup("sfx");
  hit.Play();
  AudioSource& tune = a.Source(1.0, "Tune");
  tune.SetOutputAudioMixerGroup("music");
  tune.Play();
  // Set after both sources have started, so it must reach voices already playing: 0.8 * 0.5 = 0.4
  // for the hit, while the tune's group keeps its factor of 1.
  a.engine.Service<AudioSystem>().SetGroupVolume("sfx", 0.5f);
  EXPECT_FLOAT_EQ(a.device().EffectiveVolume(hit.voice()), 0.4f);
  EXPECT_FLOAT_EQ(a.device().EffectiveVolume(tune.voice()), 1.0f);
  // Changing group while playing swaps the factor at once, leaving the source's own 0.8.
  hit.SetOutputAudioMixerGroup("music");
  EXPECT_FLOAT_EQ(a.device().EffectiveVolume(hit.voice()), 0.8f);
}

TEST(AudioSource, DisabledSourceStopsAndDestroyFreesItsVoice) {
  AudioEngine a;
  AudioSource& source = a.Source(1.0);
  source.Play();
  source.SetEnabled(false);
  EXPECT_FALSE(source.isPlaying());
  // Play on a disabled source does nothing, and the source must be enabled again before it can
  // start.
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  source.SetEnabled(true);
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  // Copied out first, because the source reference dangles once its object is destroyed.
  const VoiceId voice = source.voice();
  Destroy(&source.gameObject());
  a.Frames(1);
  EXPECT_FALSE(a.device().VoiceExists(voice));
}

TEST(AudioSource, OneShotsLayerOverTheMainClipAndEndOnTheirOwn) {
  AudioEngine a;
  AudioSource& source = a.Source(1.0);
  // 22050 / 4 is 5512 samples, just under 0.25 s or 15 frames.
  auto blip = AudioClipAsset::FromClip(
      AudioClip::FromSamples("blip", 1, 22050, std::vector<int16_t>(22050 / 4)).clip);
  source.SetVolume(0.5f);
  source.Play();
  source.PlayOneShot(blip);
  a.Frames(6);
  source.PlayOneShot(blip, 0.5f);
  EXPECT_EQ(source.playingOneShots(), 2);
  EXPECT_TRUE(source.isPlaying());
  // The first blip is now 16 frames old and the second 10, against a length of 15. The main clip,
  // at 16 of its 60 frames, plays on.
  a.Frames(10);  // the first blip has ended, the second has not
  EXPECT_EQ(source.playingOneShots(), 1);
  // Stop ends the one-shots together with the main clip.
  source.Stop();
  EXPECT_EQ(source.playingOneShots(), 0);
  EXPECT_FALSE(source.isPlaying());
  source.SetEnabled(false);
  source.PlayOneShot(blip);
  EXPECT_EQ(source.playingOneShots(), 0);
}

TEST(AudioSource, SceneSourcePlaysOnAwakeUnlessToldNot) {
  AudioEngine a;
  // LoadJson returns the error text, so an empty string means the scene loaded. Coin leaves
  // playOnAwake out to check that it defaults to true.
  ASSERT_EQ(a.LoadJson(R"({"objects": [
      {"name": "Coin", "components": [{"type": "AudioSource", "clip": "sounds/coin.wav",
                                       "volume": 0.75, "outputAudioMixerGroup": "sfx"}]},
      {"name": "Quiet", "components": [{"type": "AudioSource", "clip": "sounds/click.wav",
                                        "playOnAwake": false, "loop": true, "pitch": 1.5}]}]})"),
            "");
  Scene& scene = a.engine.activeScene();
  auto* coin = scene.FindByName("Coin")->GetComponent<AudioSource>();
  auto* quiet = scene.FindByName("Quiet")->GetComponent<AudioSource>();
  EXPECT_TRUE(coin->isPlaying());
  EXPECT_EQ(coin->outputAudioMixerGroup(), "sfx");
  EXPECT_FALSE(quiet->isPlaying());
  EXPECT_TRUE(quiet->loop());
  EXPECT_EQ(quiet->pitch(), 1.5f);
  a.Frames(60);
  EXPECT_FALSE(coin->isPlaying());  // a 0.22 s clip
  // A dump names the clip by its asset path, so the scene reads back the same.
  const Json written = SceneWriter::WriteObject(*scene.FindByName("Quiet"), scene);
  const Json& fields = written["components"][0];
  EXPECT_EQ(fields["clip"], "sounds/click.wav");
  EXPECT_EQ(fields["playOnAwake"], false);
  EXPECT_EQ(fields["pitch"], 1.5);
}

TEST(AudioSource, GameSoundsAreShortMonoAt22050Hz) {
  for (const char* name : {"click", "ink", "hit_light", "hit_heavy", "coin"}) {
    SCOPED_TRACE(name);
    // Read straight from the asset folder, with no engine or scene involved.
    auto loaded = AudioClip::Load(std::string(LANCERS_ASSET_DIR) + "/sounds/" + name + ".wav");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    EXPECT_EQ(loaded.clip->channels(), 1);
    EXPECT_EQ(loaded.clip->sampleRate(), 22050);
    EXPECT_LT(loaded.clip->length(), 0.5);
  }
}

TEST(AudioSource, BadSceneValuesAreLoadErrorsNamingFileAndPath) {
  testing::TempDir dir;
  ASSERT_TRUE(dir.ok());
  std::filesystem::create_directories(dir.path() / "sounds");
  // The temporary stream closes at the end of this statement, so the contents are on disk before a
  // scene asks for the file.
  std::ofstream(dir.File("sounds/broken.wav")) << "not a sound at all";
  // Declared after dir, so the engine is gone before the folder object it reads from is destroyed.
  AudioEngine a(dir.path().string());
  struct Case {
    const char* component;
    const char* error;
  };
  const Case cases[] = {
      {R"({"type": "AudioSource", "clip": "sounds/missing.wav"})",
       "test.json: /objects/0/components/0/clip: sound \"sounds/missing.wav\" not found"},
      {R"({"type": "AudioSource", "clip": "sounds/broken.wav"})",
       "test.json: /objects/0/components/0/clip: cannot load sound"},
      {R"({"type": "AudioSource", "clip": "../secret.wav"})",
       "test.json: /objects/0/components/0/clip: asset path \"../secret.wav\" leaves"},
      {R"({"type": "AudioSource", "volume": -0.5})",
       "test.json: /objects/0/components/0/volume: volume must be between 0 and 1"},
      {R"({"type": "AudioSource", "pitch": 0})",
       "test.json: /objects/0/components/0/pitch: pitch must be greater than 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    // The component is the only one of the only object, which is why each expected path starts
    // with /objects/0/components/0. The same engine takes every case, so a failed load must leave
    // it able to try the next.
    const std::string error = a.LoadJson(
        std::string(R"({"objects": [{"name": "S", "components": [)") + c.component + "]}]}");
    // rfind from position 0 tests for a prefix, as some expected texts give only the start of the
    // message.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

}  // namespace
}  // namespace lancers
