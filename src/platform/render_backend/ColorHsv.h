#pragma once

#include <glm/vec4.hpp>

namespace lancers {

// Hue, saturation and value all in [0, 1] (hue 0 and 1 are both red). Alpha is ignored.
// Colours brighter than 1 give a value above 1, so HDR colours survive a round trip.
void RGBToHSV(const glm::vec4& rgba, float& h, float& s, float& v);
void RGBToHSV(float r, float g, float b, float& h, float& s, float& v);

// Alpha of the result is 1. With hdr the channels are not clamped: a value of 2 gives
// channels up to 2. Without hdr every channel is clamped to [0, 1]. Hue wraps around.
glm::vec4 HSVToRGB(float h, float s, float v, bool hdr = true);

}  // namespace lancers
