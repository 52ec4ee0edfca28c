#pragma once
#include <array>

#include "platform/core/MathTypes.h"

namespace lancers {

// Where one rect transform sits on the screen: its size in reference units, its pivot, and the
// matrix from its own frame (origin at the pivot, reference units) to screen pixels (origin at
// the bottom-left). Built without a renderer, so layout and hit tests work headless.
struct RectGeometry {
  Matrix4 toScreen{1.0f};
  Vector2 size{0, 0};
  Vector2 pivot{0.5f, 0.5f};

  // The rect's bottom-left corner in its own frame.
  Vector2 localMin() const { return -pivot * size; }
  Vector2 localMax() const { return localMin() + size; }
  Vector2 ToScreen(Vector2 local) const;
  // Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector2, 4> ScreenCorners() const;
  // The axis-aligned bounds of the corners: x, y (bottom-left), width, height in pixels.
  Vector4 ScreenRect() const;
  // Whether a screen point falls inside the rect (rotation and scale included).
  bool Contains(Vector2 screenPoint) const;
  // The screen point in the rect's own frame.
  Vector2 ToLocal(Vector2 screenPoint) const;
};

}  // namespace lancers
