#include <gtest/gtest.h>

#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/vector_relational.hpp>
#include <memory>
#include <vector>

#include "platform/render_backend/Device.h"
#include "platform/window/Window.h"

#include <SDL.h>

namespace lancers::render_backend {
namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 96;

// Renders offscreen through Mesa; where no GL context can be had the tests skip with the
// reason rather than fail.
class GfxRender : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.hidden = true;
    Window::OpenResult opened = Window::Open(options);
    if (opened.window == nullptr) {
      *skipReason = opened.error;
      return;
    }
    window = opened.window.release();
    device = new Device();
    const std::string error = device->Init();
    if (!error.empty()) *skipReason = error;
  }

  static void TearDownTestSuite() {
    delete device;  // its GL objects go before the context does
    device = nullptr;
    delete window;
    window = nullptr;
  }

  void SetUp() override {
    if (!skipReason->empty() || device == nullptr) {
      GTEST_SKIP() << "no OpenGL context available: " << *skipReason;
    }
  }

  // Pixel (x, y) of a frame read back, y counted from the top.
  static glm::ivec4 Pixel(const ImageData& image, int x, int y) {
    const uint8_t* p = image.At(x, y);
    return {p[0], p[1], p[2], p[3]};
  }

  // The world as the cameras see it: left-handed, a camera at z = -10 looking along +z,
  // 10 pixels per unit, world (0, 0) at the frame centre.
  static View WorldView() {
    View view;
    view.view = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) *
                glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 10));
    view.projection = glm::ortho(-3.2f, 3.2f, -4.8f, 4.8f, 0.3f, 100.0f);
    return view;
  }

  static glm::mat4 Place(glm::vec3 at, glm::vec3 scale) {
    return glm::scale(glm::translate(glm::mat4(1.0f), at), scale);
  }

  static inline Window* window = nullptr;
  static inline Device* device = nullptr;
  static inline std::unique_ptr<std::string> skipReason = std::make_unique<std::string>();
};

const glm::ivec4 kRed(255, 0, 0, 255), kBlue(0, 0, 255, 255), kBlack(0, 0, 0, 255);
const glm::ivec4 kGreen(0, 255, 0, 255), kYellow(255, 255, 0, 255), kWhite(255, 255, 255, 255);

TEST_F(GfxRender, RedQuadCoversTheLeftHalf) {
  device->BeginFrame(kWidth, kHeight, glm::vec4(0, 0, 0, 1));
  DrawList list;
  list.blended.push_back(SpriteItem{{}, Place({16, 48, 0}, {32, 96, 1}), glm::vec4(1, 0, 0, 1)});
  // A band along the bottom of the right half tells the rows are not upside down.
  list.blended.push_back(RectItem{{32, 0, 32, 16}, {}, glm::vec4(0, 0, 1, 1)});
  device->DrawView(View::ScreenPixels(kWidth, kHeight), list);
  const ImageData frame = device->ReadPixels();
  ASSERT_EQ(frame.width, kWidth);
  ASSERT_EQ(frame.height, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      glm::ivec4 expected = kBlack;
      if (x < 32) {
        expected = kRed;
      } else if (y >= kHeight - 16) {
        expected = kBlue;
      }
      ASSERT_EQ(Pixel(frame, x, y), expected) << "at " << x << "," << y;
    }
  }
}

