#include "platform/render_backend/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/render_backend/Utf8.h"

namespace lancers::render_backend {
namespace {

constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 1024;
constexpr size_t kLayoutCacheLimit = 1024;

// The coverage grown by `radius` pixels all round, in an image larger by the radius on every
// side, antialiased at its rim. Each texel takes its exact distance to the nearest inked one
// from the nearest inked texel of each row within reach, so nothing divides and only the
// band around the ink is searched.
ImageData Grow(const ImageData& image, int radius) {
  const int w = image.width + 2 * radius, h = image.height + 2 * radius;
  const int reach = radius + 1, far = reach + 1;
  // Per row, how far along it the nearest inked texel is (capped at `far`).
  std::vector<int> along(size_t(w) * size_t(h), far);
  for (int y = 0; y < image.height; ++y) {
    int* row = &along[size_t(y + radius) * size_t(w)];
    for (int x = 0; x < image.width; ++x)
      if (image.At(x, y)[3] >= 128) row[x + radius] = 0;
    for (int x = 1; x < w; ++x) row[x] = std::min(row[x], row[x - 1] + 1);
    for (int x = w - 2; x >= 0; --x) row[x] = std::min(row[x], row[x + 1] + 1);
  }
  ImageData out(w, h);
  const uint8_t* rgb = image.pixels.data();
  const int inside = radius * radius, outside = reach * reach;
  std::vector<int> best(static_cast<size_t>(w));
  for (int y = 0; y < h; ++y) {
    std::fill(best.begin(), best.end(), outside);
    for (int dy = -reach; dy <= reach; ++dy) {
      const int yy = y + dy;
      if (yy < 0 || yy >= h) continue;
      const int* row = &along[size_t(yy) * size_t(w)];
      for (int x = 0; x < w; ++x)
        best[size_t(x)] = std::min(best[size_t(x)], row[x] * row[x] + dy * dy);
    }
    for (int x = 0; x < w; ++x) {
      uint8_t* p = out.At(x, y);
      p[0] = rgb[0];
      p[1] = rgb[1];
      p[2] = rgb[2];
      // A seed's own edge is half a texel from its centre.
      const int d2 = best[size_t(x)];
      uint8_t alpha = 0;
      if (d2 <= inside)
        alpha = 255;
      else if (d2 < outside)
        alpha = uint8_t(std::lround((float(reach) - std::sqrt(float(d2))) * 255.0f));
      const int ix = x - radius, iy = y - radius;
      if (ix >= 0 && iy >= 0 && ix < image.width && iy < image.height)
        alpha = std::max(alpha, image.At(ix, iy)[3]);
      p[3] = alpha;
    }
  }
  return out;
}

// Characters between which a line may break without a space: CJK scripts are written
// without spaces between words.
bool BreaksAnywhere(char32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
         (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
         (cp >= 0x20000 && cp <= 0x2FFFF);
}

// 0x3000, the ideographic space, also lies in the BreaksAnywhere ranges, so SplitUnits has to test
// for spaces first.
bool IsSpace(char32_t cp) {
  return cp == U' ' || cp == 0x3000;
}

std::string EncodeRange(const std::vector<char32_t>& text, size_t begin, size_t end) {
  std::string out;
  for (size_t i = begin; i < end; ++i) AppendUtf8(out, text[i]);
  return out;
}

// A piece of a paragraph that stays on one line: a word (or one CJK character) and the
// spaces after it, which vanish when the line breaks there.
struct BreakUnit {
  // Indices into the paragraph: the content is [begin, contentEnd) and the spaces after it are
  // [contentEnd, end).
  size_t begin;
  size_t contentEnd;
  size_t end;
};

// Units cover the text without gaps, each beginning where the last one ended. "ab  cd" gives
// {0,2,4} and {4,6,6}; " ab" gives {0,1,1} for the indentation and then {1,3,3}.
std::vector<BreakUnit> SplitUnits(const std::vector<char32_t>& text) {
  std::vector<BreakUnit> units;
  size_t i = 0;
  while (i < text.size()) {
    const size_t begin = i;
    if (IsSpace(text[i])) {
      // Spaces that open a paragraph are kept as indentation.
      while (i < text.size() && IsSpace(text[i])) ++i;
    } else if (BreaksAnywhere(text[i])) {
      ++i;
    } else {
      while (i < text.size() && !IsSpace(text[i]) && !BreaksAnywhere(text[i])) ++i;
    }
    const size_t contentEnd = i;
    while (i < text.size() && IsSpace(text[i])) ++i;
    units.push_back({begin, contentEnd, i});
  }
  return units;
}

}  // namespace

struct TextRasterizer::Impl {
  // Set once TTF_Init has succeeded, so that the destructor calls TTF_Quit only to match it.
  bool ttfStarted = false;
  bool ready = false;
  bool haveBoldFile = false;
  FontPaths paths;
  // Opened once at a fixed size to answer which face has a glyph; glyph coverage does not
  // depend on the size.
  TTF_Font* primaryProbe = nullptr;
  TTF_Font* fallbackProbe = nullptr;
  std::map<std::tuple<int, bool, int>, TTF_Font*> fonts;  // (face, bold, size)
  std::unordered_map<char32_t, FontFace> faceOf;
  std::map<std::string, TextLayout> layouts;

