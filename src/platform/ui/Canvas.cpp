/*
 * Turns a screen size into a canvas scale, and that scale into the root rect from which child
 * layout starts. Sizes are clamped to keep the divisions and logarithms finite.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/ui/RectTransform.h"

namespace lancers {

float Canvas::ScaleFor(int screenWidth, int screenHeight) const {
  float w = std::max(1, screenWidth), h = std::max(1, screenHeight);
  float refW = std::max(1e-3f, referenceResolution.x),
        refH = std::max(1e-3f, referenceResolution.y);
  if (expand) return std::min(w / refW, h / refH);
  float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // For a 540x1920 screen, a 1080x1920 reference and m = 0.5: 0.5 * -1 + 0.5 * 0 = -0.5, a scale
  // of about 0.71.
  float logScale = (1 - m) * std::log2(w / refW) + m * std::log2(h / refH);
  return std::exp2(logScale);
}

RectGeometry Canvas::RootGeometry(int screenWidth, int screenHeight) const {
  float scale = ScaleFor(screenWidth, screenHeight);
  RectGeometry g;
  g.size = Vector2(std::max(1, screenWidth), std::max(1, screenHeight)) / scale;
  g.pivot = {0.5f, 0.5f};
  g.toScreen = glm::scale(Matrix4(1.0f), Vector3(scale, scale, 1)) *
               glm::translate(Matrix4(1.0f), Vector3(g.size * 0.5f, 0));
  return g;
}

}  // namespace lancers