TEST_F(GfxRender, TexturesKeepTheirOrientation) {
  ImageData image(2, 2);
  const uint8_t texels[16] = {255, 0, 0,   255, 0,   255, 0,   255,   // top: red, green
                              0,   0, 255, 255, 255, 255, 255, 255};  // bottom: blue, white
  image.pixels.assign(texels, texels + 16);
  const TextureId texture = device->CreateTexture(image);
  ASSERT_TRUE(texture.IsValid());
  EXPECT_EQ(device->TextureSize(texture), glm::ivec2(2, 2));

  device->BeginFrame(kWidth, kHeight, glm::vec4(0, 0, 0, 1));
  DrawList list;
  list.blended.push_back(RectItem{{0, 0, kWidth, kHeight}, texture, glm::vec4(1)});
  device->DrawView(View::ScreenPixels(kWidth, kHeight), list);
  const ImageData frame = device->ReadPixels();
  // Quadrant centres sit next to texel centres; linear filtering mixes in a few percent.
  auto near = [](glm::ivec4 a, glm::ivec4 b) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::ivec4(12)));
  };
  EXPECT_TRUE(near(Pixel(frame, 16, 24), kRed));
  EXPECT_TRUE(near(Pixel(frame, 48, 24), kGreen));
  EXPECT_TRUE(near(Pixel(frame, 16, 72), kBlue));
  EXPECT_TRUE(near(Pixel(frame, 48, 72), kWhite));
  device->DestroyTexture(texture);
  EXPECT_EQ(device->TextureSize(texture), glm::ivec2(0, 0));
}

// A 12 x 12 texture in three bands of four texels, red, green, blue: from left to right, or
// (vertical) from the bottom up.
ImageData Bands(bool vertical) {
  ImageData image(12, 12);
  const glm::ivec4 bands[3] = {kRed, kGreen, kBlue};
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      const glm::ivec4 c = bands[(vertical ? 11 - y : x) / 4];
      uint8_t* p = image.At(x, y);
      for (int i = 0; i < 4; ++i) p[i] = uint8_t(c[i]);
    }
  return image;
}

TEST_F(GfxRender, SlicedRectsKeepTheirBordersUnstretched) {
  struct Probe {
    glm::ivec2 at;  // pixels from the bottom-left
    glm::ivec4 colour;
  };
  struct Case {
    bool vertical;
    glm::vec4 border;  // pixels; each band of four texels is a quarter, a third of the image
    std::vector<Probe> probes;
  } cases[] = {
      // 32 px on the left and 8 on the right: stretched evenly, x = 26 would be green and
      // x = 44 blue.
      {false,
       {32, 0, 8, 0},
       {{{2, 48}, kRed}, {{26, 48}, kRed}, {{44, 48}, kGreen}, {{61, 48}, kBlue}}},
      // 64 px at the bottom and 8 at the top: stretched, y = 52 would be green, y = 76 blue.
      {true,
       {0, 64, 0, 8},
       {{{32, 2}, kRed}, {{32, 52}, kRed}, {{32, 76}, kGreen}, {{32, 93}, kBlue}}},
  };
  auto near = [](glm::ivec4 a, glm::ivec4 b) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::ivec4(12)));
  };
  for (const Case& c : cases) {
    const TextureId texture = device->CreateTexture(Bands(c.vertical));
    device->BeginFrame(kWidth, kHeight, glm::vec4(0, 0, 0, 1));
    DrawList list;
    RectItem item{{0, 0, kWidth, kHeight}, texture, glm::vec4(1)};
    item.border = c.border;
    const float third = 4.0f / 12.0f;
    item.uvBorder = c.vertical ? glm::vec4(0, third, 0, third) : glm::vec4(third, 0, third, 0);
    list.blended.push_back(item);
    device->DrawView(View::ScreenPixels(kWidth, kHeight), list);
    const ImageData frame = device->ReadPixels();
    for (const Probe& probe : c.probes) {
      const glm::ivec4 got = Pixel(frame, probe.at.x, kHeight - 1 - probe.at.y);
      EXPECT_TRUE(near(got, probe.colour))
          << (c.vertical ? "vertical" : "horizontal") << " at " << probe.at.x << "," << probe.at.y
          << ": " << got.x << " " << got.y << " " << got.z;
    }
    device->DestroyTexture(texture);
  }
}

