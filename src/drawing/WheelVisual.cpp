/*
 * Shows one tire and one rim variant according to the speed level and spins the wheel's parts.
 * UpdateVisuals hides the old choice before showing the new one, and also records the rim's
 * rotating child when there is one.
 */
#include "drawing/WheelVisual.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "services/MatchContext.h"

namespace lancers {

namespace {

int SpeedLevel() {
  const MatchContext* match = MatchContext::Get();
  const std::optional<TrackLevels> upgrades = match ? match->Tracks() : std::nullopt;
  return upgrades ? upgrades->lvlSpeed : 1;
}

void HideShown(const std::vector<Ref<GameObject>>& variants) {
  for (const Ref<GameObject>& v : variants)
    if (v && v->activeSelf()) v->SetActive(false);
}

}  // namespace

void WheelVisual::UpdateVisuals() {
  // Both lists need at least two variants; otherwise neither is touched.
  if (tireVisuals_.size() < 2 || rimVisuals_.size() < 2) return;
  HideShown(tireVisuals_);
  HideShown(rimVisuals_);
  const int level = std::max(SpeedLevel(), 0);
  const int tires = static_cast<int>(tireVisuals_.size());
  const int rims = static_cast<int>(rimVisuals_.size());
  // Past the last tire the wheel keeps it; the rims go round again.
  const int tireIndex = std::min(level / (2 * tires), tires - 1);
  if (tireVisuals_[tireIndex]) tireVisuals_[tireIndex]->SetActive(true);
  GameObject* rim = rimVisuals_[(level / 2) % rims].get();
  rotateRimPiece_ = nullptr;
  if (!rim) return;
  rim->SetActive(true);
  if (rim->CompareTag("rotatingRim") && rim->transform().childCount() > 0)
    rotateRimPiece_ = &rim->transform().GetChild(0)->gameObject();
}

void WheelVisual::RotateWheels(float speed) {
  if (rim_) rim_->transform().Rotate({0, 0, -speed});
  if (tire_) tire_->transform().Rotate({0, 0, -speed});
}

}  // namespace lancers
