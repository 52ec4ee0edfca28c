#pragma once
#include "app/demo/ReloadCounter.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace lancers {

// Reloads the active scene after a delay, until the persistent counter has seen enough loads.
class SceneReloader : public Behaviour {
 public:
  float delay = 1;
  int maxLoads = 2;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("delay", &SceneReloader::delay)
        .Field("maxLoads", &SceneReloader::maxLoads)
        .Op("Reload", &SceneReloader::Reload);
  }
  void Start() override { StartCoroutine(ReloadLater()); }
  void Reload() { SceneManager::ReloadActiveScene(); }

 private:
  Coroutine ReloadLater() {
    co_await WaitSeconds{delay};
    if (ReloadCounter::instance && ReloadCounter::instance->loads < maxLoads) Reload();
  }
};

}  // namespace lancers
