/*
 * Builds the orthographic pass for screen-space drawing, in which one view unit covers one pixel
 * of the whole frame.
 */
#include "platform/render_backend/DrawList.h"

#include <glm/gtc/matrix_transform.hpp>

namespace lancers::render_backend {

View View::ScreenPixels(int width, int height) {
  View view;
  view.projection = glm::ortho(0.0f, float(width), 0.0f, float(height), -1.0f, 1.0f);
  view.viewport = {0, 0, width, height};
  view.clearDepth = true;
  return view;
}

}  // namespace lancers::render_backend
