/*
 * Checks text layout and rasterization against real font files by measuring widths, line breaks
 * and the alpha of the resulting pixels. The fixture opens one rasterizer per test, and most tests
 * pass a string through Lay and then inspect the layout or hand it to Rasterize. Expected sizes
 * are ranges or comparisons between two measurements, so they tolerate small differences in glyph
 * shape. Init has to succeed before Layout or Rasterize gives a usable result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render_backend/TextRasterizer.h"

namespace lancers::render_backend {
namespace {

// The rasterizer needs only the font files, no window: everything here runs headless.
class GfxTextLayout : public testing::Test {
 protected:
  // Init reports failure as a non-empty message. A fatal assertion here makes gtest skip the test
  // body, so no test runs on an unopened rasterizer.
  void SetUp() override { ASSERT_EQ(text.Init(), ""); }

  // A maxWidth of 0 means no wrapping. The check on Ok is non-fatal because gtest's ASSERT macros
  // need a function returning void, so after an error the caller still receives the failed layout.
  TextLayout Lay(const std::string& s, int size, int maxWidth = 0,
                 TextAlignment alignment = TextAlignment::Left) {
    TextStyle style;
    style.pixelSize = size;
    style.maxWidth = maxWidth;
    style.alignment = alignment;
    TextLayout layout = text.Layout(s, style);
    EXPECT_TRUE(layout.Ok()) << layout.error;
    return layout;
  }

  int WidthOf(const std::string& s, int size) { return Lay(s, size).width; }

  // Counts texels more than half opaque in the half-open box from (x0, y0) up to but excluding
  // (x1, y1). There is no clipping, so callers must keep the box inside the image.
  static int CountCovered(const ImageData& image, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) count += image.At(x, y)[3] > 128 ? 1 : 0;
    }
    return count;
  }

  TextRasterizer text;
};

TEST_F(GfxTextLayout, CjkTextUsesTheFallbackFaceAndHasWidth) {
  const TextLayout layout = Lay("金币不足", 32);
  ASSERT_EQ(layout.lines.size(), 1u);
  ASSERT_EQ(layout.lines[0].runs.size(), 1u);
  EXPECT_EQ(layout.lines[0].runs[0].face, FontFace::Fallback);
  // Four ideographs, each close to one em wide.
  EXPECT_GT(layout.width, 4 * 32 * 3 / 4);
  // Integer arithmetic from left to right gives bounds of 96 and 160 around the nominal 4 * 32 =
  // 128.
  EXPECT_LT(layout.width, 4 * 32 * 5 / 4);
  EXPECT_GE(layout.height, 32);

  const TextLayout mixed = Lay("Coins 金币", 32);
  ASSERT_EQ(mixed.lines[0].runs.size(), 2u);
  EXPECT_EQ(mixed.lines[0].runs[0].utf8, "Coins ");
  EXPECT_EQ(mixed.lines[0].runs[0].face, FontFace::Primary);
  EXPECT_EQ(mixed.lines[0].runs[1].utf8, "金币");
  EXPECT_EQ(mixed.lines[0].runs[1].face, FontFace::Fallback);
  // Runs of different faces abut: the second starts exactly where the first ends, and the trailing
  // space belongs to the Latin run.
  EXPECT_EQ(mixed.lines[0].runs[1].x, mixed.lines[0].runs[0].width);
  EXPECT_EQ(mixed.width, mixed.lines[0].runs[0].width + mixed.lines[0].runs[1].width);
}

TEST_F(GfxTextLayout, WrapsGreedilyAtSpaces) {
  const std::string sentence = "the quick brown fox jumps over the lazy dog again and again";
  const int maxWidth = 130;
  const TextLayout layout = Lay(sentence, 20, maxWidth);
  ASSERT_GT(layout.lines.size(), 2u);
  EXPECT_EQ(layout.height, int(layout.lines.size()) * layout.lineHeight);

  std::string joined;
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    const TextLine& line = layout.lines[i];
    EXPECT_LE(line.width, maxWidth) << line.utf8;
    // Measuring the line again on its own must give the same width, which shows that the space
    // dropped at the break is not counted.
    EXPECT_EQ(line.width, WidthOf(line.utf8, 20)) << line.utf8;
    EXPECT_NE(line.utf8.front(), ' ');
    EXPECT_NE(line.utf8.back(), ' ');
    if (i + 1 < layout.lines.size()) {
      // Greedy: the next word would not have fitted.
      const std::string& next = layout.lines[i + 1].utf8;
      const std::string firstWord = next.substr(0, next.find(' '));
      EXPECT_GT(WidthOf(line.utf8 + " " + firstWord, 20), maxWidth) << line.utf8;
    }
    // Putting one space back at each break must rebuild the sentence, so no word is lost, repeated
    // or reordered.
    joined += (i == 0 ? "" : " ") + line.utf8;
  }
  EXPECT_EQ(joined, sentence);
  EXPECT_EQ(Lay(sentence, 20).lines.size(), 1u);
}

// These texts offer few or no spaces to break at, yet every line must still fit. In the first case
// 65 pixels hold three ideographs of about 20 each but not a fourth, so twelve need about four
// lines.
TEST_F(GfxTextLayout, CjkWrapsBetweenCharactersAndLongWordsAreCut) {
  struct Case {
    std::string text;
    int maxWidth;
  };
  const Case cases[] = {
      {"金币不足金币不足金币不足", 3 * 20 + 5},
      {"Supercalifragilisticexpialidocious", 60},
      {"ok 金币不足金币不足 fine", 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TextLayout layout = Lay(c.text, 20, c.maxWidth);
    EXPECT_GT(layout.lines.size(), 2u);
    std::string joined;
    for (const TextLine& line : layout.lines) {
      EXPECT_LE(line.width, c.maxWidth) << line.utf8;
      EXPECT_FALSE(line.utf8.empty());
      joined += line.utf8;
    }
    std::string withoutSpaces = c.text;
    // A break may swallow a space, so spaces are removed from both sides before comparing. The
    // remaining bytes must match in order, which also catches a cut inside a multi-byte character
    // that loses bytes.
    std::erase(withoutSpaces, ' ');
    std::erase(joined, ' ');
    EXPECT_EQ(joined, withoutSpaces);
  }
}

TEST_F(GfxTextLayout, NewlinesAlignmentAndOddInput) {
  const TextLayout lines = Lay("wide line here\nb\n\nc", 24, 0, TextAlignment::Center);
  ASSERT_EQ(lines.lines.size(), 4u);
  // An empty line between two newlines keeps its place and its full line height, so the total
  // height below counts four lines.
  EXPECT_EQ(lines.lines[2].utf8, "");
  EXPECT_EQ(lines.height, 4 * lines.lineHeight);
  EXPECT_EQ(lines.width, lines.lines[0].width);
  EXPECT_EQ(lines.lines[0].x, 0);
  // Centring is relative to the widest line, as no maxWidth is set, and the half is an integer
  // division that drops an odd pixel.
  EXPECT_EQ(lines.lines[1].x, (lines.width - lines.lines[1].width) / 2);

  const TextLayout right = Lay("wide line here\nb", 24, 0, TextAlignment::Right);
  EXPECT_EQ(right.lines[1].x + right.lines[1].width, right.width);
  EXPECT_EQ(Lay("wide line here\nb", 24).lines[1].x, 0);

  EXPECT_EQ(Lay("", 24).lines.size(), 0u);
  // Malformed UTF-8 and control bytes must lay out, not crash or vanish.
  const TextLayout broken = Lay("ok \xff\xfe\xc3 end\t\x01", 24);
  ASSERT_EQ(broken.lines.size(), 1u);
  // The comparison string is the same text without the odd bytes, so a strictly greater width
  // shows that they take up room.
  EXPECT_GT(broken.width, WidthOf("ok  end", 24));
}

TEST_F(GfxTextLayout, BadRequestsGiveErrors) {
  TextStyle style;
  style.pixelSize = 0;
  const TextLayout tiny = text.Layout("x", style);
  EXPECT_FALSE(tiny.Ok());
  EXPECT_NE(tiny.error.find("pixel size"), std::string::npos) << tiny.error;

  TextRasterizer unopened;
  EXPECT_FALSE(unopened.Layout("x", TextStyle{}).Ok());
  // The layout comes from the fixture's working rasterizer, so the refusal here must stem from the
  // unopened one's own state.
  EXPECT_FALSE(unopened.Rasterize(Lay("x", 20)).IsValid());

  TextRasterizer missing;
  FontPaths paths;
  // The other paths keep their defaults, and the error has to name the file that could not be
  // opened.
  paths.fallback = "/nonexistent/fallback-font.ttc";
  const std::string error = missing.Init(paths);
  EXPECT_NE(error.find("/nonexistent/fallback-font.ttc"), std::string::npos) << error;
  EXPECT_FALSE(missing.IsReady());
}

TEST_F(GfxTextLayout, RasterizedCjkHasInkInsideItsBox) {
  const TextLayout layout = Lay("金币不足", 32);
  const glm::vec4 colour(1.0f, 0.5f, 0.0f, 0.5f);
  const ImageData image = text.Rasterize(layout, colour);
  ASSERT_TRUE(image.IsValid());
  EXPECT_EQ(image.width, layout.width);
  EXPECT_EQ(image.height, layout.height);
  int inked = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = image.At(x, y);
      // Texels without ink are skipped, so their colour is left unspecified. Inked ones carry the
      // full colour whatever their coverage: 0.5 * 255 = 127.5 rounds to 128, and red stays 255
      // rather than being multiplied by alpha.
      if (p[3] == 0) continue;
      ++inked;
      EXPECT_EQ(p[0], 255);
      EXPECT_EQ(p[1], 128);
      EXPECT_EQ(p[2], 0);
      EXPECT_LE(p[3], 128);  // coverage scaled by the colour's alpha
    }
  }
  EXPECT_GT(inked, 200);
  // Each of the four characters leaves ink in its quarter of the box.
  for (int q = 0; q < 4; ++q) {
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
      // Multiplying before dividing makes the four bands tile the whole width. A width of 130
      // gives edges at 0, 32, 65, 97 and 130.
      for (int x = q * image.width / 4; x < (q + 1) * image.width / 4; ++x) {
        count += image.At(x, y)[3] > 32 ? 1 : 0;
      }
    }
    EXPECT_GT(count, 20) << "character " << q;
  }
}

TEST_F(GfxTextLayout, RasterizedTextIsUpright) {
  // An L: the stem is at the left and the foot at the bottom of the box (rows top-down).
  const ImageData l = text.Rasterize(Lay("L", 64));
  ASSERT_TRUE(l.IsValid());
  const int w = l.width, h = l.height;
  EXPECT_GT(CountCovered(l, 0, 0, w / 2, h), 2 * CountCovered(l, w / 2, 0, w, h));
  const TextLayout layout = Lay("L", 64);
  const int baseline = layout.ascent;
  // Rows count downwards and ascent is the baseline's row, so this row lies just above the
  // baseline, within the foot. A row a third of the way down crosses the stem alone and must have
  // less ink.
  const int footRow = baseline - 3;
  EXPECT_GT(CountCovered(l, 0, footRow, w, footRow + 1), CountCovered(l, 0, h / 3, w, h / 3 + 1));

  // Two lines: ink in the top line's band and the bottom line's band.
  const TextLayout two = Lay("Hi\nHo", 40);
  const ImageData image = text.Rasterize(two);
  EXPECT_GT(CountCovered(image, 0, 0, image.width, two.lineHeight), 50);
  EXPECT_GT(CountCovered(image, 0, two.lineHeight, image.width, image.height), 50);
}

TEST_F(GfxTextLayout, OutlinesGrowTheInkByTheirWidthAllRound) {
  const TextLayout plain = Lay("Io", 48);
  TextStyle style = plain.style;
  style.outline = 3;
  const TextLayout outlined = text.Layout("Io", style);
  EXPECT_EQ(outlined.width, plain.width);  // the layout itself does not change
  // The outline has to be part of the key, because the two styles share a layout width but produce
  // different images.
  EXPECT_NE(TextRasterizer::CacheKey("Io", style), TextRasterizer::CacheKey("Io", plain.style));
  const ImageData base = text.Rasterize(plain);
  const ImageData grown = text.Rasterize(outlined);
  // Three pixels are added on each side, hence 6 in both directions, and base texel (x, y) lands
  // at (x + 3, y + 3).
  ASSERT_EQ(grown.width, base.width + 6);
  ASSERT_EQ(grown.height, base.height + 6);
  // Every inked texel stays inked where it was, and the ink spreads.
  bool covers = true;
  for (int y = 0; y < base.height; ++y)
    for (int x = 0; x < base.width; ++x) covers &= grown.At(x + 3, y + 3)[3] >= base.At(x, y)[3];
  EXPECT_TRUE(covers);
  const int before = CountCovered(base, 0, 0, base.width, base.height);
  EXPECT_GT(CountCovered(grown, 0, 0, grown.width, grown.height), before + before / 3);
  // Three pixels out, no further: the rows just above the grown ink of the I are clear.
  int firstInkedRow = -1;
  for (int y = 0; y < base.height && firstInkedRow < 0; ++y)
    if (CountCovered(base, 0, y, base.width, y + 1) > 0) firstInkedRow = y;
  ASSERT_GE(firstInkedRow, 0);
  // With the first inked row at 10, that ink sits at row 13 of the grown image and the outline
  // reaches up to row 10. Row 11 must then have ink and rows 0 to 8 none; row 9 is left unchecked
  // as slack for soft edges.
  EXPECT_GT(CountCovered(grown, 0, firstInkedRow + 1, grown.width, firstInkedRow + 2), 0);
  EXPECT_EQ(CountCovered(grown, 0, 0, grown.width, firstInkedRow - 1), 0);
}

}  // namespace
}  // namespace lancers::render_backend
