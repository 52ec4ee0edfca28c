// The screens' costs, each read as a ratio against BM_Reference measured in the same run
// (--benchmark_enable_random_interleaving=true), since the machines are shared and noisy:
//   LoadToFirstDrawnFrame - from the first scene of the build list ("Loading", when the list has
//                   it, followed to "Match"; else "Match" itself) to the match's first frame
//                   with its draw lists built, headless, on one core. Target 50 ms.
//   DrawingScreenFrame, WinScreenFrame - the CPU side of one drawn frame of that screen: the
//                   screen UI laid out and every camera's draw list and the UI's built, no GL.
//                   The win screen is reached by playing the demo session. Target 0.5 ms.
//   OffscreenFrame    - one real frame at 1080x2340 through the offscreen GL driver (drawing
//                   screen, then the fight in its first second), presented; reported, no target.
// Build* functions are kept out of line so callgrind can count instructions per call:
// --toggle-collect='*BuildScreenFrame*', divided by the "calls" counter (timed calls only).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "app/RegisterTypes.h"
#include "app/SessionHookBinding.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/SessionPump.h"
#include "platform/input/SessionScript.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraList.h"
#include "platform/render/CollectCameraDraw.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderSystem.h"
#include "platform/render_backend/DrawList.h"
#include "platform/system/Log.h"
#include "platform/ui/DrawScreenUi.h"
#include "services/ServicesSetup.h"

namespace lancers {
namespace {

constexpr float kFrameDt = 1.0f / 60;
long calls = 0;  // timed calls this process made, for callgrind's totals

EngineOptions BenchOptions() {
  static const std::filesystem::path data =
      std::filesystem::temp_directory_path() / "lancers-screens-bench";
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  EngineOptions o;
  o.headless = true;
  o.assetDir = LANCERS_ASSET_DIR;
  o.dataDir = data.string();
  return o;
}

// A fixed piece of plain CPU work (sorting 20 000 shuffled ints) that the screen numbers are
// divided by, so a busy machine slows both alike.
void BM_Reference(benchmark::State& state) {
  std::vector<int> shuffled(20000);
  std::iota(shuffled.begin(), shuffled.end(), 0);
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
  std::vector<int> work;
  for (auto _ : state) {
    work = shuffled;
    std::sort(work.begin(), work.end());
    benchmark::DoNotOptimize(work.data());
  }
}
BENCHMARK(BM_Reference)->Unit(benchmark::kMicrosecond);

// Collects draws the way the render system does, with textures and meshes as plain ids.
class NullContext : public RenderContext {
 public:
  void SetCamera(const Camera* camera) { camera_ = camera; }
  const Camera& camera() const override { return *camera_; }
  render_backend::MeshId BuiltinMesh(render_backend::BuiltinMeshKind kind) override {
    return {uint32_t(kind) + 1};
  }
  render_backend::TextureId TextureFor(const Sprite&) override { return {1}; }

 private:
  const Camera* camera_ = nullptr;
};

// The CPU side of a drawn frame: every camera's list, then the screen UI's layout and list.
__attribute__((noinline)) size_t BuildScreenFrame(Engine& engine, NullContext& context,
                                                  render_backend::DrawList& list) {
  size_t items = 0;
  if (CameraList* cameras = engine.FindService<CameraList>()) {
    for (Camera* camera : cameras->ByDepth()) {
      list.Clear();
      context.SetCamera(camera);
      CollectCameraDraw(engine, *camera, context, list);
      items += list.meshes.size() + list.blended.size();
    }
  }
  list.Clear();
  DrawScreenUi(engine, list, engine.screen().width, engine.screen().height, context);
  return items + list.blended.size();
}

// An engine with the game's types and services and the demo session ready to play.
struct Session {
  std::unique_ptr<Engine> engine;
  std::unique_ptr<SessionPump> pump;

  ~Session() { Stop(); }
  // The pump's hooks point into the engine, so it goes first.
  void Stop() {
    pump.reset();
    engine.reset();
  }

