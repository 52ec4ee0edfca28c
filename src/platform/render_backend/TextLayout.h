#pragma once

#include <string>
#include <vector>

namespace lancers::render_backend {

enum class TextAlignment { Left, Center, Right };

// The widest outline drawn, in pixels; wider ones draw this wide.
constexpr int kMaxTextOutline = 64;

// Everything besides the string that decides how text looks; part of the text cache key.
struct TextStyle {
  int pixelSize = 32;  // em size in pixels, 1..1024
  bool bold = false;
  int maxWidth = 0;  // lines wrap to stay within this many pixels; 0 wraps only at '\n'
  TextAlignment alignment = TextAlignment::Left;
  // Rasterizes the glyphs grown by this many pixels all round (an outline to draw under
  // them): the image is larger by it on every side, the layout is the same. 0..kMaxTextOutline.
  int outline = 0;

  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// Which font a run of glyphs comes from: the Latin face, or the CJK face for code points the
// Latin face lacks.
enum class FontFace { Primary, Fallback };

struct TextRun {
  std::string utf8;
  FontFace face = FontFace::Primary;
  int x = 0;  // pixels from the start of the line
  int width = 0;
};

struct TextLine {
  std::string utf8;  // the line's text without the spaces it was broken at
  int x = 0;         // left edge inside the layout box, from the alignment
  int width = 0;
  std::vector<TextRun> runs;
};

// Text broken into lines and font runs, measured in pixels. The box is width x height with
// the first line at the top; every line is lineHeight tall with its baseline ascent below
// the line's top.
struct TextLayout {
  std::vector<TextLine> lines;
  int width = 0;
  int height = 0;
  int lineHeight = 0;
  int ascent = 0;
  TextStyle style;
  std::string error;  // empty when the layout is usable

  bool Ok() const { return error.empty(); }
};

}  // namespace lancers::render_backend
