/*
 * Checks how canvas scale, anchors, pivots, transform scale and rotation turn into pixel
 * rectangles measured from the bottom left. The first two tests ask a bare Canvas for its scale;
 * the others load a small JSON scene into an engine with a fixed screen and read a RectTransform
 * with no frame run in between. Layout therefore has to be correct as soon as it is asked for,
 * also after a transform has moved. The expected numbers follow one chain: screen pixels divided
 * by the scale give canvas units, anchors and sizes resolve in those units, and the scale turns
 * the result back into pixels.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/ui/UiTestEngine.h"

namespace lancers::test {
namespace {

void ExpectRect(Vector4 got, Vector4 want, const std::string& what) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1e-3) << what << " component " << i;
}

// At 540x960 both ratios are 0.5, so the match value cannot matter. At 1920x1080 they are 16/9 and
// 9/16: match 0 takes the width ratio alone, match 1 the height ratio alone.
TEST(UiLayout, CanvasScaleBlendsWidthAndHeight) {
  Canvas canvas;  // 1080 x 1920, match 0.5
  EXPECT_FLOAT_EQ(canvas.ScaleFor(1080, 1920), 1.0f);
  EXPECT_FLOAT_EQ(canvas.ScaleFor(540, 960), 0.5f);
  EXPECT_NEAR(canvas.ScaleFor(1920, 1080), 1.0f, 1e-5);  // geometric mean of 16/9 and 9/16
  canvas.matchWidthOrHeight = 0;
  EXPECT_NEAR(canvas.ScaleFor(1920, 1080), 1920.0f / 1080, 1e-5);
  canvas.matchWidthOrHeight = 1;
  EXPECT_NEAR(canvas.ScaleFor(1920, 1080), 1080.0f / 1920, 1e-5);
}

TEST(UiLayout, AnExpandingCanvasKeepsTheWholeReferenceRectOnEveryShapeOfScreen) {
  Canvas canvas;
  canvas.expand = true;
  canvas.matchWidthOrHeight = 1;  // not used
  struct Case {
    int w, h;
    float scale;
  };
  // The smaller ratio wins: 1280x720 gives min(1.185, 0.375) = 0.375. 1080x2340 is the case that
  // shows the match value is ignored, since matching by height would give 2340 / 1920 = 1.219.
  for (Case c : {Case{540, 960, 0.5f}, Case{1080, 2340, 1.0f}, Case{1280, 720, 0.375f},
                 Case{2160, 1920, 1.0f}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_NEAR(canvas.ScaleFor(c.w, c.h), c.scale, 1e-6);
    // The size is in canvas units: 1280x720 at 0.375 is about 3413 x 1920, so the spare room goes
    // to the width.
    const Vector2 size = canvas.RootGeometry(c.w, c.h).size;
    EXPECT_GE(size.x, 1080 - 1e-3);
    EXPECT_GE(size.y, 1920 - 1e-3);
  }
}

TEST(UiLayout, AnchorsPivotSizeAndPositionGiveScreenRects) {
  struct Case {
    const char* name;
    // The size is added to the span between the anchors: stretch with -100 on 1080 x 1920 units
    // leaves 980 x 1820, or 490 x 910 px at scale 0.5. The position offsets the pivot from the
    // anchor: top-right puts it at (1060, 1880) units, (530, 940) px, and the 150 x 50 px box
    // reaches down and left to (380, 890).
    Vector2 anchorMin, anchorMax, pivot, size, position;
    int screenW, screenH;
    Vector4 expect;  // x, y, w, h in pixels
  } cases[] = {
      {"centre",
       {.5f, .5f},
       {.5f, .5f},
       {.5f, .5f},
       {200, 100},
       {0, 0},
       540,
       960,
       {220, 455, 100, 50}},
      {"centre",
       {.5f, .5f},
       {.5f, .5f},
       {.5f, .5f},
       {200, 100},
       {0, 0},
       1080,
       1920,
       {440, 910, 200, 100}},
      {"bottom-left", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {10, 20}, 540, 960, {5, 10, 50, 50}},
      {"bottom-left", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {10, 20}, 1920, 1080, {10, 20, 100, 100}},
      {"stretch", {0, 0}, {1, 1}, {.5f, .5f}, {-100, -100}, {0, 0}, 540, 960, {25, 25, 490, 910}},
      {"stretch",
       {0, 0},
       {1, 1},
       {.5f, .5f},
       {-100, -100},
       {0, 0},
       1920,
       1080,
       {50, 50, 1820, 980}},
      {"top-right", {1, 1}, {1, 1}, {1, 1}, {300, 100}, {-20, -40}, 540, 960, {380, 890, 150, 50}},
      {"top-stretch", {0, 1}, {1, 1}, {.5f, 1}, {0, 200}, {0, 0}, 1080, 1920, {0, 1720, 1080, 200}},
  };
  for (const Case& c : cases) {
    UiTestEngine t(c.screenW, c.screenH);
    // Doubled braces are fmt's escape for literal JSON braces; the single pairs take the arguments
    // in order.
    std::string scene = fmt::format(
        R"({{"objects": [{{"name": "Canvas", "components": [{{"type": "Canvas"}}], "children": [
          {{"name": "W", "position": [{}, {}], "components": [{{"type": "RectTransform",
            "anchorMin": [{}, {}], "anchorMax": [{}, {}], "pivot": [{}, {}], "sizeDelta": [{}, {}]}}]}}]}}]}})",
        c.position.x, c.position.y, c.anchorMin.x, c.anchorMin.y, c.anchorMax.x, c.anchorMax.y,
        c.pivot.x, c.pivot.y, c.size.x, c.size.y);
    ASSERT_EQ(t.LoadJson(scene), "") << c.name;
    auto* rt = t.Find("Canvas/W")->GetComponent<RectTransform>();
    ExpectRect(rt->ScreenRect(), c.expect,
               fmt::format("{} at {}x{}", c.name, c.screenW, c.screenH));
  }
}

TEST(UiLayout, TransformScaleAndNestingApplyAboutThePivot) {
  UiTestEngine t(540, 960);
  ASSERT_EQ(t.LoadJson(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
    "children": [{"name": "Panel", "scale": [2, 2, 1], "position": [100, 0],
      "components": [{"type": "RectTransform", "sizeDelta": [200, 200]}],
      "children": [{"name": "Corner", "components": [{"type": "RectTransform",
        "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [50, 20]}]}]}]}]})"),
            "");
  // Panel: centre (270 + 50, 480), 200 x 200 units scaled 2 at 0.5 px per unit = 200 px.
  ExpectRect(t.Find("Canvas/Panel")->GetComponent<RectTransform>()->ScreenRect(),
             {220, 380, 200, 200}, "panel");
  // Corner: top-right of the panel, 50 x 20 units doubled: 50 x 20 px.
  auto* corner = t.Find("Canvas/Panel/Corner")->GetComponent<RectTransform>();
  // The panel's top-right is (420, 580); taking 50 x 20 px off it gives (370, 560).
  ExpectRect(corner->ScreenRect(), {370, 560, 50, 20}, "corner");
  // The local rect is measured from the pivot and ignores scale, so a pivot of (1, 1) makes both
  // origins negative.
  ExpectRect(corner->rect(), {-50, -20, 50, 20}, "corner in its own frame");
  EXPECT_TRUE(corner->Geometry().Contains({400, 570}));
  EXPECT_FALSE(corner->Geometry().Contains({360, 570}));

  // Moving the transform moves the widget.
  t.Find("Canvas/Panel")->transform().SetLocalPosition({0, 0, 0});
  ExpectRect(t.Find("Canvas/Panel")->GetComponent<RectTransform>()->ScreenRect(),
             {170, 380, 200, 200}, "moved panel");
}

TEST(UiLayout, RotatedRectHitTestsInItsOwnFrame) {
  UiTestEngine t(1080, 1920);
  ASSERT_EQ(t.LoadJson(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
    "children": [{"name": "Bar", "rotation": [0, 0, 90],
      "components": [{"type": "RectTransform", "sizeDelta": [400, 20]}]}]}]})"),
            "");
  RectGeometry g = t.Find("Canvas/Bar")->GetComponent<RectTransform>()->Geometry();
  // 150 px lies within the half-length of 200 but beyond the half-thickness of 10, so an unturned
  // bar would give the opposite answers.
  EXPECT_TRUE(g.Contains({540, 960 + 150}));  // along the turned long side
  EXPECT_FALSE(g.Contains({540 + 150, 960}));
  ExpectRect(g.ScreenRect(), {530, 760, 20, 400}, "bounds");
}

}  // namespace
}  // namespace lancers::test
