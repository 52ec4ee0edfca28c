/*
 * Passes each draw to the current engine's generator, looked up anew per call; without an engine
 * nothing is drawn.
 */
#include "platform/system/Rand.h"

#include "platform/core/Engine.h"
#include "platform/system_backend/Random.h"

namespace lancers {

float Rand::Range(float min, float max) {
  Engine* e = Engine::Current();
  return e ? e->random().Range(min, max) : min;
}

int Rand::Range(int min, int max) {
  Engine* e = Engine::Current();
  return e ? e->random().Range(min, max) : min;
}

float Rand::value() {
  Engine* e = Engine::Current();
  return e ? e->random().Value() : 0.0f;
}

}  // namespace lancers
