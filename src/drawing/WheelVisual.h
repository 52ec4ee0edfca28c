#pragma once
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace lancers {

// The tire and rim variants of a wheel, chosen by the speed level, and their spinning.
class WheelVisual : public Behaviour {
 private:
  std::vector<Ref<GameObject>> tireVisuals_;  // the tires, in upgrade order.
  std::vector<Ref<GameObject>> rimVisuals_;   // the rims, in upgrade order.
  Ref<GameObject> defaultWheel_;
  Ref<GameObject> tire_;
  Ref<GameObject> rim_;
  Ref<GameObject> rotateRimPiece_;

 public:
  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("tireVisuals", &WheelVisual::tireVisuals_)
        .Field("rimVisuals", &WheelVisual::rimVisuals_)
        .Field("defaultWheel", &WheelVisual::defaultWheel_)
        .Field("tire", &WheelVisual::tire_)
        .Field("rim", &WheelVisual::rim_)
        .Op("UpdateVisuals", &WheelVisual::UpdateVisuals)
        .Op("RotateWheels", &WheelVisual::RotateWheels);
  }

  void UpdateVisuals();
  void RotateWheels(float speed);

  const std::vector<Ref<GameObject>>& tireVisuals() const { return tireVisuals_; }
  const std::vector<Ref<GameObject>>& rimVisuals() const { return rimVisuals_; }
  GameObject* defaultWheel() const { return defaultWheel_.get(); }
  GameObject* tire() const { return tire_.get(); }
  GameObject* rim() const { return rim_.get(); }
  GameObject* rotateRimPiece() const { return rotateRimPiece_.get(); }
};

}  // namespace lancers
