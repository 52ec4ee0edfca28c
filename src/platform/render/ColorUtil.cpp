/*
 * Adapts Color to the free HSV functions, handing r, g and b over unchanged and building a Color
 * from the returned vector.
 */
#include "platform/render/ColorUtil.h"

#include "platform/render_backend/ColorHsv.h"

namespace lancers {

void ColorUtil::RGBToHSV(const Color& color, float& h, float& s, float& v) {
  // The qualifier is needed: a bare RGBToHSV would find this member and hide the free function.
  lancers::RGBToHSV(color.r, color.g, color.b, h, s, v);
}

Color ColorUtil::HSVToRGB(float h, float s, float v, bool hdr) {
  glm::vec4 c = lancers::HSVToRGB(h, s, v, hdr);
  return {c.x, c.y, c.z, c.w};
}

}  // namespace lancers
