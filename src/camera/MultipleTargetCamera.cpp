#include "camera/MultipleTargetCamera.h"

namespace lancers {

void MultipleTargetCamera::Start() {
  cam_ = GetComponent<Camera>();
}

void MultipleTargetCamera::LateUpdate() {}

void MultipleTargetCamera::Init() {}

void MultipleTargetCamera::VictoryZoom() {}

void MultipleTargetCamera::VictoryFallZoom() {}

void MultipleTargetCamera::LossFallZoom() {}

Vector3 MultipleTargetCamera::GetCenterPoint() const {
  return {0, 0, 0};
}

float MultipleTargetCamera::GetGreatestDistance() const {
  return 0;
}

void MultipleTargetCamera::RotateCam() {}

void MultipleTargetCamera::Move() {}

void MultipleTargetCamera::Zoom() {}

}  // namespace lancers