TEST_F(GfxRender, RectsTurnWithTheirModel) {
  // A 96 x 64 landscape rect about its centre, turned a quarter to fill the portrait frame:
  // its left band ends up at the bottom.
  const TextureId texture = device->CreateTexture(Bands(false));
  device->BeginFrame(kWidth, kHeight, glm::vec4(0, 0, 0, 1));
  DrawList list;
  RectItem item{{-48, -32, 96, 64}, texture, glm::vec4(1)};
  item.model = glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(32, 48, 0)),
                           glm::radians(90.0f), glm::vec3(0, 0, 1));
  list.blended.push_back(item);
  device->DrawView(View::ScreenPixels(kWidth, kHeight), list);
  const ImageData frame = device->ReadPixels();
  EXPECT_EQ(Pixel(frame, 32, kHeight - 1 - 8), kRed);
  EXPECT_EQ(Pixel(frame, 32, kHeight - 1 - 48), kGreen);
  EXPECT_EQ(Pixel(frame, 32, kHeight - 1 - 88), kBlue);
  device->DestroyTexture(texture);
}

TEST_F(GfxRender, MeshesOccludeSpritesBehindThemEvenWhenMirrored) {
  device->BeginFrame(kWidth, kHeight, glm::vec4(0, 0, 0, 1));
  DrawList list;
  // Mirrored by a negative x scale: its winding flips, and it must still be drawn.
  list.meshes.push_back({device->BuiltinMesh(BuiltinMeshKind::Cube),
                         Place({-1.5f, 0, 0}, {-2, 2, 2}), glm::vec4(1, 0, 0, 1)});
  list.blended.push_back(SpriteItem{device->BuiltinSprite(SpriteShape::Square),
                                    Place({0, 0, 2}, {6.4f, 9.6f, 1}), glm::vec4(0, 1, 0, 1)});
  list.blended.push_back(SpriteItem{device->BuiltinSprite(SpriteShape::Square),
                                    Place({1.5f, 0, -2}, {1, 1, 1}), glm::vec4(0, 0, 1, 1)});
  device->DrawView(WorldView(), list);
  const ImageData frame = device->ReadPixels();
  // World x = -1.5 is left of centre: the cube, lit but clearly red, not the sprite behind.
  const glm::ivec4 cube = Pixel(frame, 17, 47);
  EXPECT_GT(cube.x, 120);
  EXPECT_EQ(cube.y, 0);
  EXPECT_EQ(cube.z, 0);
  EXPECT_EQ(Pixel(frame, 47, 47), kBlue);   // the sprite in front
  EXPECT_EQ(Pixel(frame, 60, 10), kGreen);  // the sprite behind, where nothing covers it
}

TEST_F(GfxRender, BlendedItemsFollowSortingOrderThenListOrder) {
  device->BeginFrame(kWidth, kHeight, glm::vec4(0, 0, 0, 1));
  DrawList list;
  list.blended.push_back(RectItem{{0, 0, 32, 96}, {}, glm::vec4(1, 0, 0, 1), {0, 0, 1, 1}, 1});
  list.blended.push_back(RectItem{{0, 0, 32, 96}, {}, glm::vec4(0, 1, 0, 1), {0, 0, 1, 1}, 0});
  list.blended.push_back(RectItem{{32, 0, 32, 96}, {}, glm::vec4(0, 0, 1, 1), {0, 0, 1, 1}, 0});
  list.blended.push_back(RectItem{{32, 0, 32, 96}, {}, glm::vec4(1, 1, 0, 1), {0, 0, 1, 1}, 0});
  // Half-transparent white over black blends to grey.
  list.blended.push_back(RectItem{{0, 0, 8, 8}, {}, glm::vec4(1, 1, 1, 0.5f), {0, 0, 1, 1}, 5});
  device->DrawView(View::ScreenPixels(kWidth, kHeight), list);
  const ImageData frame = device->ReadPixels();
  EXPECT_EQ(Pixel(frame, 16, 40), kRed);
  EXPECT_EQ(Pixel(frame, 48, 40), kYellow);
  const glm::ivec4 blended = Pixel(frame, 2, kHeight - 3);
  EXPECT_NEAR(blended.x, 255, 1);
  EXPECT_NEAR(blended.y, 128, 2);
  EXPECT_NEAR(blended.z, 128, 2);
}

