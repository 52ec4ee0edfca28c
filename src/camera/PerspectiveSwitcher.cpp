#include "camera/PerspectiveSwitcher.h"

#include "platform/core/Time.h"

namespace lancers {

void PerspectiveSwitcher::Start() {
  aspect_ = Screen::height() > 0 ? float(Screen::width()) / float(Screen::height()) : 1.0f;
  ortho_ = Camera::OrthographicMatrix(-orthographicSize * aspect_, orthographicSize * aspect_,
                                      -orthographicSize, orthographicSize, near, far);
  perspective_ = Camera::PerspectiveMatrix(fov, aspect_, near, far);
  if (Camera* camera = GetComponent<Camera>()) camera->SetProjectionMatrix(ortho_);
  orthoOn_ = true;
  blender_ = GetComponent<MatrixBlender>();
}

void PerspectiveSwitcher::EnableSwitch() {
  const bool wasOrtho = orthoOn_;
  orthoOn_ = !orthoOn_;
  if (!blender_) return;
  blender_->BlendToMatrix(wasOrtho ? perspective_ : ortho_, 3);
}

}  // namespace lancers
