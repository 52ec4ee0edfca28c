/*
 * Runs the Sandbox scene through whole engine frames and checks two things: that the physics and
 * the spawn button behave, and that a rendered picture agrees with the scene's own positions. A
 * SandboxRun builds the engine, then the scene is loaded by name, frames are stepped, and objects
 * are looked up by path. The second test also opens a window presenter before loading, and
 * projects world points through the main camera to find the pixels to sample.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/RegisterTypes.h"
#include "app/WindowPresenter.h"
#include "app/demo/BoxSpawner.h"
#include "app/demo/CollisionBurst.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/render_backend/PngFile.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/ClickByPath.h"
#include "tests/support/TempDir.h"

namespace lancers::test {
namespace {

struct SandboxRun {
  // The hook captures this, so a SandboxRun must stay where it was built while its engine runs
  // frames. It begins the input frame in each Input phase.
  explicit SandboxRun(bool headless) : engine(Options(headless)) {
    RegisterAllTypes(engine.registry());
    engine.AddPhaseHook(FramePhase::Input, [this] { engine.input().BeginFrame(); });
  }
  static EngineOptions Options(bool headless) {
    EngineOptions o;
    o.headless = headless;
    return o;
  }
  std::optional<std::string> Load() { return engine.scenes().LoadSceneNow("Sandbox"); }
  // Steps whole frames of 1/60 s, dropping a fraction: 2.5 gives 150 frames and 0.1 gives 6.
  void Seconds(float s) {
    for (int i = 0; i < int(s * 60); ++i) engine.Frame(1.0f / 60);
  }
  GameObject* Find(const char* path) { return engine.activeScene().FindByPath(path); }
  Engine engine;
};

// Where the main camera puts a world point, as a pixel of a top-down image.
std::pair<int, int> PixelOf(Vector3 world, int height) {
  // Needs a loaded scene with a main camera. Screen y grows upwards, so in an image 960 high
  // screen y 0 lands in row 959.
  Vector3 screen = Camera::main()->WorldToScreenPoint(world);
  return {int(screen.x), height - 1 - int(screen.y)};
}

}  // namespace

TEST(Sandbox, BodiesFallOntoTheGroundAndTheButtonDropsABoxThatPuffsOnLanding) {
  SandboxRun run(true);
  ASSERT_EQ(run.Load(), std::nullopt);
  run.Seconds(3);
  for (const char* name : {"Red Box", "Blue Ball", "Yellow Box", "Chain/Link 1"}) {
    GameObject* body = run.Find(name);
    ASSERT_NE(body, nullptr) << name;
    EXPECT_GT(body->transform().position().y, -0.6f) << name << " fell through the ground";
    EXPECT_LT(body->transform().position().y, 1.5f) << name << " did not come down";
  }
  auto* bursts = run.Find("Red Box")->GetComponent<CollisionBurst>();
  EXPECT_GT(bursts->bursts, 0);

  EXPECT_EQ(ClickByPath(run.engine, "Canvas/SpawnButton"), "");
  run.Seconds(0.1f);
  GameObject* dropped = run.Find("Box 1");
  ASSERT_NE(dropped, nullptr);
  EXPECT_TRUE(dropped->activeInHierarchy());
  run.Seconds(3);
  EXPECT_LT(dropped->transform().position().y, 1.5f);
  EXPECT_GT(dropped->GetComponent<CollisionBurst>()->bursts, 0);
}

TEST(Sandbox, OffscreenScreenshotShowsTheGroundAndTheBodiesWhereTheCameraPutsThem) {
  // SDL reads this variable when its video starts, so it must be set before the presenter opens.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  SandboxRun run(false);
  std::string error;
  auto presenter = OpenWindowPresenter(run.engine, {}, error);
  if (!presenter) GTEST_SKIP() << "no OpenGL context could be had offscreen: " << error;
  ASSERT_EQ(run.Load(), std::nullopt);
  run.Seconds(2.5f);

  testing::TempDir dir;
  const std::string shot = dir.File("sandbox.png");
  ASSERT_TRUE(presenter->SaveScreenshot(shot, error)) << error;
  render_backend::LoadedImage png = render_backend::LoadPng(shot);
  ASSERT_TRUE(png.Ok()) << png.error;
  EXPECT_EQ(png.image.width, 540);
  EXPECT_EQ(png.image.height, 960);

  auto colourAt = [&](Vector3 world) {
    auto [x, y] = PixelOf(world, png.image.height);
    const uint8_t* p = png.image.At(x, y);
    return glm::ivec3(p[0], p[1], p[2]);
  };
  // The ground is green below its top edge, the sky pale above the bodies.
  glm::ivec3 ground = colourAt({-3.5f, -1.2f, 0});
  EXPECT_GT(ground[1], ground[0] + 40);
  glm::ivec3 sky = colourAt({0, 7.5f, 0});
  EXPECT_GT(sky[0], 200);
  EXPECT_GT(sky[2], 230);
  // The red box is drawn where its body came to rest.
  glm::ivec3 red = colourAt(run.Find("Red Box")->transform().position());
  // No frame has run since the screenshot, so the body is still where the picture shows it.
  EXPECT_GT(red[0], red[1] + 80);
  EXPECT_GT(red[0], red[2] + 80);
}

}  // namespace lancers::test
