/*
 * Looks up the current services on each call and forwards the draw to their Random, so all callers
 * advance one shared state and an added draw shifts those after it.
 */
#include "platform/system/Rand.h"

#include "platform/system/SystemServices.h"
#include "platform/system_backend/Random.h"

namespace lancers {

float Rand::Range(float min, float max) {
  SystemServices* services = SystemServices::Current();
  return services ? services->random().Range(min, max) : min;
}

int Rand::Range(int min, int max) {
  SystemServices* services = SystemServices::Current();
  return services ? services->random().Range(min, max) : min;
}

float Rand::value() {
  SystemServices* services = SystemServices::Current();
  return services ? services->random().Value() : 0.0f;
}

}  // namespace lancers
