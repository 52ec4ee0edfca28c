#include "camera/CameraPoint.h"

namespace lancers {

void CameraPoint::Init() {
  if (player) seatPlayer_ = player->seat;
  if (enemy) seatEnemy_ = enemy->seat;
}

void CameraPoint::Update() {}

void CameraPoint::CameraSwap() {}

void CameraPoint::CameraSwapSmooth() {}

}  // namespace lancers
