#pragma once
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"

namespace lancers {

// A keyboard rig for trying the drawing and fight views by hand.
class CameraSwap : public Behaviour {
 public:
  Ref<GameObject> bg;
  Ref<GameObject> landscape;
  Ref<GameObject> winCam;

 private:
  Ref<Rigidbody2D> rb_;

 public:
  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("bg", &CameraSwap::bg)
        .Field("landscape", &CameraSwap::landscape)
        .Field("winCam", &CameraSwap::winCam);
  }

  void Start() override;
  void Update() override;
};

}  // namespace lancers
