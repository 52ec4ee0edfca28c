/*
 * Checks that FindObjectOfType and FindObjectsOfType search the active scene before the objects
 * kept by DontDestroyOnLoad, and pass over inactive ones.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/ObjectLookup.h"
#include "platform/core/Scene.h"

namespace lancers {
namespace {

class Manager : public Behaviour {};

TEST(ObjectLookupTest, FindsInTheActiveSceneFirstThenAmongKeptObjectsAndSkipsHiddenOnes) {
  Engine engine;
  engine.registry().Register<Manager>("Manager");
  EXPECT_EQ(FindObjectOfType<Manager>(), nullptr);

  GameObject* kept = engine.activeScene().CreateGameObject("Kept");
  Manager* keptManager = kept->AddComponent<Manager>();
  DontDestroyOnLoad(*kept);
  EXPECT_EQ(FindObjectOfType<Manager>(), keptManager);

  // Hidden is created before Local, so it would be the first match in the active scene if inactive
  // objects counted.
  GameObject* hidden = engine.activeScene().CreateGameObject("Hidden");
  hidden->AddComponent<Manager>();
  hidden->SetActive(false);
  Manager* local = engine.activeScene().CreateGameObject("Local")->AddComponent<Manager>();
  EXPECT_EQ(FindObjectOfType<Manager>(), local);
  EXPECT_EQ(FindObjectsOfType<Manager>(), (std::vector<Manager*>{local, keptManager}));
}

}  // namespace
}  // namespace lancers
