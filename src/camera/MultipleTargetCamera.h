#pragma once
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace lancers {

// The fight camera: glides to the middle of both seats and widens its view as they part; at the
// end of a match it keeps one seat at a narrow view.
class MultipleTargetCamera : public Behaviour {
 public:
  std::vector<Ref<GameObject>> targets;
  Vector3 offset{0, 0, 0};
  float smoothTime = 0.4f;
  float minZoom = 65;
  float XZoom = 75;
  float maxZoom = 50;
  float zoomLimiter = 40;
  // How many times a second the view closes the gap to the wanted field of view (1: the gap
  // shrinks by the frame's share of a second).
  float zoomSpeed = 1;
  // 0: off. The screen aspect the zoom values are chosen for: other screens get the field of
  // view that shows the same width at the seats, as far as the camera's wide-screen aspect lets
  // the view widen. Until an end framing, which frames one seat at its narrow view everywhere.
  float frameAspect = 0;
  // The narrowest view the width keeping may give: a wide window's view is short, and a tall
  // cart must still fit its height.
  float minFrameView = 0;
  // The camera's height in the side-on victory view.
  float victoryHeight = 16;
  // 0: off. On a portrait screen, the share of the picture's height, from the bottom, at which
  // the seats sit while they fight: the camera rises (keeping its tilt) until they do, so the
  // spare height of a phone shows the arena behind the carts rather than the ground under them.
  // The end framings turn it off.
  float seatLine = 0;

 private:
  float victoryZoom_ = 25;
  Vector3 velocity_{0, 0, 0};
  Ref<Camera> cam_;
  int rotationState_ = 1;

 public:
  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("targets", &MultipleTargetCamera::targets)
        .Field("offset", &MultipleTargetCamera::offset)
        .Field("smoothTime", &MultipleTargetCamera::smoothTime)
        .Field("minZoom", &MultipleTargetCamera::minZoom)
        .Field("XZoom", &MultipleTargetCamera::XZoom)
        .Field("maxZoom", &MultipleTargetCamera::maxZoom)
        .Field("zoomLimiter", &MultipleTargetCamera::zoomLimiter)
        .Field("zoomSpeed", &MultipleTargetCamera::zoomSpeed)
        .Field("frameAspect", &MultipleTargetCamera::frameAspect)
        .Field("minFrameView", &MultipleTargetCamera::minFrameView)
        .Field("victoryHeight", &MultipleTargetCamera::victoryHeight)
        .Field("seatLine", &MultipleTargetCamera::seatLine,
               [](const float& v) {
                 return v >= 0 && v <= 0.5f ? std::string()
                                            : std::string("seatLine must be from 0 to 0.5");
               })
        .Op("Init", &MultipleTargetCamera::Init)
        .Op("VictoryZoom", &MultipleTargetCamera::VictoryZoom)
        .Op("VictoryFallZoom", &MultipleTargetCamera::VictoryFallZoom)
        .Op("LossFallZoom", &MultipleTargetCamera::LossFallZoom);
  }

  void Start() override;
  void LateUpdate() override;

  void Init();
  void VictoryZoom();
  void VictoryFallZoom();
  void LossFallZoom();
  Vector3 GetCenterPoint() const;
  float GetGreatestDistance() const;
  // The field of view the zoom heads for now: the spread's value, kept to the width of a
  // `frameAspect` screen when that is set.
  float WantedFieldOfView() const;
  // How far above `offset` the camera rises for `seatLine` at its present view.
  float SeatLineLift() const;

  float victoryZoom() const { return victoryZoom_; }
  int rotationState() const { return rotationState_; }

 private:
  void RotateCam();
  void Move();
  void Zoom();
  // What every end-of-match framing does, removing the entry at `removeAt` if there is one.
  void EndFraming(const char* name, size_t removeAt);
};

}  // namespace lancers
