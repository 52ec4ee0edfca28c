#pragma once
#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/ui/Slider.h"

namespace lancers {

// The loading screen of the start-up scene: loads the match scene in the background.
class LevelLoader : public Behaviour {
 public:
  Ref<Slider> slider;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("slider", &LevelLoader::slider).Op("LoadLevel", &LevelLoader::LoadLevel);
  }

  void Start() override;
  void LoadLevel(int sceneIndex);
  // The progress as the screen shows it: the loader's 0 … 0.9 stretched to 0 … 1.
  static float ShownProgress(float progress);

 private:
  Coroutine LoadAsynchronously(int sceneIndex);
};

}  // namespace lancers
