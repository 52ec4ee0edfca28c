#include "camera/PerspectiveSwitcher.h"

#include "platform/core/Time.h"

namespace lancers {

namespace {
constexpr float kBlendSeconds = 3;

float ScreenAspect() {
  return Screen::height() > 0 ? float(Screen::width()) / float(Screen::height()) : 1.0f;
}
}  // namespace

void PerspectiveSwitcher::BuildMatrices(float aspect) {
  aspect_ = aspect;
  ortho_ = Camera::OrthographicMatrix(-orthographicSize * aspect_, orthographicSize * aspect_,
                                      -orthographicSize, orthographicSize, near, far);
  perspective_ = Camera::PerspectiveMatrix(fov, aspect_, near, far);
}

void PerspectiveSwitcher::Start() {
  BuildMatrices(ScreenAspect());
  if (Camera* camera = GetComponent<Camera>()) camera->SetProjectionMatrix(ortho_);
  orthoOn_ = true;
  blender_ = GetComponent<MatrixBlender>();
}

// Both matrices carry the screen's shape; kept from the start, a resized window would show a
// stretched picture, and the flat view would stop matching the drawing camera under the finger.
void PerspectiveSwitcher::LateUpdate() {
  const float aspect = ScreenAspect();
  if (aspect == aspect_) return;
  BuildMatrices(aspect);
  const Matrix4& target = orthoOn_ ? ortho_ : perspective_;
  const float left = blendEnds_ - Time::time();
  if (blender_ && left > 0)
    blender_->BlendToMatrix(target, left);
  else if (Camera* camera = GetComponent<Camera>())
    camera->SetProjectionMatrix(target);
}

void PerspectiveSwitcher::EnableSwitch() {
  const bool wasOrtho = orthoOn_;
  orthoOn_ = !orthoOn_;
  if (!blender_) return;
  blender_->BlendToMatrix(wasOrtho ? perspective_ : ortho_, kBlendSeconds);
  blendEnds_ = Time::time() + kBlendSeconds;
}

}  // namespace lancers
