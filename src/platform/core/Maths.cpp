#include "platform/core/Maths.h"

#include <algorithm>
#include <cmath>

namespace lancers {
namespace Maths {

namespace {
// The spring's decay over one step, exp(-omega dt) by its usual cubic approximation.
float Decay(float omega, float deltaTime) {
  const float x = omega * deltaTime;
  return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}
}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  if (!(deltaTime > 0)) return current;
  const float omega = 2.0f / smoothTime;
  const float decay = Decay(omega, deltaTime);
  const float maxChange = maxSpeed * smoothTime;
  const float change = std::clamp(current - target, -maxChange, maxChange);
  const float goal = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float out = goal + (change + temp) * decay;
  if ((target - current > 0) == (out > target)) {  // passed the target: stop on it
    out = target;
    velocity = 0;
  }
  return out;
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                   float deltaTime, float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  if (!(deltaTime > 0)) return current;
  const float omega = 2.0f / smoothTime;
  const float decay = Decay(omega, deltaTime);
  Vector3 change = current - target;
  const float maxChange = maxSpeed * smoothTime;
  const float length = glm::length(change);
  if (length > maxChange) change *= maxChange / length;
  const Vector3 goal = current - change;
  const Vector3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  Vector3 out = goal + (change + temp) * decay;
  if (glm::dot(target - current, out - target) > 0) {  // passed the target: stop on it
    out = target;
    velocity = Vector3(0);
  }
  return out;
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
  const float length = glm::length(forward);
  if (!(length > 1e-12f)) return Quaternion(1, 0, 0, 0);
  const Vector3 z = forward / length;
  Vector3 x = glm::cross(up, z);
  if (!(glm::length(x) > 1e-6f)) {
    // Up along forward: no roll to choose, so take the shortest turn from +z.
    const Vector3 from(0, 0, 1);
    const float d = glm::dot(from, z);
    if (d < -0.999999f) return Quaternion(0, 0, 1, 0);  // half a turn about +y
    const Vector3 axis = glm::cross(from, z);
    return glm::normalize(Quaternion(1 + d, axis.x, axis.y, axis.z));
  }
  x = glm::normalize(x);
  const Vector3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

}  // namespace Maths
}  // namespace lancers
