#pragma once
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/MathTypes.h"
#include "platform/ui/RectGeometry.h"
#include "platform/ui/RectTransform.h"

namespace lancers {

// A screen-space overlay laid out in reference units. The reference resolution is scaled to
// the screen by a blend of the width and height ratios in log space:
//   scale = (w / refW)^(1 − match) · (h / refH)^match
// so match 0 keeps the width, 1 keeps the height, and the default 0.5 takes their geometric
// mean. With `expand` the scale is the smaller ratio instead, so the whole reference rect stays
// on any shape of screen, a landscape window included. The canvas rect is the whole screen divided
// by that scale. Canvases draw by ascending sortingOrder (ties in scene order); every Canvas is the
// root of its own layout.
class Canvas : public Behaviour {
 public:
  Vector2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0.5f;
  bool expand = false;
  int sortingOrder = 0;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.template Requires<RectTransform>()
        .Field("referenceResolution", &Canvas::referenceResolution,
               [](const Vector2& v) {
                 return v.x > 0 && v.y > 0 ? std::string()
                                           : std::string("a reference resolution must be positive");
               })
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight,
               [](const float& v) {
                 return v >= 0 && v <= 1 ? std::string()
                                         : std::string("matchWidthOrHeight must be from 0 to 1");
               })
        .Field("expand", &Canvas::expand)
        .Field("sortingOrder", &Canvas::sortingOrder);
  }

  // Screen pixels per reference unit for a screen of the given size.
  float ScaleFor(int screenWidth, int screenHeight) const;
  // The geometry of the canvas rect itself: the whole screen, pivot at its centre.
  RectGeometry RootGeometry(int screenWidth, int screenHeight) const;
};

}  // namespace lancers
