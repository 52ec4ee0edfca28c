#include "camera/MultipleTargetCamera.h"

#include <algorithm>
#include <cmath>

#include "drawing/Cart.h"
#include "platform/core/Maths.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/system/Log.h"
#include "platform/tween/Tweens.h"
#include "services/MatchContext.h"

namespace lancers {

namespace {
// The seat's object, or null for a missing cart or seat.
Ref<GameObject> SeatObject(const Cart* cart) {
  if (!cart || !cart->seat) return {};
  return Ref<GameObject>(&cart->seat->gameObject());
}
}  // namespace

void MultipleTargetCamera::Start() {
  cam_ = GetComponent<Camera>();
  // Tall phone screens (9 : 19.5 and the like) need the wider limit to keep both seats in.
  const Camera* main = Camera::main();
  const float aspect = main ? main->aspect() : float(Screen::width()) / float(Screen::height());
  // (A camera that keeps the width of a chosen screen needs no limit of its own for them.)
  if (aspect < 0.5f && aspect > 0.4f && frameAspect <= 0) minZoom = XZoom;
}

void MultipleTargetCamera::Init() {
  if (const MatchContext* match = MatchContext::Get()) {
    for (const Cart* cart : {match->PlayerCart(), match->EnemyCart()})
      if (Ref<GameObject> seat = SeatObject(cart)) targets.push_back(seat);
  }
  Tweens::DelayedCall(*this, 0.8f, [this] { smoothTime = 0.1f; });
  rotationState_ = 0;
}

void MultipleTargetCamera::LateUpdate() {
  if (targets.empty()) return;
  if (rotationState_ == 0) RotateCam();
  Move();
  Zoom();
}

void MultipleTargetCamera::RotateCam() {
  Tweens::Rotate(transform(), {15, 0, 0}, 0.3f);
  rotationState_ = 1;
}

void MultipleTargetCamera::Move() {
  const Vector3 centre = GetCenterPoint();
  const Vector3 wanted{centre.x + offset.x, offset.y + SeatLineLift(), centre.y + offset.z};
  transform().SetPosition(
      Maths::SmoothDamp(transform().position(), wanted, velocity_, smoothTime, Time::deltaTime()));
}

void MultipleTargetCamera::Zoom() {
  if (!cam_) return;
  const float wanted = WantedFieldOfView();
  cam_->fieldOfView +=
      (wanted - cam_->fieldOfView) * std::clamp(Time::deltaTime() * zoomSpeed, 0.0f, 1.0f);
}

float MultipleTargetCamera::WantedFieldOfView() const {
  const float spread = GetGreatestDistance();
  const float wanted = maxZoom + (minZoom - maxZoom) * std::clamp(spread / zoomLimiter, 0.0f, 1.0f);
  if (frameAspect <= 0 || !cam_) return wanted;
  // A window wider than the wide-screen aspect shows that aspect's width.
  float shown = cam_->aspect();
  if (cam_->wideScreenAspect > 0) shown = std::min(shown, cam_->wideScreenAspect);
  if (shown <= 0) return wanted;
  const float halfTan = std::tan(glm::radians(wanted) / 2) * frameAspect / shown;
  return std::max(glm::degrees(2 * std::atan(halfTan)), minFrameView);
}

float MultipleTargetCamera::SeatLineLift() const {
  if (seatLine <= 0 || !cam_ || cam_->aspect() >= 1) return 0;
  // The seats lie `distance` ahead; seen `below` under the view's axis they sit on the line.
  const float pitch = glm::radians(transform().eulerAngles().x);
  const float halfTan = std::tan(glm::radians(cam_->fieldOfView) / 2);
  const float below = std::atan((1 - 2 * seatLine) * halfTan);
  const float distance = -offset.z;
  return distance * (std::tan(pitch + below) - std::tan(pitch));
}

// A target that is gone counts as the origin rather than stopping the camera.
static Vector3 PositionOf(const Ref<GameObject>& target) {
  return target ? target->transform().position() : Vector3(0, 0, 0);
}

Vector3 MultipleTargetCamera::GetCenterPoint() const {
  if (targets.empty()) return {0, 0, 0};
  if (targets.size() == 1) return PositionOf(targets[0]);
  Vector3 low = PositionOf(targets[0]), high = low;
  for (const Ref<GameObject>& target : targets) {
    const Vector3 p = PositionOf(target);
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  return (low + high) * 0.5f;
}

float MultipleTargetCamera::GetGreatestDistance() const {
  if (targets.empty()) return 0;
  float low = PositionOf(targets[0]).x, high = low;
  for (const Ref<GameObject>& target : targets) {
    low = std::min(low, PositionOf(target).x);
    high = std::max(high, PositionOf(target).x);
  }
  return high - low;
}

void MultipleTargetCamera::EndFraming(const char* name, size_t removeAt) {
  Log::Info(name);
  smoothTime = 0.4f;
  maxZoom = victoryZoom_;
  // One seat at the narrow view on every screen, zoomed into at the slow pace, over about a
  // second, so that the glide to the seat arrives first.
  frameAspect = 0;
  zoomSpeed = 1;
  seatLine = 0;
  // A request that comes before the seats are in the list removes only what is there.
  if (removeAt < targets.size()) targets.erase(targets.begin() + long(removeAt));
}

void MultipleTargetCamera::VictoryZoom() {
  EndFraming("VictoryZoom", 1);
  offset.y = victoryHeight;
  offset.x = 57;
  Tweens::Rotate(transform(), {15, -40, 0}, 1);
}

void MultipleTargetCamera::VictoryFallZoom() {
  EndFraming("VictoryFallZoom", 1);
}

void MultipleTargetCamera::LossFallZoom() {
  EndFraming("LossFallZoom", 0);
}

}  // namespace lancers
