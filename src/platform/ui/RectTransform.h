#pragma once
#include "platform/core/Engine.h"
#include "platform/core/MathTypes.h"
#include "platform/ui/RectGeometry.h"

namespace lancers {

// The screen rect of a widget, beside its object's Transform. The anchors (0..1 of the parent
// rect) give the reference point and how much of the parent's size the rect takes; sizeDelta
// adds to that. The anchored position is the Transform's local x and y in reference units: the
// offset of the pivot from the anchor reference point (the anchors blended by the pivot). The
// Transform's rotation and scale turn and scale the rect about its pivot. The parent rect is the
// nearest ancestor with a RectTransform; objects in between without one are passed through.
class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100, 100};

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta);
  }

  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 p);

  // The rect in its own frame for the current screen: x, y (bottom-left, relative to the
  // pivot), width, height in reference units.
  Vector4 rect() const;
  Vector2 rectSize() const;
  // Layout for the current screen (engine.screen()) or an explicit one.
  RectGeometry Geometry() const;
  RectGeometry Geometry(int screenWidth, int screenHeight) const;
  // This rect's geometry inside a parent's.
  RectGeometry Within(const RectGeometry& parent) const;
  // Corners in screen pixels: bottom-left, top-left, top-right, bottom-right. Overlay
  // canvases have no world of their own, so these are also the widget's world corners.
  std::array<Vector2, 4> ScreenCorners() const { return Geometry().ScreenCorners(); }
  // x, y (bottom-left), width, height in screen pixels.
  Vector4 ScreenRect() const { return Geometry().ScreenRect(); }
};

}  // namespace lancers
