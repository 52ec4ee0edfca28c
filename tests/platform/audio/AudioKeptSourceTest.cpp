#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipAsset.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RegisterAudioTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "tests/support/SceneTestEngine.h"

namespace lancers {
namespace {

// The sound manager's way of working: sources added from code to one object that is kept across
// scene loads, each with a clip, a loop flag and an output group; the global pause set from a
// stored option before the music starts.
struct KeptSpeaker : test::SceneTestEngine {
  GameObject* manager = nullptr;
  KeptSpeaker() {
    RegisterAudioTypes(engine.registry());
    manager = engine.activeScene().CreateGameObject("AudioManager");
    DontDestroyOnLoad(*manager);
  }
  AudioSource& Add(double seconds, bool loop) {
    auto* source = manager->AddComponent<AudioSource>();
    auto clip = AudioClip::FromSamples("tone", 1, 22050,
                                       std::vector<int16_t>(static_cast<size_t>(seconds * 22050)));
    source->SetClip(AudioClipAsset::FromClip(clip.clip));
    source->SetLoop(loop);
    source->SetOutputAudioMixerGroup("Master");
    return *source;
  }
};

TEST(AudioKeptSource, MusicStartedWhilePausedWaitsAndPlaysOnThroughASceneReload) {
  KeptSpeaker k;
  AudioSource& bgm = k.Add(2.0, true);
  AudioSource& hit = k.Add(0.5, false);
  EXPECT_FALSE(bgm.isPlaying());  // a source added from code does not play on its own
  AudioListener::SetPause(true);  // the sound option is off
  bgm.Play();
  k.Frames(30);
  EXPECT_TRUE(bgm.isPlaying());
  EXPECT_EQ(bgm.time(), 0.0);

  ASSERT_EQ(k.LoadJson(R"({"name": "Match", "objects": [{"name": "Floor"}]})"), "");
  k.Frames(1);
  ASSERT_NE(GameObject::Find("AudioManager"), nullptr);
  EXPECT_TRUE(bgm.isPlaying());

  AudioListener::SetPause(false);  // switched on: audible from where it waited
  k.Frames(6);
  EXPECT_NEAR(bgm.time(), 0.1, 1e-6);
  EXPECT_EQ(bgm.outputAudioMixerGroup(), "Master");

  hit.SetPitch(1.5f);
  hit.SetVolume(0.75f * 1.05f);
  hit.Play();
  EXPECT_EQ(hit.pitch(), 1.5f);
  EXPECT_FLOAT_EQ(hit.volume(), 0.7875f);
  EXPECT_TRUE(hit.isPlaying());
}

}  // namespace
}  // namespace lancers
