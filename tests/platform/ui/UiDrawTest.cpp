/*
 * Loads small scenes from JSON, has DrawScreenUi turn them into a render_backend::DrawList and
 * compares the blended items with pixel positions worked out by hand. Rectangles are x, y, width
 * and height with y growing upwards, and the 1080 x 1920 reference canvas is mostly drawn on a 540
 * x 960 screen, which halves every length. FakeTextures stands in for sprite textures, so these
 * tests need no GPU. The button test also feeds pointer input and runs a frame before each draw.
 * The last test leaves scenes aside and checks the text rasterizer with the installed fonts.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/render/SpriteTextures.h"
#include "platform/render_backend/DrawList.h"
#include "platform/render_backend/TextRasterizer.h"
#include "platform/ui/DrawScreenUi.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/ui/UiTestEngine.h"

namespace lancers::test {
namespace {

// Hands out texture 42 for every sprite and counts the requests.
class FakeTextures : public SpriteTextures {
 public:
  int requests = 0;
  // The sprite is ignored, as the tests only need an id they can recognise and the number of
  // calls.
  render_backend::TextureId TextureFor(const Sprite&) override {
    ++requests;
    return {42};
  }
};

// On a 540 x 960 screen the 1080 x 1920 canvas draws at half scale.
const char* kScene = R"({"objects": [
  {"name": "Main", "components": [{"type": "Canvas", "sortingOrder": 2}], "children": [
    {"name": "Bar", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]},
      {"type": "Image", "sprite": "builtin:Square", "color": [1, 0, 0, 0.5],
       "fillMethod": "Horizontal", "fillAmount": 0.5}]},
    {"name": "Hidden", "active": false, "components": [{"type": "Image"}]},
    {"name": "Caption", "position": [0, 200], "components": [
      {"type": "RectTransform", "sizeDelta": [400, 80]},
      {"type": "Text", "text": "Hi", "fontSize": 40, "alignment": "Center", "bold": true}]}]},
  {"name": "Back", "components": [{"type": "Canvas", "sortingOrder": -1}], "children": [
    {"name": "Panel", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
      "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image"}]}]}]})";

TEST(UiDraw, EmitsItemsAtPixelRectsInDrawOrder) {
  UiTestEngine t(540, 960);
  ASSERT_EQ(t.LoadJson(kScene), "");
  render_backend::DrawList list;
  FakeTextures textures;
  DrawScreenUi(t.engine, list, 540, 960, textures);
  // Three items from four graphics, since the inactive Hidden image must not be drawn. Fatal
  // because the items are read by index below.
  ASSERT_EQ(list.blended.size(), 3u);

  // The back canvas comes first: a plain full-screen rect.
  auto* panel = std::get_if<render_backend::RectItem>(&list.blended[0]);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->rect, glm::vec4(0, 0, 540, 960));
  EXPECT_FALSE(panel->texture.IsValid());
  EXPECT_EQ(panel->sortingOrder, -1);

  // The bar: 100 x 50 px at the centre, half filled from the left.
  auto* bar = std::get_if<render_backend::RectItem>(&list.blended[1]);
  ASSERT_NE(bar, nullptr);
  // 200 x 100 units are 100 x 50 pixels, which about the centre (270, 480) start at (220, 455). A
  // fill of 0.5 cuts the width to 50, and the texture range to 0.5 with it, so the picture is
  // cropped and not squeezed.
  EXPECT_EQ(bar->rect, glm::vec4(220, 455, 50, 50));
  EXPECT_EQ(bar->uvRect, glm::vec4(0, 0, 0.5f, 1));
  EXPECT_EQ(bar->texture.value, 42u);
  EXPECT_EQ(bar->colour, glm::vec4(1, 0, 0, 0.5f));
  EXPECT_EQ(bar->sortingOrder, 2);
  // Only the bar has a sprite. The panel is plain colour and must not ask for a texture.
  EXPECT_EQ(textures.requests, 1);

  // The caption: 20 px text centred on its rect's centre (270, 580), wrapping at 200 px.
  auto* caption = std::get_if<render_backend::TextItem>(&list.blended[2]);
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text, "Hi");
  EXPECT_EQ(caption->style.pixelSize, 20);
  EXPECT_EQ(caption->style.maxWidth, 200);
  EXPECT_TRUE(caption->style.bold);
  EXPECT_EQ(caption->style.alignment, render_backend::TextAlignment::Center);
  EXPECT_EQ(caption->pivot, glm::vec2(0.5f, 0.5f));
  glm::vec4 origin = caption->model * glm::vec4(0, 0, 0, 1);
  EXPECT_NEAR(origin.x, 270, 1e-3);
  EXPECT_NEAR(origin.y, 580, 1e-3);
  // The half scale is already in the pixel size and wrap width, so the matrix may only move the
  // text. If it scaled as well, the text would shrink twice.
  glm::vec4 tenPixels = caption->model * glm::vec4(10, 0, 0, 1);
  EXPECT_NEAR(tenPixels.x - origin.x, 10, 1e-3);  // layout pixels stay screen pixels

  // A larger frame lays out again at its own scale.
  list.Clear();
  DrawScreenUi(t.engine, list, 1080, 1920, textures);
  // At full scale the bar is 200 x 100 about (540, 960), so it starts at (440, 910), and the half
  // fill leaves a width of 100.
  EXPECT_EQ(std::get<render_backend::RectItem>(list.blended[1]).rect,
            glm::vec4(440, 910, 100, 100));
}

// The one image of a 1080 x 1920 canvas drawn on a 540 x 960 screen (half scale).
render_backend::RectItem DrawOneImage(const std::string& image, const std::string& object = "") {
  // Takes pieces of JSON: image goes inside the component list and may hold several components,
  // while object is pasted after the name and so has to start with a comma.
  UiTestEngine t(540, 960);
  std::string scene = R"({"objects": [{"name": "Main", "components": [{"type": "Canvas"}],
    "children": [{"name": "W")" +
                      object + R"(, "components": [)" + image + "]}]}]}";
  EXPECT_EQ(t.LoadJson(scene), "");
  render_backend::DrawList list;
  FakeTextures textures;
  DrawScreenUi(t.engine, list, 540, 960, textures);
  EXPECT_EQ(list.blended.size(), 1u);
  // The check above does not end the function, so an empty item is returned here instead of
  // reading an element that may not exist.
  if (list.blended.size() != 1) return {};
  return std::get<render_backend::RectItem>(list.blended[0]);
}

TEST(UiDraw, SlicedImagesKeepTheirBordersUnstretched) {
  // The 128 px built-in square with 48 px borders at 2 px per unit: 24-unit borders, which
  // are 12 screen pixels at half scale, and 0.375 of the sprite.
  const std::string sliced =
      R"("sprite": "builtin:Square", "imageType": "Sliced", "border": [48, 48, 48, 48],
         "pixelsPerUnit": 2)";
  struct Case {
    glm::vec2 size;
    std::string image;
    // rect and border are in screen pixels, uvBorder and uvRect are fractions of the sprite. In
    // the uneven case 64 sprite pixels at the default of one per unit are 32 on screen and 64 /
    // 128 = 0.5 of the texture. uvBorder stays at 0.375 when the borders shrink, because the same
    // part of the sprite is drawn smaller. With a half fill, sliced images keep the full uvRect,
    // while simple ones are cropped to 0.5.
    glm::vec4 rect, border, uvBorder, uvRect;
  } cases[] = {
      {{200, 100}, sliced, {220, 455, 100, 50}, glm::vec4(12), glm::vec4(0.375f), {0, 0, 1, 1}},
      // Too small for two borders: 20 units tall against 48 shrinks all four to 10 units.
      {{40, 20}, sliced, {260, 475, 20, 10}, glm::vec4(5), glm::vec4(0.375f), {0, 0, 1, 1}},
      // A half fill lays the slices out in the left half.
      {{200, 100},
       sliced + R"(, "fillMethod": "Horizontal", "fillAmount": 0.5)",
       {220, 455, 50, 50},
       glm::vec4(12),
       glm::vec4(0.375f),
       {0, 0, 1, 1}},
      // Uneven borders keep their own sides.
      {{400, 200},
       R"("sprite": "builtin:Square", "imageType": "Sliced", "border": [64, 0, 32, 16])",
       {170, 430, 200, 100},
       {32, 0, 16, 8},
       {0.5f, 0, 0.25f, 0.125f},
       {0, 0, 1, 1}},
      // A simple image ignores its border; a sliced one without a sprite is plain colour.
      {{200, 100},
       R"("sprite": "builtin:Square", "border": [48, 48, 48, 48], "fillMethod": "Horizontal",
          "fillAmount": 0.5)",
       {220, 455, 50, 50},
       glm::vec4(0),
       glm::vec4(0),
       {0, 0, 0.5f, 1}},
      {{200, 100},
       R"("imageType": "Sliced", "border": [48, 48, 48, 48])",
       {220, 455, 100, 50},
       glm::vec4(0),
       glm::vec4(0),
       {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    // Doubled braces are how fmt writes a single one. The field text goes in as an argument, so
    // fmt does not look for placeholders in it.
    render_backend::RectItem item = DrawOneImage(fmt::format(
        R"({{"type": "RectTransform", "sizeDelta": [{}, {}]}}, {{"type": "Image", {}}})", c.size.x,
        c.size.y, c.image));
    EXPECT_EQ(item.rect, c.rect) << c.image;
    EXPECT_EQ(item.border, c.border) << c.image;
    EXPECT_EQ(item.uvBorder, c.uvBorder) << c.image;
    EXPECT_EQ(item.uvRect, c.uvRect) << c.image;
    // An image that is not turned has its rect in screen pixels already, so its matrix has to be
    // the identity.
    EXPECT_EQ(item.model, glm::mat4(1.0f)) << c.image;
  }
}

TEST(UiDraw, TurnedImagesDrawAsTheTurnedRect) {
  render_backend::RectItem item =
      DrawOneImage(R"({"type": "RectTransform", "sizeDelta": [400, 20]}, {"type": "Image",
        "sprite": "builtin:Square", "imageType": "Sliced", "border": [8, 8, 8, 8]})",
                   R"(, "rotation": [0, 0, 30])");
  // The rect stays in its own frame (reference units about the pivot); the matrix turns it.
  EXPECT_EQ(item.rect, glm::vec4(-200, -10, 400, 20));
  // Still 8 reference units and not 4 pixels: for a turned image the half scale sits in the
  // matrix, which applies to the border as it does to the rect.
  EXPECT_EQ(item.border, glm::vec4(8));
  const float c = std::cos(glm::radians(30.0f)), s = std::sin(glm::radians(30.0f));
  // The expected points apply the rotation, then the half scale, then the move to the centre. For
  // (200, 10) at 30 degrees, x is 270 + 0.5 * (173.2 - 5) = 354.1 and y is 480 + 0.5 * (100 +
  // 8.66) = 534.3.
  struct Corner {
    glm::vec2 local, screen;
  } corners[] = {
      {{200, 10}, {270 + 0.5f * (200 * c - 10 * s), 480 + 0.5f * (200 * s + 10 * c)}},
      {{-200, 10}, {270 + 0.5f * (-200 * c - 10 * s), 480 + 0.5f * (-200 * s + 10 * c)}},
  };
  for (const Corner& corner : corners) {
    glm::vec4 p = item.model * glm::vec4(corner.local, 0, 1);
    EXPECT_NEAR(p.x, corner.screen.x, 1e-3) << corner.local.x;
    EXPECT_NEAR(p.y, corner.screen.y, 1e-3) << corner.local.x;
  }
}

TEST(UiDraw, TextOutlinesAndShadowsDrawUnderTheGlyphs) {
  // At half scale a 4-unit outline is 2 pixels and a [6, -10] shadow moves 3 right, 5 down.
  const std::string outline = R"("outlineColor": [0, 0, 0, 1], "outlineWidth": 4)";
  const std::string shadow = R"("shadowColor": [0, 0, 0, 0.5], "shadowOffset": [6, -10])";
  struct Layer {
    glm::vec4 colour;
    int outline;
    glm::vec2 origin;  // screen pixels
  };
  // The text itself is white by default, has no outline and sits at the centre of the screen. It
  // is the last layer in each case, so nothing covers it.
  const Layer glyphs{glm::vec4(1), 0, {270, 480}};
  struct Case {
    std::string fields;
    // The shadow comes first, then the outline, then the glyphs. With both effects on, the shadow
    // has the outline width too, because it is cast by the outlined shape. In the fading case the
    // text's alpha multiplies each layer's own, so the shadow gets 0.5 * 0.5 = 0.25.
    std::vector<Layer> layers;  // in draw order
  } cases[] = {
      {"", {glyphs}},
      {outline, {{{0, 0, 0, 1}, 2, {270, 480}}, glyphs}},
      {shadow, {{{0, 0, 0, 0.5f}, 0, {273, 475}}, glyphs}},
      {outline + ", " + shadow,
       {{{0, 0, 0, 0.5f}, 2, {273, 475}}, {{0, 0, 0, 1}, 2, {270, 480}}, glyphs}},
      // A transparent outline or shadow draws nothing.
      {R"("outlineWidth": 4, "shadowOffset": [6, -10])", {glyphs}},
      // Both fade with the text.
      {outline + ", " + shadow + R"(, "color": [1, 1, 1, 0.5])",
       {{{0, 0, 0, 0.25f}, 2, {273, 475}},
        {{0, 0, 0, 0.5f}, 2, {270, 480}},
        {glm::vec4(1, 1, 1, 0.5f), 0, {270, 480}}}},
  };
  for (const Case& c : cases) {
    UiTestEngine t(540, 960);
    // The comma is added only when there are extra fields, as a trailing one would make the JSON
    // invalid.
    ASSERT_EQ(t.LoadJson(R"({"objects": [{"name": "Main", "components": [{"type": "Canvas"}],
      "children": [{"name": "Caption", "components": [{"type": "RectTransform",
        "sizeDelta": [400, 80]}, {"type": "Text", "text": "Hi", "alignment": "Center")" +
                         (c.fields.empty() ? "" : ", " + c.fields) + "}]}]}]}"),
              "")
        << c.fields;
    render_backend::DrawList list;
    FakeTextures textures;
    DrawScreenUi(t.engine, list, 540, 960, textures);
    // Fatal on a mismatch, because the loop reads one item for each expected layer.
    ASSERT_EQ(list.blended.size(), c.layers.size()) << c.fields;
    for (size_t i = 0; i < c.layers.size(); ++i) {
      const auto& item = std::get<render_backend::TextItem>(list.blended[i]);
      EXPECT_EQ(item.text, "Hi");
      EXPECT_EQ(item.colour, c.layers[i].colour) << c.fields << " #" << i;
      EXPECT_EQ(item.style.outline, c.layers[i].outline) << c.fields << " #" << i;
      glm::vec4 origin = item.model * glm::vec4(0, 0, 0, 1);
      EXPECT_NEAR(origin.x, c.layers[i].origin.x, 1e-3) << c.fields << " #" << i;
      EXPECT_NEAR(origin.y, c.layers[i].origin.y, 1e-3) << c.fields << " #" << i;
    }
  }
}

TEST(UiDraw, ButtonsDrawPressedWhileHeldOverAndDimmedWhenLocked) {
  // Scale 1: Go spans 440..640 x 910..1010 about its centre; Locked sits 300 above.
  UiTestEngine t(1080, 1920);
  ASSERT_EQ(t.LoadJson(R"({"objects": [
    {"name": "Events", "components": [{"type": "EventSystem"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Go", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]},
        {"type": "Image", "color": [1, 0.5, 1, 1]},
        {"type": "Button", "pressedColor": [0.5, 0.5, 0.5, 1], "pressedScale": 0.9}],
       "children": [{"name": "Label", "components": [{"type": "RectTransform",
         "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         {"type": "Text", "text": "Go", "raycastTarget": false}]}]},
      {"name": "Locked", "position": [0, 300], "components": [
        {"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image"},
        {"type": "Button", "interactable": false}]}]}]})"),
            "");
  // At a pressed scale of 0.9 the button is 180 x 90 about the same centre (540, 960), hence (450,
  // 915). The hit rect has to stay at full size: with the pointer at x = 445, a hit rect that
  // shrank too would lose the pointer, grow back and catch it again.
  const glm::vec4 plain(440, 910, 200, 100), squeezed(450, 915, 180, 90);
  // The pressed colour multiplies the image's own: green is 0.5 * 0.5 = 0.25, while red and blue
  // are 1 * 0.5.
  const glm::vec4 goColour(1, 0.5f, 1, 1), pressedColour(0.5f, 0.25f, 0.5f, 1);
  struct Step {
    const char* what;
    // The steps share one engine and build on each other. The pointer that goes down in "pressed"
    // stays down until "released", so they cannot be reordered or run alone.
    void (*act)(UiTestEngine&);
    glm::vec4 rect, colour;
    float labelScale;
  } steps[] = {
      {"idle", [](UiTestEngine&) {}, plain, goColour, 1},
      {"pressed",
       [](UiTestEngine& e) {
         e.engine.input().PointerDown({540, 960});
       },
       squeezed, pressedColour, 0.9f},
      {"held off it",
       [](UiTestEngine& e) {
         // This point lies outside the button's rect, so the button looks idle although the
         // pointer is still down.
         e.engine.input().PointerMove({900, 100});
       },
       plain, goColour, 1},
      {"back over it",
       [](UiTestEngine& e) {
         // Another point inside 440..640 x 910..1010. The press began on this button, so coming
         // back shows it pressed again without a new PointerDown.
         e.engine.input().PointerMove({600, 1000});
       },
       squeezed, pressedColour, 0.9f},
      {"released", [](UiTestEngine& e) { e.engine.input().PointerUp(); }, plain, goColour, 1},
      {"clicked within a frame",
       [](UiTestEngine& e) {
         // Down and up both arrive before the next frame, so by the time of drawing nothing is
         // held and the button must not be left looking pressed.
         e.engine.input().PointerDown({540, 960});
         e.engine.input().PointerUp();
       },
       plain, goColour, 1},
  };
  FakeTextures textures;
  for (const Step& step : steps) {
    step.act(t);
    // The input is handed over before the frame runs, and the drawing afterwards shows its effect.
    t.Frame();
    render_backend::DrawList list;
    DrawScreenUi(t.engine, list, 1080, 1920, textures);
    ASSERT_EQ(list.blended.size(), 3u) << step.what;
    // A parent is drawn before its child and siblings follow in scene order, which gives Go, its
    // label, then Locked.
    const auto& go = std::get<render_backend::RectItem>(list.blended[0]);
    EXPECT_EQ(go.rect, step.rect) << step.what;
    EXPECT_EQ(go.colour, step.colour) << step.what;
    // The label shrinks with its button but keeps its own colour.
    const auto& label = std::get<render_backend::TextItem>(list.blended[1]);
    EXPECT_EQ(label.colour, glm::vec4(1)) << step.what;
    // model[0][0] is the horizontal scale, as the label is not turned. The label has no button of
    // its own and takes the 0.9 from its parent.
    EXPECT_NEAR(label.model[0][0], step.labelScale, 1e-5) << step.what;
    const auto& locked = std::get<render_backend::RectItem>(list.blended[2]);
    // The scene sets no colour for the locked state, so this is the default dimming on a white
    // image. It must hold in each step, whatever the pointer does to the other button.
    EXPECT_EQ(locked.colour, glm::vec4(0.6f, 0.6f, 0.6f, 0.75f)) << step.what;
    // The layout and hit rect never move.
    EXPECT_EQ(t.Find("Canvas/Go")->GetComponent<RectTransform>()->ScreenRect(), plain);
  }
}

// The warm-up's pass: hidden graphics and hidden canvases too, each where it draws once shown.
TEST(UiDraw, EveryGraphicIsDrawnHiddenOrNotAsItWouldBeShown) {
  UiTestEngine t(540, 960);
  ASSERT_EQ(t.LoadJson(kScene), "");
  // Hides a whole canvas, so that the pass is tried on an inactive canvas as well as on the
  // inactive Hidden image.
  t.engine.activeScene().FindByPath("Back")->SetActive(false);
  // Turns the items into sorted strings, so the comparison below covers places and text sizes but
  // not the drawing order.
  auto rects = [](const render_backend::DrawList& list) {
    std::vector<std::string> out;
    for (const auto& item : list.blended) {
      if (const auto* rect = std::get_if<render_backend::RectItem>(&item))
        out.push_back(
            fmt::format("{} {} {} {}", rect->rect.x, rect->rect.y, rect->rect.z, rect->rect.w));
      else if (const auto* text = std::get_if<render_backend::TextItem>(&item))
        out.push_back(text->text + " " + std::to_string(text->style.pixelSize));
    }
    std::sort(out.begin(), out.end());
    return out;
  };
  FakeTextures textures;
  render_backend::DrawList every;
  // Collected while Back and Hidden are still inactive. The normal pass that follows finds only
  // the bar and the caption.
  DrawEveryScreenUi(t.engine, every, 540, 960, textures);
  render_backend::DrawList shown;
  DrawScreenUi(t.engine, shown, 540, 960, textures);
  EXPECT_EQ(shown.blended.size(), 2u);

  t.engine.activeScene().FindByPath("Back")->SetActive(true);
  t.engine.activeScene().FindByPath("Main/Hidden")->SetActive(true);
  shown.Clear();
  DrawScreenUi(t.engine, shown, 540, 960, textures);
  // Panel, bar, hidden image and caption. With everything shown, the normal pass has to match the
  // list gathered earlier.
  EXPECT_EQ(shown.blended.size(), 4u);
  EXPECT_EQ(rects(every), rects(shown));
}

TEST(UiDraw, CjkTextLaysOutWithTheFallbackFont) {
  render_backend::TextRasterizer rasterizer;
  std::string error = rasterizer.Init();
  // Init returns an empty string on success. Missing fonts are a matter of the machine, so the
  // test is skipped and not failed.
  if (!error.empty())
    GTEST_SKIP() << "fonts not installed (fonts-dejavu, fonts-wqy-microhei): " << error;
  render_backend::TextStyle style;
  style.pixelSize = 40;
  render_backend::TextLayout layout = rasterizer.Layout("金币不足", style);
  ASSERT_TRUE(layout.Ok()) << layout.error;
  EXPECT_GT(layout.width, 0);
  ASSERT_EQ(layout.lines.size(), 1u);
  // One run in the fallback face is enough, as it shows that the layout did switch fonts for these
  // characters.
  bool fallback = false;
  for (const render_backend::TextRun& run : layout.lines[0].runs)
    fallback |= run.face == render_backend::FontFace::Fallback;
  EXPECT_TRUE(fallback);

  // And the glyphs put ink in the image, not blank boxes of nothing.
  render_backend::ImageData image = rasterizer.Rasterize(layout);
  ASSERT_TRUE(image.IsValid());
  size_t inked = 0;
  // Each pixel takes four bytes with alpha last, so the loop starts at 3 and counts pixels that
  // are more than about half opaque.
  for (size_t i = 3; i < image.pixels.size(); i += 4) inked += image.pixels[i] > 128;
  // Dividing by 4 gives the number of pixels and by 20 a twentieth of them, so more than 5 percent
  // must be inked. An image of 160 x 40 would need over 320 of its 6400 pixels.
  EXPECT_GT(inked, image.pixels.size() / 4 / 20);
}

}  // namespace
}  // namespace lancers::test
