#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render_backend/PngFile.h"
#include "tests/platform/render/RenderTestEngine.h"
#include "tests/support/TempDir.h"

namespace lancers::test {
namespace {

// World point to frame pixel for the test camera: orthographic, half height 5, at the origin
// in x and y, on a 540×960 frame (96 pixels per unit, y counted from the top).
glm::ivec2 PixelOf(float x, float y) {
  return {int((x + 2.8125f) * 96.0f), int((5.0f - y) * 96.0f)};
}

glm::ivec3 ColourAt(const render_backend::ImageData& image, glm::ivec2 at) {
  const uint8_t* p = image.At(at.x, at.y);
  return {p[0], p[1], p[2]};
}

// Two cameras (the second, at a higher depth, keeps the first one's picture and sees only
// layer 8), a red square, a blue cube, a white circle on layer 8 and a yellow overlay square.
const char* kScene = R"([
  {"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10], "components": [
    {"type": "Camera", "orthographic": true, "orthographicSize": 5,
     "backgroundColor": [0, 1, 0], "cullingMask": -257}]},
  {"name": "Top", "position": [0, 0, -10], "components": [
    {"type": "Camera", "orthographic": true, "orthographicSize": 5, "depth": 1,
     "clearFlags": "Depth", "cullingMask": 256}]},
  {"name": "Box", "position": [-1, 2, 0], "components": [
    {"type": "SpriteRenderer", "sprite": "builtin:Square", "color": [1, 0, 0]}]},
  {"name": "Cube", "position": [1, -2, 0], "components": [
    {"type": "MeshRenderer", "mesh": "Cube", "material": {"color": [0, 0, 1]}}]},
  {"name": "Badge", "layer": 8, "position": [1, 2, 0], "components": [
    {"type": "SpriteRenderer", "sprite": "builtin:Circle"}]}])";

TEST(RenderSystemOffscreen, CamerasRenderersAndOverlaysLandWhereTheyShould) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  RenderTestEngine t;
  ASSERT_EQ(t.Load(kScene), "");
  RenderSystem& render = t.engine.Service<RenderSystem>();
  std::string error;
  WindowOptions options;
  options.hidden = true;
  if (!render.Open(options, error)) GTEST_SKIP() << "no OpenGL context available: " << error;
  EXPECT_EQ(t.engine.screen().width, 540);
  EXPECT_EQ(t.engine.screen().height, 960);
  render.AddOverlayPass(0, [](render_backend::DrawList& list, int, int, SpriteTextures&) {
    render_backend::RectItem rect;
    rect.rect = {0, 0, 50, 50};
    rect.colour = {1, 1, 0, 1};
    list.blended.emplace_back(rect);
  });
  InputEvents events;
  EXPECT_TRUE(render.PollInput(events));
  t.engine.Frame(1.0f / 60);

  testing::TempDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string file = dir.File("frame.png");
  ASSERT_TRUE(render.SaveScreenshot(file, error)) << error;
  render_backend::LoadedImage shot = render_backend::LoadPng(file);
  ASSERT_TRUE(shot.Ok()) << shot.error;
  ASSERT_EQ(shot.image.width, 540);
  ASSERT_EQ(shot.image.height, 960);

  EXPECT_EQ(ColourAt(shot.image, PixelOf(0, 0)), glm::ivec3(0, 255, 0));  // background
  EXPECT_EQ(ColourAt(shot.image, PixelOf(-1, 2)), glm::ivec3(255, 0, 0));
  EXPECT_EQ(ColourAt(shot.image, PixelOf(1, 2)), glm::ivec3(255, 255, 255));
  // The circle's texture leaves the corners of its quad clear.
  EXPECT_EQ(ColourAt(shot.image, PixelOf(1.45f, 2.45f)), glm::ivec3(0, 255, 0));
  // The cube is lit, so only its hue is certain.
  const glm::ivec3 cube = ColourAt(shot.image, PixelOf(1, -2));
  EXPECT_GT(cube.z, 100);
  EXPECT_LT(cube.x, 30);
  EXPECT_LT(cube.y, 30);
  // Overlays are in screen pixels from the bottom-left.
  EXPECT_EQ(ColourAt(shot.image, {10, 950}), glm::ivec3(255, 255, 0));
  EXPECT_EQ(ColourAt(shot.image, {60, 950}), glm::ivec3(0, 255, 0));

  render.Close();
  EXPECT_FALSE(render.isOpen());
  EXPECT_FALSE(render.SaveScreenshot(file, error));
  t.engine.Frame(1.0f / 60);  // a closed renderer leaves the frame alone

  // A device opened again makes its own textures rather than trusting the old ids.
  ASSERT_TRUE(render.Open(options, error)) << error;
  ASSERT_TRUE(render.SaveScreenshot(file, error)) << error;
  render_backend::LoadedImage again = render_backend::LoadPng(file);
  ASSERT_TRUE(again.Ok()) << again.error;
  EXPECT_EQ(ColourAt(again.image, PixelOf(1, 2)), glm::ivec3(255, 255, 255));
  EXPECT_EQ(ColourAt(again.image, PixelOf(1.45f, 2.45f)), glm::ivec3(0, 255, 0));
}

