#pragma once
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace lancers {

// Shows a new player how to drive: from the start of the first fight a caption and a hand that
// sweeps sideways over a double arrow, until the player's first drag sets the cart going; then
// the hint fades out and is never shown again. It appears only to a player with no wins who has
// never dragged in a fight (the store remembers the first drag under "MOLVENTA_droveOnce").
class DriveHint : public Behaviour {
 public:
  static constexpr std::string_view kDroveOnce = "droveOnce";  // a GameData option

  Ref<GameObject> panel;    // the caption, the arrow and the hand; hidden while no hint is due
  Ref<RectTransform> hand;  // swept from side to side
  float sweepPixels = 150;  // how far the hand moves to each side
  float sweepSeconds = 1.6f;
  float fadeSeconds = 0.5f;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("panel", &DriveHint::panel)
        .Field("hand", &DriveHint::hand)
        .Field("sweepPixels", &DriveHint::sweepPixels)
        .Field("sweepSeconds", &DriveHint::sweepSeconds)
        .Field("fadeSeconds", &DriveHint::fadeSeconds);
  }

  void Start() override;
  void Update() override;

  // Up (fading out included) or not.
  bool showing() const { return state_ == State::Shown || state_ == State::Fading; }

 private:
  enum class State { Waiting, Shown, Fading, Done };
  void SetAlpha(float factor);
  bool Dragged() const;

  State state_ = State::Waiting;
  float time_ = 0;
  float handX_ = 0;
  float pressX_ = 0;
  std::vector<Ref<Graphic>> graphics_;
  std::vector<float> alphas_;
};

}  // namespace lancers
