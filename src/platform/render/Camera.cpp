#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/CameraList.h"

namespace lancers {

namespace {
const Matrix4 kZFlip = glm::scale(Matrix4(1.0f), Vector3(1, 1, -1));
}

Camera* Camera::main() {
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  CameraList* list = engine->FindService<CameraList>();
  if (!list) return nullptr;
  for (Camera* c : list->cameras())
    if (c->gameObject().CompareTag(kMainCameraTag)) return c;
  return list->cameras().empty() ? nullptr : list->cameras().front();
}

const ScreenState& Camera::screen() const {
  Engine* engine = gameObject().engine();
  if (!engine) engine = Engine::Current();
  static const ScreenState fallback;
  return engine ? engine->screen() : fallback;
}

int Camera::pixelWidth() const {
  return screen().width;
}
int Camera::pixelHeight() const {
  return screen().height;
}

float Camera::aspect() const {
  if (aspect_) return *aspect_;
  const ScreenState& s = screen();
  return s.height > 0 ? float(s.width) / float(s.height) : 1.0f;
}

Matrix4 Camera::OrthographicMatrix(float left, float right, float bottom, float top,
                                   float nearPlane, float farPlane) {
  return glm::ortho(left, right, bottom, top, nearPlane, farPlane);
}

Matrix4 Camera::PerspectiveMatrix(float fieldOfViewDegrees, float aspectRatio, float nearPlane,
                                  float farPlane) {
  return glm::perspective(glm::radians(fieldOfViewDegrees), aspectRatio, nearPlane, farPlane);
}

void Camera::SetProjectionMatrix(const Matrix4& matrix) {
  if (!projection_) projectionFieldOfView_ = fieldOfView;
  projection_ = matrix;
}

void Camera::ResetProjectionMatrix() {
  projection_.reset();
}

namespace {
// Scales what the view shows by `zoom` about its centre (> 1 shows less).
Matrix4 Zoomed(Matrix4 projection, float zoom) {
  if (zoom == 1.0f || !std::isfinite(zoom) || zoom <= 0) return projection;
  for (int column = 0; column < 4; ++column) {
    projection[column][0] *= zoom;
    projection[column][1] *= zoom;
  }
  return projection;
}
}  // namespace

Matrix4 Camera::FitToScreenShape(Matrix4 projection) const {
  const float a = aspect();
  // A perspective matrix carries −1 where a flat one carries 0 (clip w from view depth); an
  // entry-wise blend of the two carries minus its share of perspective.
  const float perspectiveShare = std::clamp(-projection[2][3], 0.0f, 1.0f);
  if (wideScreenAspect > 0 && a > wideScreenAspect)
    return Zoomed(projection, std::pow(a / wideScreenAspect, perspectiveShare));
  if (tallScreenAspect > 0 && a < tallScreenAspect)
    return Zoomed(projection, std::pow(a / tallScreenAspect, 1 - perspectiveShare));
  return projection;
}

Matrix4 Camera::projectionMatrix() const {
  if (projection_) {
    // Scaling the x and y rows is exactly what a change of field of view does to a
    // perspective matrix; on a flat or blended one it zooms about the view's centre.
    const float zoom = std::tan(glm::radians(projectionFieldOfView_) * 0.5f) /
                       std::tan(glm::radians(fieldOfView) * 0.5f);
    return FitToScreenShape(Zoomed(*projection_, zoom));
  }
  const float a = aspect();
  if (orthographic) {
    const float h = orthographicSize;
    return FitToScreenShape(OrthographicMatrix(-h * a, h * a, -h, h, nearClipPlane, farClipPlane));
  }
  return FitToScreenShape(PerspectiveMatrix(fieldOfView, a, nearClipPlane, farClipPlane));
}

Matrix4 Camera::cameraToWorldMatrix() const {
  const Matrix4 placed = glm::translate(Matrix4(1.0f), transform().position()) *
                         glm::mat4_cast(transform().rotation());
  return placed * kZFlip;
}

Matrix4 Camera::worldToCameraMatrix() const {
  return glm::inverse(cameraToWorldMatrix());
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Vector4 view = worldToCameraMatrix() * Vector4(world, 1.0f);
  const Vector4 clip = projectionMatrix() * view;
  const float w = clip.w != 0 ? clip.w : 1.0f;
  return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, -view.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  // Unproject the near and far points under the viewport point and pick the one on that line
  // at the asked distance; this holds for any projection, blended ones included.
  const Matrix4 inverse = glm::inverse(projectionMatrix());
  const float nx = viewport.x * 2 - 1, ny = viewport.y * 2 - 1;
  Vector4 a = inverse * Vector4(nx, ny, -1, 1);
  Vector4 b = inverse * Vector4(nx, ny, 1, 1);
  a /= a.w;
  b /= b.w;
  const float targetZ = -viewport.z;
  const float t = b.z != a.z ? (targetZ - a.z) / (b.z - a.z) : 0.0f;
  const Vector3 view = Vector3(a) + (Vector3(b) - Vector3(a)) * t;
  return Vector3(cameraToWorldMatrix() * Vector4(view, 1.0f));
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector3 v = WorldToViewportPoint(world);
  return {v.x * float(pixelWidth()), v.y * float(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const float w = float(pixelWidth()), h = float(pixelHeight());
  return ViewportToWorldPoint({w > 0 ? screen.x / w : 0, h > 0 ? screen.y / h : 0, screen.z});
}

bool Camera::SeesLayer(int layer) const {
  return layer >= 0 && layer < 32 && (static_cast<unsigned>(cullingMask) >> layer & 1u) != 0;
}

void Camera::OnEnable() {
  if (Engine* engine = gameObject().engine()) engine->Service<CameraList>().Add(*this);
}

void Camera::OnDisable() {
  if (Engine* engine = gameObject().engine())
    if (CameraList* list = engine->FindService<CameraList>()) list->Remove(*this);
}

}  // namespace lancers
