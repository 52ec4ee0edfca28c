#include "screens/LevelLoader.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/core/SceneManager.h"
#include "platform/system/Log.h"
#include "services/GameTest.h"

namespace lancers {

namespace {

const char* TrueFalse(bool value) {
  return value ? "True" : "False";
}

}  // namespace

void LevelLoader::Start() {
  Log::Info(std::string("isTestEnabled = ") + TrueFalse(GameTest::isEnabled));
  Log::Info(std::string("isTestAd = ") + TrueFalse(GameTest::isTestAd));
  Log::Info("isOverSeaVersion = False");
  LoadLevel(1);
}

void LevelLoader::LoadLevel(int sceneIndex) {
  StartCoroutine(LoadAsynchronously(sceneIndex));
}

// The loader reports up to 0.9 while it builds; the rest is the switch itself, so 0.9 reads
// as full.
float LevelLoader::ShownProgress(float progress) {
  return std::clamp(progress / 0.9f, 0.0f, 1.0f);
}

Coroutine LevelLoader::LoadAsynchronously(int sceneIndex) {
  std::shared_ptr<AsyncOperation> operation = SceneManager::LoadSceneAsync(sceneIndex);
  if (!operation) co_return;
  while (!operation->isDone()) {
    float p = ShownProgress(operation->progress());
    Log::Info(fmt::format("{0}", p));
    // The bar follows the load so the screen never looks frozen.
    if (slider) slider->SetValue(p);
    co_await NextFrame{};
  }
}

}  // namespace lancers
