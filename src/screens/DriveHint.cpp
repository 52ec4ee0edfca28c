#include "screens/DriveHint.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "services/GameData.h"
#include "services/MatchContext.h"

namespace lancers {

namespace {
constexpr float kTwoPi = 6.28318531f;
// Less than this is a finger resting, not a drag (the drive itself reverses on one pixel).
constexpr float kDragPixels = 6;
}  // namespace

void DriveHint::Start() {
  if (panel) {
    for (Graphic* g : panel->GetComponentsInChildren<Graphic>(true)) {
      graphics_.push_back(g);
      alphas_.push_back(g->color.a);
    }
    panel->SetActive(false);
  }
  if (hand) handX_ = hand->anchoredPosition().x;
  state_ = State::Waiting;
}

// A finger held and moved sideways since it went down: what sets the cart going.
bool DriveHint::Dragged() const {
  return Input::GetMouseButton() && std::abs(Input::mousePosition().x - pressX_) >= kDragPixels;
}

void DriveHint::Update() {
  if (Input::GetMouseButtonDown()) pressX_ = Input::mousePosition().x;
  const MatchContext* match = MatchContext::Get();
  const bool fighting = match && match->CurrentState() == MatchState::play;
  switch (state_) {
    case State::Waiting:
      if (!fighting) return;
      // Asked when the fight starts, long after the progress record has been read.
      if (match->Record().gamesWin != 0 || GameData::GetBool(kDroveOnce, false)) {
        state_ = State::Done;
        return;
      }
      state_ = State::Shown;
      time_ = 0;
      if (panel) panel->SetActive(true);
      SetAlpha(1);
      [[fallthrough]];
    case State::Shown:
      if (Dragged()) {
        GameData::SetBool(kDroveOnce, true);
        state_ = State::Fading;
        time_ = 0;
      } else if (!fighting) {
        // The fight ended without a drag: the next one shows the hint again.
        state_ = State::Waiting;
        if (panel) panel->SetActive(false);
        return;
      }
      break;
    case State::Fading:
      if (time_ >= fadeSeconds) {
        state_ = State::Done;
        if (panel) panel->SetActive(false);
        return;
      }
      SetAlpha(1 - time_ / fadeSeconds);
      break;
    case State::Done:
      return;
  }
  time_ += Time::deltaTime();
  if (hand && sweepSeconds > 0) {
    const Vector2 at = hand->anchoredPosition();
    hand->SetAnchoredPosition(
        {handX_ + sweepPixels * std::sin(kTwoPi * time_ / sweepSeconds), at.y});
  }
}

void DriveHint::SetAlpha(float factor) {
  for (size_t i = 0; i < graphics_.size(); ++i) {
    Graphic* g = graphics_[i].get();
    if (!g) continue;
    Color c = g->color;
    c.a = alphas_[i] * std::clamp(factor, 0.0f, 1.0f);
    g->color = c;
  }
}

}  // namespace lancers