  // Fonts have to be closed before TTF_Quit shuts the library down.
  ~Impl() {
    for (auto& entry : fonts) TTF_CloseFont(entry.second);
    if (primaryProbe != nullptr) TTF_CloseFont(primaryProbe);
    if (fallbackProbe != nullptr) TTF_CloseFont(fallbackProbe);
    if (ttfStarted) TTF_Quit();
  }

  // Opens a face on first use at a size and keeps it until Impl is destroyed, so callers must not
  // close it. A failed open returns null and is not stored, so the next call tries again.
  TTF_Font* Font(FontFace face, bool bold, int size) {
    const auto key = std::make_tuple(int(face), bold, size);
    auto found = fonts.find(key);
    if (found != fonts.end()) return found->second;
    TTF_Font* font = nullptr;
    if (face == FontFace::Primary) {
      font = TTF_OpenFont((bold && haveBoldFile ? paths.bold : paths.regular).c_str(), size);
      // Without a bold file, SDL_ttf emboldens the regular face instead.
      if (font != nullptr && bold && !haveBoldFile) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    } else {
      font = TTF_OpenFont(paths.fallback.c_str(), size);
      if (font != nullptr && bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    if (font != nullptr) fonts[key] = font;
    return font;
  }

  // Needs both probes open, which Init ensures before it sets ready. The answer is remembered for
  // each code point.
  FontFace FaceFor(char32_t cp) {
    auto found = faceOf.find(cp);
    if (found != faceOf.end()) return found->second;
    FontFace face = FontFace::Primary;
    // Code points neither face has stay on the primary face, which draws its missing-glyph box.
    if (TTF_GlyphIsProvided32(primaryProbe, cp) == 0 &&
        TTF_GlyphIsProvided32(fallbackProbe, cp) != 0) {
      face = FontFace::Fallback;
    }
    faceOf[cp] = face;
    return face;
  }

  // Width of text[begin, end) in pixels, measured run by run in the face each glyph needs.
  // Returns -1 when a font cannot be opened at this size.
  int Measure(const std::vector<char32_t>& text, size_t begin, size_t end, const TextStyle& style,
              std::vector<TextRun>* runs) {
    int x = 0;
    size_t i = begin;
    while (i < end) {
      const FontFace face = FaceFor(text[i]);
      size_t j = i + 1;
      while (j < end && FaceFor(text[j]) == face) ++j;
      TTF_Font* font = Font(face, style.bold, style.pixelSize);
      if (font == nullptr) return -1;
      const std::string utf8 = EncodeRange(text, i, j);
      int w = 0, h = 0;
      // A run that cannot be measured counts as zero wide, and layout goes on.
      if (TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) w = 0;
      // x is the sum of the widths before this run: runs 30 and 20 wide start at 0 and 30.
      if (runs != nullptr) runs->push_back({utf8, face, x, w});
      x += w;
      i = j;
    }
    return x;
  }

  // Breaks greedily: a unit joins the open line while the line, measured from its beginning, still
  // fits. With maxWidth 100 and words ending at 40, 90 and 130 pixels, the first two share a line
  // and the third opens the next.
  void LayOutParagraph(const std::vector<char32_t>& text, const TextStyle& style, TextLayout& out) {
    if (text.empty()) {
      // An empty paragraph still adds a line, so a blank line takes up height.
      out.lines.push_back({});
      return;
    }
    const std::vector<BreakUnit> units = SplitUnits(text);
    const bool wraps = style.maxWidth > 0;
    size_t lineBegin = 0;
    size_t lineContentEnd = 0;
    bool lineOpen = false;

    auto emit = [&](size_t begin, size_t contentEnd) {
      TextLine line;
      line.utf8 = EncodeRange(text, begin, contentEnd);
      line.width = std::max(0, Measure(text, begin, contentEnd, style, &line.runs));
      out.lines.push_back(std::move(line));
    };
    auto width = [&](size_t begin, size_t end) {
      return Measure(text, begin, end, style, nullptr);
    };

    // Starts a new line with unit; a word wider than the whole line is cut between characters.
    auto open = [&](const BreakUnit& unit) {
      size_t start = unit.begin;
      if (wraps && width(unit.begin, unit.contentEnd) > style.maxWidth) {
        // k starts one past the first character, so each piece holds at least one character even
        // if that alone exceeds maxWidth.
        for (size_t k = unit.begin + 1; k < unit.contentEnd; ++k) {
          if (width(start, k + 1) > style.maxWidth) {
            emit(start, k);
            start = k;
          }
        }
      }
      // The last piece of a cut word stays open, so the units after it can share its line.
      lineBegin = start;
      lineContentEnd = unit.contentEnd;
      lineOpen = true;
    };

    for (const BreakUnit& unit : units) {
      if (!lineOpen) {
        open(unit);
      } else if (wraps && width(lineBegin, unit.contentEnd) > style.maxWidth) {
        // The spaces between lineContentEnd and unit.begin end up in neither line.
        emit(lineBegin, lineContentEnd);
        open(unit);
      } else {
        lineContentEnd = unit.contentEnd;
      }
    }
    // The text is not empty here, so there was at least one unit and a line is still pending.
    emit(lineBegin, lineContentEnd);
  }
};

// Impl exists from the start, so IsReady and Layout can be called before Init.
TextRasterizer::TextRasterizer() : impl(std::make_unique<Impl>()) {}

// Defined where Impl is complete, which unique_ptr needs in order to delete it.
TextRasterizer::~TextRasterizer() = default;

std::string TextRasterizer::Init(const FontPaths& paths) {
  // A repeated Init starts afresh: the old fonts go, and so do the face choices and layouts
  // measured with them.
  impl = std::make_unique<Impl>();
  if (TTF_Init() != 0) return std::string("the font library could not start: ") + TTF_GetError();
  impl->ttfStarted = true;
  impl->paths = paths;
  impl->primaryProbe = TTF_OpenFont(paths.regular.c_str(), 16);
  if (impl->primaryProbe == nullptr) {
    return "cannot open font '" + paths.regular + "': " + TTF_GetError();
  }
  impl->fallbackProbe = TTF_OpenFont(paths.fallback.c_str(), 16);
  if (impl->fallbackProbe == nullptr) {
    return "cannot open font '" + paths.fallback + "': " + TTF_GetError();
  }
  if (!paths.bold.empty()) {
    TTF_Font* bold = TTF_OpenFont(paths.bold.c_str(), 16);
    // A bold file that does not open is no error; Font falls back to styling the regular face.
    impl->haveBoldFile = bold != nullptr;
    if (bold != nullptr) TTF_CloseFont(bold);
  }
  // Set last, so a failed Init leaves the object not ready while Impl still releases whatever was
  // opened.
  impl->ready = true;
  return "";
}

bool TextRasterizer::IsReady() const {
  return impl->ready;
}

TextLayout TextRasterizer::Layout(std::string_view utf8, const TextStyle& style) {
  TextLayout out;
  out.style = style;
  if (!impl->ready) {
    out.error = "text cannot be laid out: the fonts are not loaded";
    return out;
  }
  if (style.pixelSize < kMinPixelSize || style.pixelSize > kMaxPixelSize) {
    out.error = "text pixel size must be between " + std::to_string(kMinPixelSize) + " and " +
                std::to_string(kMaxPixelSize) + ", got " + std::to_string(style.pixelSize);
    return out;
  }
  const std::string key = CacheKey(utf8, style);
  auto cached = impl->layouts.find(key);
  if (cached != impl->layouts.end()) return cached->second;

  // Both faces are opened even for pure Latin text, because the line metrics below need both;
  // Measure then finds them in the cache.
  TTF_Font* primary = impl->Font(FontFace::Primary, style.bold, style.pixelSize);
  TTF_Font* fallback = impl->Font(FontFace::Fallback, style.bold, style.pixelSize);
  if (primary == nullptr || fallback == nullptr) {
    out.error = "text fonts cannot be opened at size " + std::to_string(style.pixelSize) + ": " +
                TTF_GetError();
    return out;
  }
  // One line height for every line, whichever faces it uses, so labels keep their size
  // when their text changes script.
  out.lineHeight = std::max(TTF_FontLineSkip(primary), TTF_FontLineSkip(fallback));
  // The baseline suits the taller face: with ascents 30 and 35 it lies 35 below the line's top.
  out.ascent = std::max(TTF_FontAscent(primary), TTF_FontAscent(fallback));

  std::vector<char32_t> paragraph;
  bool any = false;
  auto flush = [&] {
    impl->LayOutParagraph(paragraph, style, out);
    paragraph.clear();
  };
  for (char32_t cp : DecodeUtf8(utf8)) {
    any = true;
    if (cp == U'\n') {
      flush();
    } else if (cp == U'\t') {
      // A tab becomes one space. Other control characters are dropped, so "\r\n" breaks just like
      // "\n".
      paragraph.push_back(U' ');
    } else if (cp >= 0x20 && cp != 0x7F) {
      paragraph.push_back(cp);
    }
  }
  // Text after the last newline is a paragraph too, so "a\n" gives two lines, while an empty
  // string gives none and a box of zero size.
  if (any) flush();

  for (const TextLine& line : out.lines) out.width = std::max(out.width, line.width);
  for (TextLine& line : out.lines) {
    // The box is as wide as its widest line, not maxWidth. A 60 pixel line in a 100 pixel box
    // starts at 20 when centred and at 40 when right-aligned.
    if (style.alignment == TextAlignment::Center) line.x = (out.width - line.width) / 2;
    if (style.alignment == TextAlignment::Right) line.x = out.width - line.width;
  }
  out.height = int(out.lines.size()) * out.lineHeight;

  // The cache is emptied as a whole when full, which bounds its size without tracking use. Callers
  // hold copies, so their layouts survive this.
  if (impl->layouts.size() >= kLayoutCacheLimit) impl->layouts.clear();
  impl->layouts[key] = out;
  return out;
}

std::string TextRasterizer::CacheKey(std::string_view utf8, const TextStyle& style) {
  std::string key = std::to_string(style.pixelSize) + ',' + (style.bold ? 'b' : 'r') + ',' +
                    std::to_string(style.maxWidth) + ',' + std::to_string(int(style.alignment)) +
                    ',' + std::to_string(style.outline) + '|';
  key.append(utf8);
  return key;
}

ImageData TextRasterizer::Rasterize(const TextLayout& layout, glm::vec4 colour) {
  if (!impl->ready || !layout.Ok() || layout.width <= 0 || layout.height <= 0) return {};
  ImageData image(layout.width, layout.height);
  const glm::vec4 c = glm::clamp(colour, glm::vec4(0.0f), glm::vec4(1.0f));
  const uint8_t r = uint8_t(std::lround(c.x * 255.0f));
  const uint8_t g = uint8_t(std::lround(c.y * 255.0f));
  const uint8_t b = uint8_t(std::lround(c.z * 255.0f));
  for (size_t i = 0; i < image.pixels.size(); i += 4) {
    image.pixels[i] = r;
    image.pixels[i + 1] = g;
    image.pixels[i + 2] = b;
  }
  const SDL_Color white{255, 255, 255, 255};
  for (size_t li = 0; li < layout.lines.size(); ++li) {
    const TextLine& line = layout.lines[li];
    const int lineTop = int(li) * layout.lineHeight;
    for (const TextRun& run : line.runs) {
      TTF_Font* font = impl->Font(run.face, layout.style.bold, layout.style.pixelSize);
      if (font == nullptr || run.utf8.empty()) continue;
      SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, run.utf8.c_str(), white);
      if (rendered == nullptr) continue;
      SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(rendered);
      if (rgba == nullptr) continue;
      // Faces differ in ascent; aligning each run's own ascent to the line's baseline keeps
      // mixed-script text on one baseline.
      const int top = lineTop + layout.ascent - TTF_FontAscent(font);
      const int left = line.x + run.x;
      for (int y = 0; y < rgba->h; ++y) {
        const int dy = top + y;
        if (dy < 0 || dy >= image.height) continue;
        const auto* src = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
          const int dx = left + x;
          if (dx < 0 || dx >= image.width) continue;
          uint8_t& alpha = image.At(dx, dy)[3];
          alpha = std::max(alpha, src[size_t(x) * 4 + 3]);
        }
      }
      SDL_FreeSurface(rgba);
    }
  }
  if (layout.style.outline > 0)
    image = Grow(image, std::min(layout.style.outline, kMaxTextOutline));
  if (c.w < 1.0f) {
    for (size_t i = 3; i < image.pixels.size(); i += 4) {
      image.pixels[i] = uint8_t(std::lround(float(image.pixels[i]) * c.w));
    }
  }
  return image;
}

}  // namespace lancers::render_backend