TEST_F(GfxRender, ViewportAndClearStayInsideTheView) {
  device->BeginFrame(kWidth, kHeight, glm::vec4(0, 0, 0, 1));
  View left = WorldView();
  left.viewport = {0, 0, 32, 96};
  left.clearColour = glm::vec4(0, 0, 1, 1);
  device->DrawView(left, DrawList{});
  const ImageData frame = device->ReadPixels();
  EXPECT_EQ(Pixel(frame, 5, 5), kBlue);
  EXPECT_EQ(Pixel(frame, 31, 90), kBlue);
  EXPECT_EQ(Pixel(frame, 32, 5), kBlack);
  EXPECT_EQ(Pixel(frame, 60, 90), kBlack);
}

TEST_F(GfxRender, TextOutlinesSitCentredUnderTheGlyphs) {
  device->BeginFrame(kWidth, kHeight, glm::vec4(0, 0, 0, 1));
  DrawList list;
  TextItem glyphs;
  glyphs.text = "I";
  glyphs.style.pixelSize = 60;
  // Placed by the left of its box, where a grown image would shift if placed by its own box.
  glyphs.pivot = {0.0f, 0.5f};
  glyphs.model = glm::translate(glm::mat4(1.0f), glm::vec3(20, 48, 0));
  TextItem rim = glyphs;
  rim.style.outline = 6;
  rim.colour = glm::vec4(1, 0, 0, 1);
  list.blended.push_back(rim);
  list.blended.push_back(glyphs);
  device->DrawView(View::ScreenPixels(kWidth, kHeight), list);
  const ImageData frame = device->ReadPixels();
  // Across the middle row: black, red, white, red, black, with as much red on either side.
  int redLeft = 0, white = 0, redRight = 0;
  for (int x = 0; x < kWidth; ++x) {
    const glm::ivec4 p = Pixel(frame, x, kHeight / 2);
    const bool isWhite = p.x > 200 && p.y > 200 && p.z > 200;
    const bool isRed = p.x > 200 && p.y < 60 && p.z < 60;
    if (isWhite) ++white;
    if (isRed) ++(white == 0 ? redLeft : redRight);
  }
  EXPECT_GT(white, 2);
  EXPECT_GE(redLeft, 4);
  EXPECT_LE(redLeft, 7);
  EXPECT_NEAR(redLeft, redRight, 1);
}

TEST_F(GfxRender, TextDrawsUprightWithCjkGlyphs) {
  device->BeginFrame(kWidth, kHeight, glm::vec4(0, 0, 0, 1));
  DrawList list;
  TextItem cjk;
  cjk.text = "金币不足";
  cjk.style.pixelSize = 14;
  cjk.pivot = {0.5f, 0.5f};
  cjk.model = glm::translate(glm::mat4(1.0f), glm::vec3(32, 80, 0));
  cjk.colour = glm::vec4(1, 1, 0, 1);
  list.blended.push_back(cjk);
  TextItem l;
  l.text = "L";
  l.style.pixelSize = 48;
  l.pivot = {0.0f, 0.0f};
  l.model = glm::translate(glm::mat4(1.0f), glm::vec3(8, 8, 0));
  list.blended.push_back(l);
  device->DrawView(View::ScreenPixels(kWidth, kHeight), list);
  const ImageData frame = device->ReadPixels();

  int yellow = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const glm::ivec4 p = Pixel(frame, x, y);
      if (p.x > 128 && p.y > 128 && p.z == 0) ++yellow;
    }
  }
  EXPECT_GT(yellow, 40) << "the CJK label left too little ink";

  // The L's stem is on its left and its foot at the bottom of the frame region it fills.
  const TextLayout layout = device->Text().Layout("L", l.style);
  auto inked = [&](int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) count += Pixel(frame, x, y).x > 128 ? 1 : 0;
    }
    return count;
  };
  const int top = kHeight - 8 - layout.height;  // the box's top row in the read-back frame
  const int mid = 8 + layout.width / 2;
  EXPECT_GT(inked(8, top, mid, kHeight - 8), 2 * inked(mid, top, 8 + layout.width, kHeight - 8));
  const int footRow = top + layout.ascent - 3;
  EXPECT_GT(inked(8, footRow, 8 + layout.width, footRow + 1),
            inked(8, top + layout.ascent / 2, 8 + layout.width, top + layout.ascent / 2 + 1));
}