  std::string Start(bool withDemo) {
    engine = std::make_unique<Engine>(BenchOptions());
    RegisterAllTypes(engine->registry());
    // The demo session is drawn for the default window; the screens are then measured at the
    // size of a tall phone.
    engine->screen() = {540, 960, false};
    if (std::string problem = SetUpServices(*engine, {}); !problem.empty()) return problem;
    return withDemo ? PlayDemo() : "";
  }

  // Loads the match and plays the demo session from its start.
  std::string PlayDemo() {
    std::string error;
    std::optional<SessionScript> script =
        SessionScript::Load(std::string(LANCERS_ASSET_DIR) + "/demo/demo.jsonl", error);
    if (!script) return error;
    if (auto failed = engine->scenes().LoadSceneNow("Match")) return *failed;
    pump = std::make_unique<SessionPump>(*engine);
    BindSessionHooks(*engine, pump->hooks());
    pump->SetScript(std::make_unique<SessionPlayer>(std::move(script->events), script->file));
    pump->Install();
    return "";
  }

  // Steps until `done` holds; false after `seconds` of frames without it.
  template <typename Done>
  bool RunUntil(Done done, double seconds) {
    for (int frame = 0; frame < int(seconds / kFrameDt); ++frame) {
      if (done()) return true;
      engine->Frame(kFrameDt);
      if (pump && !pump->error().empty()) return false;
    }
    return done();
  }

