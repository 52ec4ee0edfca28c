#include "platform/tween/Oscillation.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/system_backend/Random.h"

namespace lancers {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;

// A shake is a handful of waypoints per second; this only guards against absurd inputs
// (a huge duration or vibrato) turning into a huge allocation.
constexpr int kMaxShakeSegments = 4096;

float Clamp01(float v) {
  return v > 0.0f ? std::min(v, 1.0f) : 0.0f;
}

int ShakeSegmentCount(float duration, int vibrato) {
  const double shakes = std::round(static_cast<double>(duration) * vibrato);
  if (!(shakes > 2.0)) return 2;
  return static_cast<int>(std::min(shakes, static_cast<double>(kMaxShakeSegments)));
}

// Uniform on the unit sphere: z uniform in [-1, 1] and a uniform azimuth.
glm::vec3 RandomDirection(Random& rng) {
  const float z = rng.Range(-1.0f, 1.0f);
  const float azimuth = rng.Range(0.0f, 2.0f * kPi);
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(azimuth), r * std::sin(azimuth), z};
}

// Tilts `dir` by `angle` radians towards a random side.
glm::vec3 Deviate(glm::vec3 dir, float angle, Random& rng) {
  const glm::vec3 helper = std::abs(dir.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
  const glm::vec3 side = glm::normalize(glm::cross(dir, helper));
  const glm::vec3 axis = glm::angleAxis(rng.Range(0.0f, 2.0f * kPi), dir) * side;
  return glm::normalize(glm::angleAxis(angle, axis) * dir);
}

}  // namespace

glm::vec3 PunchOffset(glm::vec3 punch, float t, int vibrato, float elasticity) {
  if (!(t > 0.0f) || t >= 1.0f) return glm::vec3(0.0f);
  const float cycles = static_cast<float>(std::max(1, vibrato));
  float wave = std::sin(2.0f * kPi * cycles * t);
  if (wave < 0.0f) wave *= Clamp01(elasticity);
  // Full amplitude up to the first peak, so it reaches `punch` exactly, then a linear fall to zero.
  const float firstPeak = 0.25f / cycles;
  const float envelope = t <= firstPeak ? 1.0f : (1.0f - t) / (1.0f - firstPeak);
  return punch * (wave * envelope);
}

std::vector<glm::vec3> ShakeWaypoints(float duration, glm::vec3 strength, int vibrato,
                                      float randomness, bool fadeOut, Random& rng) {
  const int segments = ShakeSegmentCount(duration, vibrato);
  const float spread = (randomness > 0.0f ? std::min(randomness, 180.0f) : 0.0f) * kDegToRad;
  const bool planar = strength.z == 0.0f;

  std::vector<glm::vec3> waypoints;
  waypoints.reserve(segments + 1);
  waypoints.push_back(glm::vec3(0.0f));

  float angle = 0.0f;
  glm::vec3 dir(1.0f, 0.0f, 0.0f);
  for (int k = 1; k < segments; ++k) {
    if (planar) {
      angle = k == 1 ? rng.Range(0.0f, 2.0f * kPi)
                     : std::fmod(angle + kPi + rng.Range(-spread, spread), 2.0f * kPi);
      dir = glm::vec3(std::cos(angle), std::sin(angle), 0.0f);
    } else {
      dir = k == 1 ? RandomDirection(rng) : Deviate(-dir, rng.Range(0.0f, spread), rng);
    }
    // Strength 1 at the first waypoint falling to 0 at the last (zero) one: linear in time.
    const float scale =
        fadeOut ? static_cast<float>(segments - k) / static_cast<float>(segments - 1) : 1.0f;
    waypoints.push_back(dir * strength * scale);
  }

  waypoints.push_back(glm::vec3(0.0f));
  return waypoints;
}

glm::vec3 ShakeOffset(const std::vector<glm::vec3>& waypoints, float t) {
  if (waypoints.empty()) return glm::vec3(0.0f);
  if (waypoints.size() == 1) return waypoints.front();
  const float position = Clamp01(t) * static_cast<float>(waypoints.size() - 1);
  const size_t index = std::min(static_cast<size_t>(position), waypoints.size() - 2);
  const float f = position - static_cast<float>(index);
  return waypoints[index] + (waypoints[index + 1] - waypoints[index]) * f;
}

}  // namespace lancers