TEST_F(GfxRender, WindowReportsItsSizeAndPolls) {
  EXPECT_EQ(window->DrawableSize(), glm::ivec2(kWidth, kHeight));
  InputEvents events;
  events.quitRequested = true;
  window->PollEvents(events);
  EXPECT_FALSE(events.quitRequested);  // replaced, not appended to
  window->Present();

  WindowOptions bad;
  bad.width = 0;
  const Window::OpenResult refused = Window::Open(bad);
  EXPECT_EQ(refused.window, nullptr);
  EXPECT_NE(refused.error.find("0x960"), std::string::npos) << refused.error;
}

TEST_F(GfxRender, BadResourcesGiveInvalidHandles) {
  EXPECT_FALSE(device->CreateTexture(ImageData()).IsValid());
  ImageData shortBuffer(4, 4);
  shortBuffer.pixels.resize(10);
  EXPECT_FALSE(device->CreateTexture(shortBuffer).IsValid());

  MeshData mesh;
  mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  mesh.normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
  mesh.uvs = {{0, 0}, {1, 0}, {0, 1}};
  mesh.indices = {0, 1, 3};
  EXPECT_FALSE(device->CreateMesh(mesh).IsValid());
  mesh.indices = {0, 1, 2};
  const MeshId good = device->CreateMesh(mesh);
  EXPECT_TRUE(good.IsValid());
  device->DestroyMesh(good);

  // Unknown handles draw nothing (meshes) or plain colour (textures) rather than fail.
  device->BeginFrame(kWidth, kHeight, glm::vec4(0, 0, 0, 1));
  DrawList list;
  list.meshes.push_back({good, glm::mat4(1.0f), glm::vec4(1)});
  list.blended.push_back(RectItem{{0, 0, 64, 96}, TextureId{9999}, glm::vec4(0, 1, 0, 1)});
  device->DrawView(View::ScreenPixels(kWidth, kHeight), list);
  EXPECT_EQ(Pixel(device->ReadPixels(), 10, 10), kGreen);
}

}  // namespace
}  // namespace lancers::render_backend

namespace lancers::render_backend {
namespace {

// Restores an environment variable when the test ends.
class ScopedEnv {
 public:
  explicit ScopedEnv(const char* name) : name(name) {
    const char* value = std::getenv(name);
    if (value != nullptr) saved = value;
    had = value != nullptr;
  }
  ~ScopedEnv() {
    if (had) {
      setenv(name, saved.c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

 private:
  const char* name;
  std::string saved;
  bool had = false;
};

TEST(GfxWindowWithoutDisplay, RefusesToOpenAnInvisibleWindow) {
  ScopedEnv driver("SDL_VIDEODRIVER"), display("DISPLAY"), wayland("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  const Window::OpenResult opened = Window::Open(WindowOptions{});
  if (opened.window != nullptr) GTEST_SKIP() << "this machine has a display without X11/Wayland";
  EXPECT_NE(opened.error.find("no display"), std::string::npos) << opened.error;
}

TEST(GfxDeviceWithoutContext, CallsAreHarmlessBeforeInit) {
  Device device;
  EXPECT_FALSE(device.IsReady());
  // The suite's own window may have made a context current; only check the message otherwise.
  if (SDL_GL_GetCurrentContext() == nullptr) {
    EXPECT_NE(device.Init().find("no OpenGL context"), std::string::npos);
  }
  EXPECT_FALSE(device.CreateTexture(ImageData(2, 2)).IsValid());
  EXPECT_FALSE(device.BuiltinMesh(BuiltinMeshKind::Cube).IsValid());
  device.BeginFrame(10, 10, glm::vec4(1));
  device.DrawView(View::ScreenPixels(10, 10), DrawList{});
  EXPECT_FALSE(device.ReadPixels().IsValid());
}

}  // namespace
}  // namespace lancers::render_backend
