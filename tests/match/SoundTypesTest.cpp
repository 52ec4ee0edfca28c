/*
 * Checks that AudioManager reads its fields from data and that a single instance survives scene
 * loads. The second test loads one scene with two managers twice and follows
 * AudioManager::instance, the static pointer that decides who stays.
 */
#include <gtest/gtest.h>

#include "match/AudioManager.h"
#include "platform/core/TypeRegistry.h"
#include "tests/support/GameTypesCheck.h"

namespace lancers::test {
namespace {

void RegisterSoundTypes(TypeRegistry& registry) {
  registry.Register<AudioManager>("AudioManager");
}

TEST(SoundTypes, FixtureValuesArriveAndSurviveCopiesAndDumps) {
  CheckFolderFixture("GameTypes/Match", RegisterSoundTypes);
}

const char* kSoundScene = R"({"name": "T", "objects": [
    {"name": "Sound", "components": [{"type": "AudioManager", "mixerGroup": "First"}]},
    {"name": "Sound2", "components": [{"type": "AudioManager", "mixerGroup": "Second"}]}]})";

// The first sound manager lives on across loads; every later one destroys itself.
TEST(SoundTypes, TheFirstSoundManagerIsKeptAndLaterOnesGo) {
  GameEngine t;
  ASSERT_EQ(t.LoadJson(kSoundScene), "");
  t.Frames(1);
  ASSERT_TRUE(AudioManager::instance);
  AudioManager* first = AudioManager::instance.get();
  EXPECT_EQ(first->mixerGroup, "First");
  EXPECT_EQ(t.FindAnywhere("Sound2"), nullptr);

  // This load brings two more managers, and neither may replace the survivor.
  ASSERT_EQ(t.LoadJson(kSoundScene), "");
  t.Frames(1);
  EXPECT_EQ(AudioManager::instance.get(), first);
  EXPECT_EQ(t.engine.activeScene().FindByPath("Sound"), nullptr);
  EXPECT_EQ(t.engine.activeScene().FindByPath("Sound2"), nullptr);
  // The survivor sits in the persistent scene, which is why the active scene has no "Sound".
  EXPECT_NE(t.engine.persistentScene().FindByPath("Sound"), nullptr);
}

}  // namespace
}  // namespace lancers::test
