#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/render_backend/GfxHandles.h"
#include "platform/render_backend/TextLayout.h"

namespace lancers::render_backend {

// One camera's pass: where it looks from, how it projects, and which part of the frame it
// fills. The view matrix is the caller's (the world is left-handed, so it carries the z flip);
// the projection follows the OpenGL convention as glm builds it.
struct View {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::ivec4 viewport{0, 0, 0, 0};  // x, y (bottom-left), width, height; width 0 = whole frame
  bool clearDepth = true;
  std::optional<glm::vec4> clearColour;  // fills the viewport before drawing when set

  // A pass in frame pixels with the origin at the bottom-left, for screen-space UI.
  static View ScreenPixels(int width, int height);
};

// Opaque, lit, depth-tested and depth-writing. Colour alpha is ignored.
struct MeshItem {
  MeshId mesh;
  glm::mat4 model{1.0f};
  glm::vec4 colour{1.0f};
};

// A unit quad (-0.5..0.5 in x and y, like the Quad mesh) scaled and placed by model; unlit,
// alpha-blended, texture times colour. uvRect is (uMin, vMin, uMax, vMax) with v = 0 at the
// bottom of the image. An invalid texture draws plain colour.
struct SpriteItem {
  TextureId texture;
  glm::mat4 model{1.0f};
  glm::vec4 colour{1.0f};
  glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
  int sortingOrder = 0;
};

// A polyline of constant width (in view units) spread in the xy plane; each point keeps its
// z. Joints are mitred, with the mitre clamped at sharp turns (see BuildLineStrip).
struct LineItem {
  std::vector<glm::vec3> points;
  float width = 0.1f;
  glm::vec4 colour{1.0f};
  int sortingOrder = 0;
};

// Text drawn from the Device's text cache. The text box is laid out in pixels (see
// TextRasterizer::Layout) and placed so that pivot (0..1 of the box, from its bottom-left)
// sits at the model's origin; model scales pixels into the view's units (identity in a
// ScreenPixels pass). Colour tints the white glyphs.
struct TextItem {
  std::string text;
  TextStyle style;
  glm::mat4 model{1.0f};
  glm::vec4 colour{1.0f};
  glm::vec2 pivot{0.5f, 0.5f};
  int sortingOrder = 0;
};

// A rectangle for UI images, panels and slider fills. rect is x, y (bottom-left corner),
// width, height, placed by model into view units (identity: rect is in view units, pixels in
// a ScreenPixels pass; a turned widget passes its own frame and matrix).
// A nine-slice keeps border (left, bottom, right, top, in the units of rect) unstretched,
// showing the uvBorder share of the uv rect (same order) there, and stretches the rest; zero
// borders stretch the whole image.
struct RectItem {
  glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};
  TextureId texture;  // invalid: plain colour
  glm::vec4 colour{1.0f};
  glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
  int sortingOrder = 0;
  glm::mat4 model{1.0f};
  glm::vec4 border{0.0f};
  glm::vec4 uvBorder{0.0f};
};

using BlendedItem = std::variant<SpriteItem, LineItem, TextItem, RectItem>;

// The flat, bright look: one directional light plus ambient, in world space.
struct Lighting {
  glm::vec3 direction{0.35f, -0.8f, 0.5f};  // the way the light travels
  glm::vec3 colour{0.55f, 0.55f, 0.55f};
  glm::vec3 ambient{0.6f, 0.6f, 0.6f};
};

// What one View draws. Meshes go first with depth writes; then the blended items by
// ascending sortingOrder, keeping the caller's order among equal orders, depth-tested against
// the meshes but not writing depth.
struct DrawList {
  std::vector<MeshItem> meshes;
  std::vector<BlendedItem> blended;
  Lighting lighting;

  void Clear() {
    meshes.clear();
    blended.clear();
  }
};

}  // namespace lancers::render_backend
