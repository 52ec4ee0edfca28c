#pragma once
#include "camera/MatrixBlender.h"
#include "platform/core/Engine.h"

namespace lancers {

// Switches the camera on its object between an orthographic and a perspective projection by
// blending the two matrices.
class PerspectiveSwitcher : public Behaviour {
 private:
  Matrix4 ortho_{1};
  Matrix4 perspective_{1};

 public:
  float fov = 60;
  float near = 0.3f;
  float far = 1000;
  float orthographicSize = 50;

 private:
  float aspect_ = 1;
  Ref<MatrixBlender> blender_;
  bool orthoOn_ = false;
  float blendEnds_ = 0;  // game time at which the latest switch's blend ends

  void BuildMatrices(float aspect);

 public:
  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.template Requires<MatrixBlender>()
        .Field("fov", &PerspectiveSwitcher::fov)
        .Field("near", &PerspectiveSwitcher::near)
        .Field("far", &PerspectiveSwitcher::far)
        .Field("orthographicSize", &PerspectiveSwitcher::orthographicSize)
        .Op("EnableSwitch", &PerspectiveSwitcher::EnableSwitch);
  }

  void Start() override;
  // Follows a change of the screen's shape (a resized window, full screen and back).
  void LateUpdate() override;
  void EnableSwitch();

  const Matrix4& ortho() const { return ortho_; }
  const Matrix4& perspective() const { return perspective_; }
  float aspect() const { return aspect_; }
  bool orthoOn() const { return orthoOn_; }
};

}  // namespace lancers
