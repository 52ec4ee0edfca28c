/*
 * Takes a match's camera through stages kept in counter_: 0 waits for play, CameraSwap and
 * CameraSwapSmooth go through 1 to 2 in a single call, and 3 marks the end-of-match pull-back as
 * started. Init must come first, as it caches the seats and the zoom distance that Update uses to
 * follow both carts.
 */
#include "camera/CameraPoint.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraTweens.h"
#include "platform/system/Log.h"
#include "platform/tween/Tweens.h"
#include "services/MatchContext.h"

namespace lancers {

namespace {
bool Is(MatchState state, std::initializer_list<MatchState> any) {
  for (MatchState s : any)
    if (s == state) return true;
  return false;
}
}  // namespace

void CameraPoint::Init() {
  seatPlayer_ = player ? player->seat : Ref<Piece>();
  seatEnemy_ = enemy ? enemy->seat : Ref<Piece>();
  const Camera* main = Camera::main();
  const float aspect = main ? main->aspect() : float(Screen::width()) / float(Screen::height());
  // Only aspects strictly between 0.4 and 0.5 take zoomX: 1080 x 2400 is 0.45 and does, 9 : 16 is
  // 0.5625 and takes zoom6.
  zoom_ = aspect < 0.5f && aspect > 0.4f ? zoomX : zoom6;
}

void CameraPoint::Update() {
  MatchContext* match = MatchContext::Get();
  if (!match) return;
  using S = MatchState;
  const S state = match->CurrentState();
  if (state == S::play && counter_ == 0) CameraSwap();
  if (Is(state, {S::play, S::gameover, S::win}) && (counter_ == 2 || counter_ == 3) &&
      seatPlayer_ && seatEnemy_) {
    const float xp = seatPlayer_->transform().position().x;
    const float xe = seatEnemy_->transform().position().x;
    const Vector3 here = transform().position();
    // Centres x between the seats and backs off by their distance: seats at 2 and 6 give x = 4 and
    // z = -(zoom_ + 4).
    transform().SetPosition({xp + (xp - xe) * -0.5f, here.y, -(zoom_ + std::fabs(xp - xe))});
  }
  if (Is(state, {S::gameover, S::win}) && counter_ == 2) {
    // Stage 3 keeps the pull-back from starting again each frame, while the following above
    // carries on and picks up the changing zoom_.
    counter_ = 3;
    Tweens::To(
        *this, [this] { return zoom_; }, [this](float v) { zoom_ = v; }, 15.0f, 1);
    Tweens::BlendableMoveBy(transform(), {0, -8, 0}, 1);
    Log::Info("gameover zoom");
  }
}

void CameraPoint::CameraSwap() {
  Log::Info("camera swap init");
  Camera* main = Camera::main();
  if (main) {
    main->orthographic = false;
    // A very narrow view from far away looks almost orthographic, which hides the change of
    // projection before the tweens widen it.
    Tweens::FieldOfView(*main, 3, 0);
    main->transform().SetPosition({0.21f, 0, -523.7f});
  }
  counter_ = 1;
  CameraSwapSmooth(main);
}

void CameraPoint::CameraSwapSmooth(Camera* main) {
  if (main) {
    Tweens::Move(main->transform(), {7.25f, 13.94f, -50}, 0.5f).SetDelay(0.1f);
    Tweens::FieldOfView(*main, 60, 0.5f).SetDelay(0.1f);
    Tweens::Rotate(main->transform(), {15, 0, 0}, 0.5f).SetDelay(0.1f);
  }
  counter_ = 2;
}

}  // namespace lancers
