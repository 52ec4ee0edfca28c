#pragma once
#include "platform/core/MathTypes.h"

namespace lancers {

// The hue, saturation and value helpers the game code calls with its own Color type; the
// maths live in render_backend/ColorHsv. Hue, saturation and value are in [0, 1] for ordinary colours.
class ColorUtil {
 public:
  // Alpha is ignored. Channels above 1 give a value above 1, so bright colours survive.
  static void RGBToHSV(const Color& color, float& h, float& s, float& v);
  // Alpha of the result is 1. With hdr (the default) nothing is clamped: a value of 2 gives
  // channels up to 2, a negative value negative channels. Without hdr channels stay in [0, 1].
  static Color HSVToRGB(float h, float s, float v, bool hdr = true);

  ColorUtil() = delete;
};

}  // namespace lancers