  bool LayerShown(const char* path) {
    GameObject* layer = engine->activeScene().FindByPath(path);
    return layer != nullptr && layer->activeInHierarchy();
  }
};

// Loads the first scene and follows it to the match: the start of the game as a player sees it.
__attribute__((noinline)) std::string LoadToFirstDrawnFrame(Engine& engine, NullContext& context,
                                                            render_backend::DrawList& list) {
  const std::vector<std::string>& build = engine.scenes().buildList();
  const bool viaLoading = std::find(build.begin(), build.end(), "Loading") != build.end();
  if (auto error = engine.scenes().LoadSceneNow(viaLoading ? "Loading" : "Match")) return *error;
  // The loading scene moves on by itself; a minute of frames is far more than it may take.
  for (int frame = 0; frame < 3600 && engine.activeScene().name() != "Match"; ++frame)
    engine.Frame(kFrameDt);
  if (engine.activeScene().name() != "Match") return "the loading scene never reached Match";
  engine.Frame(kFrameDt);
  benchmark::DoNotOptimize(BuildScreenFrame(engine, context, list));
  return "";
}

void BM_LoadToFirstDrawnFrame(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  NullContext context;
  render_backend::DrawList list;
  for (auto _ : state) {
    state.PauseTiming();
    Session session;
    if (std::string problem = session.Start(false); !problem.empty()) {
      state.SkipWithError(problem.c_str());
      return;
    }
    state.ResumeTiming();
    if (std::string problem = LoadToFirstDrawnFrame(*session.engine, context, list);
        !problem.empty()) {
      state.SkipWithError(problem.c_str());
      return;
    }
    ++calls;
    state.PauseTiming();
    session.Stop();
    state.ResumeTiming();
  }
  state.counters["calls"] = double(calls);
}
BENCHMARK(BM_LoadToFirstDrawnFrame)->Unit(benchmark::kMillisecond);

// One screen's frame, after the demo session has brought the match to it.
void ScreenFrame(benchmark::State& state, const char* layer, double seconds) {
  Log::SetStderrEnabled(false);
  Session session;
  if (std::string problem = session.Start(true); !problem.empty()) {
    state.SkipWithError(problem.c_str());
    return;
  }
  if (!session.RunUntil([&] { return session.LayerShown(layer); }, seconds)) {
    state.SkipWithError((std::string(layer) + " was never shown").c_str());
    return;
  }
  session.engine->screen() = {1080, 2340, false};
  NullContext context;
  render_backend::DrawList list;
  size_t items = 0;
  for (auto _ : state) {
    items = BuildScreenFrame(*session.engine, context, list);
    ++calls;
  }
  state.counters["items"] = double(items);
  state.counters["calls"] = double(calls);
}

void BM_DrawingScreenFrame(benchmark::State& state) {
  ScreenFrame(state, "Canvas/DrawLayer", 1);
}
BENCHMARK(BM_DrawingScreenFrame)->Unit(benchmark::kMicrosecond);

void BM_WinScreenFrame(benchmark::State& state) {
  ScreenFrame(state, "Canvas/WinLayer", 20);
}
BENCHMARK(BM_WinScreenFrame)->Unit(benchmark::kMicrosecond);

// A real frame through the offscreen GL driver: argument 0 is the drawing screen, 1 the fight's
// first second (both cameras still on, the FIGHT! banner up). Textures, text and the driver's
// shader variants are made before timing, as a running game has them.
void BM_OffscreenFrame1080x2340(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Session session;
  if (std::string problem = session.Start(true); !problem.empty()) {
    state.SkipWithError(problem.c_str());
    return;
  }
  const bool fight = state.range(0) == 1;
  // The demo presses FIGHT at 3 s.
  const double until = fight ? 3.2 : 0.5;
  session.RunUntil([&] { return session.engine->time().unscaledTime >= until; }, until + 1);
  session.engine->screen() = {1080, 2340, false};
  RenderSystem& render = session.engine->Service<RenderSystem>();
  WindowOptions options;
  options.width = 1080;
  options.height = 2340;
  options.hidden = true;
  std::string error;
  if (!render.Open(options, error)) {
    state.SkipWithError(("no OpenGL context: " + error).c_str());
    return;
  }
  Engine& engine = *session.engine;
  render.AddOverlayPass(
      0, [&engine](render_backend::DrawList& list, int width, int height, SpriteTextures& sprites) {
        DrawScreenUi(engine, list, width, height, sprites);
      });
  render.AddWarmUpPass(
      [&engine](render_backend::DrawList& list, int width, int height, SpriteTextures& sprites) {
        DrawEveryScreenUi(engine, list, width, height, sprites);
      });
  render.RenderFrame();
  render.RenderFrame();
  for (auto _ : state) render.RenderFrame();
  state.SetLabel(fight ? "fight" : "drawing");
  render.Close();
}
BENCHMARK(BM_OffscreenFrame1080x2340)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The fight's first six whole frames (0.1 s: update, draw and present at 1080x2340 offscreen),
// in a window that was open from the match's load, as a player's is: what they make for the
// first time shows here as a hitch. Each iteration plays the demo's drawing again.
void BM_FightStartFrames1080x2340(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  for (auto _ : state) {
    state.PauseTiming();
    Session session;
    if (std::string problem = session.Start(false); !problem.empty()) {
      state.SkipWithError(problem.c_str());
      return;
    }
    Engine& engine = *session.engine;
    RenderSystem& render = engine.Service<RenderSystem>();
    WindowOptions options;
    options.width = 1080;
    options.height = 2340;
    options.hidden = true;
    std::string error;
    if (!render.Open(options, error)) {
      state.SkipWithError(("no OpenGL context: " + error).c_str());
      return;
    }
    render.AddOverlayPass(0, [&engine](render_backend::DrawList& list, int width, int height,
                                       SpriteTextures& sprites) {
      DrawScreenUi(engine, list, width, height, sprites);
    });
    render.AddWarmUpPass(
        [&engine](render_backend::DrawList& list, int width, int height, SpriteTextures& sprites) {
          DrawEveryScreenUi(engine, list, width, height, sprites);
        });
    if (std::string problem = session.PlayDemo(); !problem.empty()) {
      state.SkipWithError(problem.c_str());
      return;
    }
    // The demo presses FIGHT in the frame that reaches 3 s.
    session.RunUntil([&] { return engine.time().unscaledTime + kFrameDt >= 3.0 - 1e-6; }, 4);
    state.ResumeTiming();
    for (int frame = 0; frame < 6; ++frame) engine.Frame(kFrameDt);
    state.PauseTiming();
    render.Close();
    session.Stop();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FightStartFrames1080x2340)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace lancers
