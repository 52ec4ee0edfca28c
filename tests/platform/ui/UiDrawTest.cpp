#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "platform/render_backend/DrawList.h"
#include "platform/render_backend/TextRasterizer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteTextures.h"
#include "platform/ui/DrawScreenUi.h"
#include "tests/platform/ui/UiTestEngine.h"

namespace lancers::test {
namespace {

// Hands out texture 42 for every sprite and counts the requests.
class FakeTextures : public SpriteTextures {
 public:
  int requests = 0;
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
  EXPECT_EQ(bar->rect, glm::vec4(220, 455, 50, 50));
  EXPECT_EQ(bar->uvRect, glm::vec4(0, 0, 0.5f, 1));
  EXPECT_EQ(bar->texture.value, 42u);
  EXPECT_EQ(bar->colour, glm::vec4(1, 0, 0, 0.5f));
  EXPECT_EQ(bar->sortingOrder, 2);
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
  glm::vec4 tenPixels = caption->model * glm::vec4(10, 0, 0, 1);
  EXPECT_NEAR(tenPixels.x - origin.x, 10, 1e-3);  // layout pixels stay screen pixels

  // A larger frame lays out again at its own scale.
  list.Clear();
  DrawScreenUi(t.engine, list, 1080, 1920, textures);
  EXPECT_EQ(std::get<render_backend::RectItem>(list.blended[1]).rect,
            glm::vec4(440, 910, 100, 100));
}

// The warm-up's pass: hidden graphics and hidden canvases too, each where it draws once shown.
TEST(UiDraw, EveryGraphicIsDrawnHiddenOrNotAsItWouldBeShown) {
  UiTestEngine t(540, 960);
  ASSERT_EQ(t.LoadJson(kScene), "");
  t.engine.activeScene().FindByPath("Back")->SetActive(false);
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
  DrawEveryScreenUi(t.engine, every, 540, 960, textures);
  render_backend::DrawList shown;
  DrawScreenUi(t.engine, shown, 540, 960, textures);
  EXPECT_EQ(shown.blended.size(), 2u);

  t.engine.activeScene().FindByPath("Back")->SetActive(true);
  t.engine.activeScene().FindByPath("Main/Hidden")->SetActive(true);
  shown.Clear();
  DrawScreenUi(t.engine, shown, 540, 960, textures);
  EXPECT_EQ(shown.blended.size(), 4u);
  EXPECT_EQ(rects(every), rects(shown));
}

TEST(UiDraw, CjkTextLaysOutWithTheFallbackFont) {
  render_backend::TextRasterizer rasterizer;
  std::string error = rasterizer.Init();
  if (!error.empty())
    GTEST_SKIP() << "fonts not installed (fonts-dejavu, fonts-wqy-microhei): " << error;
  render_backend::TextStyle style;
  style.pixelSize = 40;
  render_backend::TextLayout layout = rasterizer.Layout("金币不足", style);
  ASSERT_TRUE(layout.Ok()) << layout.error;
  EXPECT_GT(layout.width, 0);
  ASSERT_EQ(layout.lines.size(), 1u);
  bool fallback = false;
  for (const render_backend::TextRun& run : layout.lines[0].runs)
    fallback |= run.face == render_backend::FontFace::Fallback;
  EXPECT_TRUE(fallback);

  // And the glyphs put ink in the image, not blank boxes of nothing.
  render_backend::ImageData image = rasterizer.Rasterize(layout);
  ASSERT_TRUE(image.IsValid());
  size_t inked = 0;
  for (size_t i = 3; i < image.pixels.size(); i += 4) inked += image.pixels[i] > 128;
  EXPECT_GT(inked, image.pixels.size() / 4 / 20);
}

}  // namespace
}  // namespace lancers::test
