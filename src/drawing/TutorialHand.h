#pragma once
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace lancers {

// The drawing tutorial's hand: its fingertip traces a sample stroke, leaving a trail of ink dots
// that fade behind it, lifts at the end and starts over. It runs for as long as the tutorial is
// shown; the first stroke of the player hides the tutorial.
class TutorialHand : public Behaviour {
 public:
  std::vector<Vector3> path;  // the sample stroke, in this object's local space
  float speed = 3;            // world units a second along the path
  float pause = 0.7f;         // seconds lifted at the end before it starts over
  Ref<GameObject> hand;       // placed at the fingertip's point (its own child draws the hand)
  std::vector<Ref<SpriteRenderer>> trail;  // the dots, the one nearest the hand first
  float trailSpacing = 0.3f;               // path length between two dots
  float trailAlpha = 0.85f;                // of the dot nearest the hand; the last ones fade out

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("path", &TutorialHand::path)
        .Field("speed", &TutorialHand::speed)
        .Field("pause", &TutorialHand::pause)
        .Field("hand", &TutorialHand::hand)
        .Field("trail", &TutorialHand::trail)
        .Field("trailSpacing", &TutorialHand::trailSpacing)
        .Field("trailAlpha", &TutorialHand::trailAlpha);
  }

  void OnEnable() override;
  void Update() override;

  // The path's length, and the point at a distance along it (clamped to its ends).
  float Length() const;
  Vector3 PointAt(float distance) const;
  // Where the loop is after `seconds`: the distance traced and how far the lift has faded (0
  // while tracing, up to 1 at the end of the pause).
  void LoopAt(float seconds, float& distance, float& lifted) const;

 private:
  void Show(float seconds);
  float time_ = 0;
};

}  // namespace lancers
