#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "tests/support/SceneTestEngine.h"

namespace lancers {
namespace {

// The game's two kinds of manager: one created with the first scene and kept for the whole run
// (later scenes bring copies that remove themselves), and one that belongs to its scene and
// registers afresh after every reload.
class KeptManager : public Behaviour {
 public:
  static inline Ref<KeptManager> instance;
  static inline int created = 0;
  void Awake() override {
    ++created;
    if (instance) {
      Destroy(&gameObject());
      return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
  }
};

class SceneManagerStub : public Behaviour {
 public:
  static inline Ref<SceneManagerStub> instance;
  void Awake() override {
    if (instance) {
      Destroy(&gameObject());
      return;
    }
    instance = this;
  }
};

TEST(CoreSingletonReload, OneKeptManagerForTheRunAndAFreshSceneManagerPerLoad) {
  test::SceneTestEngine t;
  t.engine.registry().Register<KeptManager>("KeptManager");
  t.engine.registry().Register<SceneManagerStub>("SceneManagerStub");
  KeptManager::instance = nullptr;
  SceneManagerStub::instance = nullptr;
  KeptManager::created = 0;

  ASSERT_FALSE(t.engine.scenes().LoadSceneNow("Managers"));
  t.Frames(1);
  KeptManager* first = KeptManager::instance.get();
  ASSERT_NE(first, nullptr);
  SceneManagerStub* screens = SceneManagerStub::instance.get();

  for (int reload = 0; reload < 2; ++reload) {
    // The way out of a match: load the active scene again by its name.
    SceneManager::LoadScene(SceneManager::GetActiveScene().name());
    t.Frames(2);
    EXPECT_EQ(KeptManager::instance.get(), first);
    ASSERT_TRUE(SceneManagerStub::instance);
    EXPECT_NE(SceneManagerStub::instance.get(), screens);
    screens = SceneManagerStub::instance.get();
  }
  EXPECT_EQ(KeptManager::created, 3);
  EXPECT_EQ(t.engine.persistentScene().roots().size(), 1u);
  EXPECT_EQ(t.engine.activeScene().FindByName("SoundManager"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Managers");
}

}  // namespace
}  // namespace lancers
