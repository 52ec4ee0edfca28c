#pragma once
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/MathTypes.h"

namespace lancers {

// What a camera does to its part of the frame before drawing.
enum class CameraClearFlags { SolidColor, Depth, Nothing };

inline const EnumTable<CameraClearFlags>& DescribeEnum(CameraClearFlags*) {
  static const EnumTable<CameraClearFlags> table{{"SolidColor", CameraClearFlags::SolidColor},
                                                 {"Depth", CameraClearFlags::Depth},
                                                 {"Nothing", CameraClearFlags::Nothing}};
  return table;
}

// A view into the world. It looks along its object's +z with its +y up. Every mapping works
// without a renderer: the screen size comes from engine.screen().
//
// Screen points are pixels with the origin at the bottom-left; their z is the distance in
// front of the camera in world units. Viewport points are the same in 0..1.
class Camera : public Behaviour {
 public:
  bool orthographic = false;
  float orthographicSize = 5;  // half the view height in world units
  float fieldOfView = 60;      // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;  // cameras draw from low to high depth
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  int cullingMask = -1;  // bit n set: objects on layer n are drawn
  // Recorded for the game's settings; the frame is always drawn at full resolution.
  bool allowDynamicResolution = false;
  // 0: off. On a screen wider than this aspect, a perspective view is narrowed to the
  // horizontal extent it has at this aspect, so a view framed for a phone does not spread over
  // a wide window. Flat views keep their height; a blend of the two is narrowed by its share of
  // perspective.
  float wideScreenAspect = 0;
  // 0: off. On a screen narrower than this aspect, a flat view is widened to the horizontal
  // extent it has at this aspect, so a stage framed for a phone keeps its sides on a taller
  // one. Perspective views are left alone; a blend is widened by its share of flat.
  float tallScreenAspect = 0;

  static constexpr const char* kMainCameraTag = "MainCamera";

  // The first enabled camera tagged "MainCamera", else the first enabled camera, else null.
  static Camera* main();

  int pixelWidth() const;
  int pixelHeight() const;
  // Width / height: the screen's unless set.
  float aspect() const;
  void SetAspect(float value) { aspect_ = value; }
  void ResetAspect() { aspect_.reset(); }

  // Built from the settings above (OpenGL clip conventions) unless a matrix was set, which then
  // replaces them until ResetProjectionMatrix(). A set matrix still follows fieldOfView: it is
  // shown zoomed by tan(f0 / 2) / tan(fieldOfView / 2), where f0 is the field of view the camera
  // had when a matrix was first set on it (setting another keeps f0). So a zoom or a
  // field-of-view tween shows on a set matrix too, and a perspective matrix made at f0 shows
  // exactly as the camera's own perspective at its current field of view.
  Matrix4 projectionMatrix() const;
  void SetProjectionMatrix(const Matrix4& matrix);
  void ResetProjectionMatrix();
  bool hasCustomProjection() const { return projection_.has_value(); }
  // The matrix as set, before the field-of-view zoom (the identity when none is set), and f0.
  Matrix4 customProjectionMatrix() const { return projection_.value_or(Matrix4(1.0f)); }
  float customProjectionFieldOfView() const { return projectionFieldOfView_; }

  // The matrices a camera builds for itself, for code that makes its own projections to set
  // (a blend between a flat and a perspective view starts and ends on these).
  static Matrix4 OrthographicMatrix(float left, float right, float bottom, float top,
                                    float nearPlane, float farPlane);
  static Matrix4 PerspectiveMatrix(float fieldOfViewDegrees, float aspectRatio, float nearPlane,
                                   float farPlane);

  // World to the right-handed view space (looking along −z): the z flip times the inverse of
  // the camera's world position and rotation. Scale does not reach the view.
  Matrix4 worldToCameraMatrix() const;
  Matrix4 cameraToWorldMatrix() const;

  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;

  // Whether objects on this layer are drawn by this camera.
  bool SeesLayer(int layer) const;

  void OnEnable() override;
  void OnDisable() override;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize,
               [](const float& v) {
                 return v > 0 ? std::string() : std::string("orthographicSize must be positive");
               })
        .Field("fieldOfView", &Camera::fieldOfView,
               [](const float& v) {
                 return v > 0 && v < 180 ? std::string()
                                         : std::string("fieldOfView must be between 0 and 180");
               })
        .Field("nearClipPlane", &Camera::nearClipPlane,
               [](const float& v) {
                 return v > 0 ? std::string() : std::string("nearClipPlane must be positive");
               })
        .Field("farClipPlane", &Camera::farClipPlane,
               [](const float& v) {
                 return v > 0 ? std::string() : std::string("farClipPlane must be positive");
               })
        .Field("depth", &Camera::depth)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("allowDynamicResolution", &Camera::allowDynamicResolution)
        .Field("wideScreenAspect", &Camera::wideScreenAspect,
               [](const float& v) {
                 return v >= 0 ? std::string()
                               : std::string("wideScreenAspect must not be negative");
               })
        .Field("tallScreenAspect", &Camera::tallScreenAspect, [](const float& v) {
          return v >= 0 ? std::string() : std::string("tallScreenAspect must not be negative");
        });
  }

 private:
  const ScreenState& screen() const;
  // Both screen-shape fits above, applied to a projection about to be shown.
  Matrix4 FitToScreenShape(Matrix4 projection) const;

  std::optional<float> aspect_;
  std::optional<Matrix4> projection_;
  float projectionFieldOfView_ = 60;
};

}  // namespace lancers
