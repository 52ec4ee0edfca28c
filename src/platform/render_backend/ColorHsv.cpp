/*
 * Converts colours between RGB and hue, saturation and value by splitting the hue circle into six
 * sectors. The vec4 overload forwards its first three channels.
 */
#include "platform/render_backend/ColorHsv.h"

#include <algorithm>
#include <cmath>

namespace lancers {

void RGBToHSV(const glm::vec4& rgba, float& h, float& s, float& v) {
  RGBToHSV(rgba.x, rgba.y, rgba.z, h, s, v);
}

void RGBToHSV(float r, float g, float b, float& h, float& s, float& v) {
  const float maxC = std::max({r, g, b});
  const float minC = std::min({r, g, b});
  const float delta = maxC - minC;
  v = maxC;
  // Black has no saturation, and the test also avoids dividing by zero.
  s = maxC > 0.0f ? delta / maxC : 0.0f;
  if (delta <= 0.0f) {
    h = 0.0f;
    return;
  }
  float sector = 0.0f;  // hue in sixths of the colour wheel
  if (maxC == r) {
    sector = (g - b) / delta;
  } else if (maxC == g) {
    sector = 2.0f + (b - r) / delta;
  } else {
    sector = 4.0f + (r - g) / delta;
  }
  h = sector / 6.0f;
  // Hues just below red come out negative: (1, 0, 0.5) gives sector -0.5, so h is -0.083 and wraps
  // to 0.917.
  if (h < 0.0f) h += 1.0f;
}

glm::vec4 HSVToRGB(float h, float s, float v, bool hdr) {
  h = h - std::floor(h);
  const float scaled = h * 6.0f;
  // A tiny negative hue can round to exactly 1 above, making scaled 6; the remainder brings it
  // back to sector 0.
  const int sector = int(scaled) % 6;
  const float f = scaled - float(int(scaled));
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  glm::vec4 c(0.0f, 0.0f, 0.0f, 1.0f);
  switch (sector) {
    case 0:
      c = {v, t, p, 1.0f};
      break;
    case 1:
      c = {q, v, p, 1.0f};
      break;
    case 2:
      c = {p, v, t, 1.0f};
      break;
    case 3:
      c = {p, q, v, 1.0f};
      break;
    case 4:
      c = {t, p, v, 1.0f};
      break;
    default:
      c = {v, p, q, 1.0f};
      break;
  }
  if (!hdr) {
    c.x = std::clamp(c.x, 0.0f, 1.0f);
    c.y = std::clamp(c.y, 0.0f, 1.0f);
    c.z = std::clamp(c.z, 0.0f, 1.0f);
  }
  return c;
}

}  // namespace lancers
