/*
 * Starts a coroutine for the requested scene index; the coroutine ends at once and ignores the
 * index.
 */
#include "screens/LevelLoader.h"

namespace lancers {

void LevelLoader::Start() {}

void LevelLoader::LoadLevel(int sceneIndex) {
  StartCoroutine(LoadAsynchronously(sceneIndex));
}

Coroutine LevelLoader::LoadAsynchronously(int sceneIndex) {
  (void)sceneIndex;
  co_return;
}

}  // namespace lancers