// What a scene keeps hidden until later (a screen, an effect) gets its texture in the frame
// the scene first draws, so the frame that shows it makes nothing; hidden things stay unseen.
TEST(RenderSystemOffscreen, TheFirstFrameOfASceneMakesTheTexturesOfWhatItHides) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  RenderTestEngine t;
  ASSERT_EQ(t.Load(R"([
      {"name": "Cam", "position": [0, 0, -10], "components": [
        {"type": "Camera", "orthographic": true, "orthographicSize": 5,
         "backgroundColor": [0, 1, 0]}]},
      {"name": "Hidden", "active": false, "components": [
        {"type": "SpriteRenderer", "sprite": "builtin:Square"}]},
      {"name": "Off", "components": [
        {"type": "SpriteRenderer", "sprite": "builtin:Square", "enabled": false}]},
      {"name": "Shown", "position": [2, 0, 0], "components": [
        {"type": "SpriteRenderer", "sprite": "builtin:Square"}]}])"),
            "");
  RenderSystem& render = t.engine.Service<RenderSystem>();
  std::string error;
  WindowOptions options;
  options.hidden = true;
  if (!render.Open(options, error)) GTEST_SKIP() << "no OpenGL context available: " << error;
  std::vector<std::shared_ptr<Sprite>> sprites;
  for (const char* name : {"Hidden", "Off", "Shown"}) {
    sprites.push_back(Sprite::FromImage(render_backend::ImageData(8, 8, 255, 0, 0, 255), 8));
    t.Get<SpriteRenderer>(name).sprite = sprites.back();
  }
  t.engine.Frame(1.0f / 60);
  for (const auto& sprite : sprites) EXPECT_TRUE(sprite->texture.IsValid());

  testing::TempDir dir;
  ASSERT_TRUE(dir.ok());
  ASSERT_TRUE(render.SaveScreenshot(dir.File("frame.png"), error)) << error;
  render_backend::LoadedImage shot = render_backend::LoadPng(dir.File("frame.png"));
  ASSERT_TRUE(shot.Ok()) << shot.error;
  EXPECT_EQ(ColourAt(shot.image, PixelOf(0, 0)), glm::ivec3(0, 255, 0));
  EXPECT_EQ(ColourAt(shot.image, PixelOf(2, 0)), glm::ivec3(255, 0, 0));
  EXPECT_EQ(ColourAt(shot.image, {0, 959}), glm::ivec3(0, 255, 0)) << "the warm-up's pixel";
  render.Close();
}

TEST(RenderSystemOffscreen, AWindowThatCannotOpenIsAnErrorNotACrash) {
  const char* before = std::getenv("SDL_VIDEODRIVER");
  const std::string saved = before ? before : "";
  setenv("SDL_VIDEODRIVER", "dummy", 1);  // a driver without OpenGL
  RenderTestEngine t;
  RenderSystem& render = t.engine.Service<RenderSystem>();
  std::string error;
  EXPECT_FALSE(render.Open(WindowOptions{}, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(render.isOpen());
  InputEvents events;
  EXPECT_FALSE(render.PollInput(events));
  t.engine.Frame(1.0f / 60);
  if (before)
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace lancers::test
