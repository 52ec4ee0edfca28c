/*
 * Animates a hand along a sample path in a repeating loop of tracing and lifting. Update advances
 * one clock, LoopAt turns it into a distance and a fade, and Show places the hand and its trailing
 * dots by asking PointAt for positions along the path.
 */
#include "drawing/TutorialHand.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace lancers {

float TutorialHand::Length() const {
  float length = 0;
  for (size_t i = 1; i < path.size(); ++i) length += glm::distance(path[i - 1], path[i]);
  return length;
}

Vector3 TutorialHand::PointAt(float distance) const {
  if (path.empty()) return Vector3(0, 0, 0);
  float left = std::max(distance, 0.0f);
  for (size_t i = 1; i < path.size(); ++i) {
    const float step = glm::distance(path[i - 1], path[i]);
    // The step test skips duplicate points, which would otherwise divide by zero.
    if (left <= step && step > 0) return path[i - 1] + (path[i] - path[i - 1]) * (left / step);
    left -= step;
  }
  return path.back();
}

// With length 6, speed 3 and pause 0.5 a loop lasts 2.5 seconds; at 4.75 seconds t is 2.25, so
// distance is 6 and lifted 0.5.
void TutorialHand::LoopAt(float seconds, float& distance, float& lifted) const {
  const float length = Length();
  const float tracing = speed > 0 ? length / speed : 0;
  const float loop = tracing + std::max(pause, 0.0f);
  const float t = loop > 0 ? std::fmod(std::max(seconds, 0.0f), loop) : 0;
  distance = std::min(t * speed, length);
  lifted = t <= tracing || pause <= 0 ? 0 : (t - tracing) / pause;
}

// Each showing starts the trace from the beginning (the first frame shows its start).
void TutorialHand::OnEnable() {
  // A negative clock makes the next Update show time 0 instead of adding that frame's delta.
  time_ = -1;
}

void TutorialHand::Update() {
  time_ = time_ < 0 ? 0 : time_ + Time::deltaTime();
  Show(time_);
}

void TutorialHand::Show(float seconds) {
  float distance = 0, lifted = 0;
  LoopAt(seconds, distance, lifted);
  if (hand) {
    hand->transform().SetLocalPosition(PointAt(distance));
    // The hand lifts off at the end: it fades, and comes back at the start.
    for (SpriteRenderer* sprite : hand->GetComponentsInChildren<SpriteRenderer>()) {
      Color c = sprite->color;
      c.a = 1 - lifted;
      sprite->color = c;
    }
  }
  const size_t dots = trail.size();
  for (size_t i = 0; i < dots; ++i) {
    SpriteRenderer* dot = trail[i].get();
    if (!dot) continue;
    // Dots whose place lies before the start are hidden: at distance 0.5 and spacing 0.3, the
    // third would be at -0.1.
    const float at = distance - trailSpacing * static_cast<float>(i);
    dot->gameObject().SetActive(at >= 0);
    if (at < 0) continue;
    dot->transform().SetLocalPosition(PointAt(at));
    Color c = dot->color;
    c.a = trailAlpha * (1 - static_cast<float>(i) / static_cast<float>(dots)) * (1 - lifted);
    dot->color = c;
  }
}

}  // namespace lancers
