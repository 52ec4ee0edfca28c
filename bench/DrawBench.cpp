// Drawing timings: turning a finished stroke into welded pieces.
#include <benchmark/benchmark.h>

#include <glm/geometric.hpp>

#include <string>
#include <vector>

#include "app/RegisterTypes.h"
#include "drawing/Cart.h"
#include "drawing/Draw.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/system/Log.h"

namespace lancers {
namespace {

// A match scene's drawing parts alone: the line, the cursor, the Draw component and the first
// blueprint with the game's own drawn-piece template.
struct DrawingBench {
  Engine engine;
  Draw* draw = nullptr;
  Cart* cart = nullptr;

  static EngineOptions Options() {
    EngineOptions options;
    options.assetDir = LANCERS_ASSET_DIR;
    return options;
  }
  explicit DrawingBench(benchmark::State& state) : engine(Options()) {
    Log::SetStderrEnabled(false);
    calls = 0;
    RegisterAllTypes(engine.registry());
    const Json scene = Json::parse(R"({"name": "Bench", "objects": [
        {"name": "Line", "components": [{"type": "LineRenderer"}]},
        {"name": "Cursor"},
        {"name": "Draw", "components": [{"type": "Draw", "line": "Line", "cursor": "Cursor"}]},
        {"name": "Cart", "template": "Prefabs/Players/PlayerCart_0"}]})");
    if (auto error = engine.scenes().LoadSceneFromJson(scene, "bench.json")) {
      state.SkipWithError(error->c_str());
      return;
    }
    draw = engine.activeScene().FindObjectOfType<Draw>();
    cart = engine.activeScene().FindObjectOfType<Cart>();
    cart->pieceReferences = {Resources::LoadTemplate("Prefabs/DrawnPiece")};
    draw->cart = cart;
    draw->Init();
  }

  void Run(benchmark::State& state, const std::vector<Vector3>& stroke) {
    if (!draw) return;
    for (auto _ : state) {
      draw->line->SetPositions(stroke);
      FinalizeStroke(*draw);
      state.PauseTiming();
      draw->ClrScr();
      engine.Frame(1.0f / 60);  // the cleared pieces go
      state.ResumeTiming();
    }
    draw->line->SetPositions(stroke);
    draw->FinalizeDraw();
    state.counters["pieces"] = static_cast<double>(cart->pieces.size());
    state.counters["calls"] = static_cast<double>(calls);
  }

  // Out of line so callgrind can count it: --toggle-collect='*DrawingBench::FinalizeStroke*',
  // divided by the calls of every run (each run's "calls" counter; bench/compare-speed adds them
  // up).
  static inline long calls = 0;
  [[gnu::noinline]] static void FinalizeStroke(Draw& draw) {
    ++calls;
    draw.FinalizeDraw();
  }
};

// A 200-point stroke (0.25 apart, as the pointer sampling lays them) that runs right, turns and
// comes back under itself, so the crossing searches find partners: about 65 pieces.
void BM_FinalizeStroke200Points(benchmark::State& state) {
  DrawingBench bench(state);
  std::vector<Vector3> stroke;
  for (int i = 0; i < 200; ++i) {
    const float along = 0.25f * static_cast<float>(i < 100 ? i : 199 - i);
    stroke.push_back({-6 + along, i < 100 ? 0.5f : -0.5f, -2});
  }
  bench.Run(state, stroke);
}
BENCHMARK(BM_FinalizeStroke200Points)->Unit(benchmark::kMicrosecond);

// A long stroke of 533 pieces: rows 16 long, 0.5 apart, back and forth like a filled-in body,
// so that every piece has neighbours of its own stroke in reach of the crossing search.
void BM_FinalizeStroke533Pieces(benchmark::State& state) {
  DrawingBench bench(state);
  constexpr int kPieces = 533;
  std::vector<Vector3> stroke;
  Vector3 at{-8, 3, -2};
  int pieces = 0;
  size_t last = 0;
  auto add = [&](Vector3 p) {
    stroke.push_back(p);
    if (glm::distance(stroke[last], p) > Draw::partStep) {
      ++pieces;
      last = stroke.size() - 1;
    }
  };
  add(at);
  for (int row = 0; pieces < kPieces; ++row) {
    const float dx = row % 2 == 0 ? 0.25f : -0.25f;
    for (int i = 0; i < 64 && pieces < kPieces; ++i) add(at += Vector3(dx, 0, 0));
    for (int i = 0; i < 2 && pieces < kPieces; ++i) add(at += Vector3(0, -0.25f, 0));
  }
  bench.Run(state, stroke);
}
BENCHMARK(BM_FinalizeStroke533Pieces)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lancers
