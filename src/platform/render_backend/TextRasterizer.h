#pragma once

#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render_backend/ImageData.h"
#include "platform/render_backend/TextLayout.h"

namespace lancers::render_backend {

struct FontPaths {
  std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";  // optional
  std::string fallback = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
};

// Lays out and rasterizes UTF-8 text with a Latin font and a CJK fallback font. Needs no
// window: layouts (sizes, line breaks) are the same headless and windowed, so UI layout and
// hit testing can rely on them. Use from one thread.
class TextRasterizer {
 public:
  TextRasterizer();
  ~TextRasterizer();
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;

  // Opens the fonts. Returns an error naming the font file that failed, or "" on success.
  // Without a bold file, bold is synthesized from the regular face.
  std::string Init(const FontPaths& paths = {});
  bool IsReady() const;

  // Breaks text into lines at spaces (and between CJK characters, which need no spaces) so
  // that no line is wider than style.maxWidth, unless a single word is wider, which is then
  // split between characters. '\n' always breaks. Results are cached.
  TextLayout Layout(std::string_view utf8, const TextStyle& style);

  // Antialiased text in the layout's box: every pixel has colour's RGB, and alpha is glyph
  // coverage times colour's alpha. White (the default) is what the renderer tints. With
  // style.outline the coverage is grown by that many pixels, in an image larger by it on
  // every side.
  ImageData Rasterize(const TextLayout& layout, glm::vec4 colour = glm::vec4(1.0f));

  // A string that is equal for two (text, style) pairs exactly when they lay out the same.
  static std::string CacheKey(std::string_view utf8, const TextStyle& style);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace lancers::render_backend
