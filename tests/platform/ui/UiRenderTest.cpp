#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/render_backend/Device.h"
#include "platform/render_backend/DrawList.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteTextures.h"
#include "platform/ui/DrawScreenUi.h"
#include "platform/window/Window.h"
#include "tests/platform/ui/UiTestEngine.h"

namespace lancers::test {
namespace {

constexpr int kWidth = 108, kHeight = 192;  // the 1080 x 1920 canvas at a tenth

class DeviceTextures : public SpriteTextures {
 public:
  explicit DeviceTextures(render_backend::Device& device) : device_(device) {}
  render_backend::TextureId TextureFor(const Sprite& sprite) override {
    if (!sprite.texture.IsValid()) sprite.texture = device_.CreateTexture(sprite.image());
    return sprite.texture;
  }

 private:
  render_backend::Device& device_;
};

// The screen UI drawn through the real device offscreen: a red panel, a half-filled blue bar
// and a CJK caption land where the layout puts them.
TEST(UiRender, ScreenUiDrawsWhereItIsLaidOut) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  WindowOptions options;
  options.width = kWidth;
  options.height = kHeight;
  options.hidden = true;
  Window::OpenResult opened = Window::Open(options);
  if (!opened.window) GTEST_SKIP() << "no OpenGL context available: " << opened.error;
  auto device = std::make_unique<render_backend::Device>();
  if (std::string error = device->Init(); !error.empty())
    GTEST_SKIP() << "no OpenGL context available: " << error;

  UiTestEngine t(kWidth, kHeight);
  ASSERT_EQ(t.LoadJson(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
    "children": [
      {"name": "Red", "components": [{"type": "RectTransform", "sizeDelta": [400, 400]},
        {"type": "Image", "color": [1, 0, 0, 1]}]},
      {"name": "Bar", "position": [0, -600], "components": [
        {"type": "RectTransform", "sizeDelta": [800, 200]},
        {"type": "Image", "sprite": "builtin:Square", "color": [0, 0, 1, 1],
         "fillMethod": "Horizontal", "fillAmount": 0.5}]},
      {"name": "Caption", "position": [0, 600], "components": [
        {"type": "RectTransform", "sizeDelta": [1000, 300]},
        {"type": "Text", "text": "金币不足", "fontSize": 200, "alignment": "Center"}]}]}]})"),
            "");
  render_backend::DrawList list;
  DeviceTextures textures(*device);
  DrawScreenUi(t.engine, list, kWidth, kHeight, textures);
  device->BeginFrame(kWidth, kHeight, glm::vec4(0, 0, 0, 1));
  device->DrawView(render_backend::View::ScreenPixels(kWidth, kHeight), list);
  render_backend::ImageData frame = device->ReadPixels();
  ASSERT_TRUE(frame.IsValid());
  // Screen pixel (x, y from the bottom) as R, G, B.
  auto pixel = [&](int x, int y) {
    const uint8_t* p = frame.At(x, kHeight - 1 - y);
    return glm::ivec3(p[0], p[1], p[2]);
  };
  EXPECT_EQ(pixel(54, 96), glm::ivec3(255, 0, 0));  // panel centre
  EXPECT_EQ(pixel(54, 120), glm::ivec3(0, 0, 0));   // above the 40 px panel
  EXPECT_EQ(pixel(30, 36), glm::ivec3(0, 0, 255));  // filled left half of the bar
  EXPECT_EQ(pixel(70, 36), glm::ivec3(0, 0, 0));    // unfilled right half
  int lit = 0;
  for (int y = 146; y < 166; ++y)
    for (int x = 14; x < 94; ++x) lit += pixel(x, y).x > 128;
  EXPECT_GT(lit, 40) << "the caption's glyphs";

  device.reset();  // its GL objects go before the context does
}

}  // namespace
}  // namespace lancers::test
