// Render timings: one offscreen frame of a busy scene, its scene-side collection alone, and
// laying out world-space labels.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/CollectCameraDraw.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RegisterRenderTypes.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render_backend/DrawList.h"
#include "platform/render_backend/TextRasterizer.h"
#include "platform/system/Log.h"

namespace lancers {
namespace {

// 500 sprites, 200 meshes and 50 labels spread over an orthographic view.
void BuildBusyScene(Engine& engine) {
  Scene& scene = engine.activeScene();
  GameObject* cam = scene.CreateGameObject("Cam");
  // BM_CollectDraw750Renderers takes its camera from Camera::main(), so the tag has to stay on
  // this object.
  cam->tag = Camera::kMainCameraTag;
  cam->transform().SetPosition({0, 0, -10});
  auto* camera = cam->AddComponent<Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 10;
  // One image is made once and shared by all 500 sprites, so the scene needs a single sprite
  // texture.
  auto square = Sprite::FromImage(render_backend::ImageData(64, 64, 255, 255, 255, 255), 64);
  for (int i = 0; i < 500; ++i) {
    GameObject* o = scene.CreateGameObject("Sprite");
    // A grid of 25 columns and 20 rows: i = 0 lands at (-5.5, -9) and i = 499, column 24 and row
    // 19, at (5.3, 8.1).
    o->transform().SetPosition({float(i % 25) * 0.45f - 5.5f, float(i / 25) * 0.9f - 9, 0});
    auto* s = o->AddComponent<SpriteRenderer>();
    s->sprite = square;
    s->color = {float(i % 7) / 7, 0.5f, 1, 0.8f};
    // Neighbours get different orders from 0 to 2, so creation order is not draw order and the
    // sort has work to do.
    s->sortingOrder = i % 3;
  }
  for (int i = 0; i < 200; ++i) {
    GameObject* o = scene.CreateGameObject("Mesh");
    // 20 columns by 10 rows, up to (4.95, 7.2) for i = 199. The z of 1 sets the meshes apart from
    // the sprites at 0 and the labels at -1.
    o->transform().SetPosition({float(i % 20) * 0.55f - 5.5f, float(i / 20) * 1.8f - 9, 1});
    o->transform().SetLocalScale({0.4f, 0.4f, 0.4f});
    auto* m = o->AddComponent<MeshRenderer>();
    // The cast relies on MeshShape having the values 0 to 4; each is used by 40 meshes. The green
    // below steps with the same i % 5, so a shape keeps one colour.
    m->mesh = static_cast<MeshShape>(i % 5);
    m->material.color = {1, float(i % 5) / 5, 0, 1};
  }
  for (int i = 0; i < 50; ++i) {
    GameObject* o = scene.CreateGameObject("Label");
    o->transform().SetPosition({float(i % 5) * 2 - 4, float(i / 5) * 2 - 9, -1});
    auto* text = o->AddComponent<TextMesh>();
    // The number makes each text different, so no two labels can share a layout.
    text->text = "Lancer " + std::to_string(i);
    text->fontSize = 24;
    text->characterSize = 0.2f;
    text->anchor = TextAnchor::MiddleCenter;
  }
}

void BM_RenderFrame500Sprites200Meshes50Labels(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  // SDL picks its video driver when video is initialised, so this must be set before Open.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Engine engine;
  RegisterRenderTypes(engine.registry());
  BuildBusyScene(engine);
  RenderSystem& render = engine.Service<RenderSystem>();
  std::string error;
  WindowOptions options;
  options.hidden = true;
  if (!render.Open(options, error)) {
    // After SkipWithError the function must return before the timing loop, since there is no
    // context to render with.
    state.SkipWithError(("no OpenGL context: " + error).c_str());
    return;
  }
  render.RenderFrame();  // textures and text made once, as in a running game
  for (auto _ : state) render.RenderFrame();
  render.Close();
}
BENCHMARK(BM_RenderFrame500Sprites200Meshes50Labels)->Unit(benchmark::kMillisecond);

// The scene side of a frame alone: finding, sorting and collecting the 750 renderers.
class NullContext : public RenderContext {
 public:
  // Keeps a reference only, so the camera must outlive the context.
  explicit NullContext(const Camera& camera) : camera_(camera) {}
  const Camera& camera() const override { return camera_; }
  // Meshes and textures all answer with the fixed id 1, so collecting needs no window or GL and no
  // upload enters the timing.
  render_backend::MeshId BuiltinMesh(render_backend::BuiltinMeshKind) override { return {1}; }
  render_backend::TextureId TextureFor(const Sprite&) override { return {1}; }

 private:
  const Camera& camera_;
};

void BM_CollectDraw750Renderers(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  Engine engine;
  RegisterRenderTypes(engine.registry());
  BuildBusyScene(engine);
  Camera* camera = Camera::main();
  NullContext context(*camera);
  render_backend::DrawList list;
  for (auto _ : state) {
    // Without this the list would grow by a whole scene every iteration.
    list.Clear();
    CollectCameraDraw(engine, *camera, context, list);
    benchmark::DoNotOptimize(list.blended.data());
  }
}
BENCHMARK(BM_CollectDraw750Renderers)->Unit(benchmark::kMicrosecond);

void BM_TextLayout100Labels(benchmark::State& state) {
  render_backend::TextRasterizer text;
  if (std::string error = text.Init(); !error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  render_backend::TextStyle style;
  style.pixelSize = 24;
  style.maxWidth = 200;
  // Together with i this makes each string unique, such as "Lancer 5 round 12".
  long round = 0;
  for (auto _ : state) {
    // Fresh strings every round, so the layout cache is not what is measured.
    for (int i = 0; i < 100; ++i) {
      auto layout =
          text.Layout("Lancer " + std::to_string(i) + " round " + std::to_string(round), style);
      benchmark::DoNotOptimize(layout);
    }
    ++round;
  }
}
// The time reported is for a round of 100 labels; the fixed 200 rounds lay out 20,000 different
// strings.
BENCHMARK(BM_TextLayout100Labels)->Unit(benchmark::kMicrosecond)->Iterations(200);

// What a caption costs the frame it is first shown: laid out, rasterized and (with an outline)
// grown; the device then uploads it once and keeps it while it is drawn.
void BM_RasterizeCaption(benchmark::State& state) {
  render_backend::TextRasterizer text;
  if (std::string error = text.Init(); !error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  render_backend::TextStyle style;
  style.pixelSize = 72;
  style.bold = true;
  style.maxWidth = 900;
  style.outline = int(state.range(0));
  long round = 0;
  for (auto _ : state) {
    // The counter gives every iteration a new caption, so neither the layout nor the image can
    // come from an earlier round.
    auto layout = text.Layout("LEVEL " + std::to_string(round++) + " COMPLETE", style);
    auto image = text.Rasterize(layout);
    benchmark::DoNotOptimize(image);
  }
}
// The argument is the outline: 0 is the plain caption, and 3 and 8 show what growing it adds.
BENCHMARK(BM_RasterizeCaption)->Arg(0)->Arg(3)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lancers
