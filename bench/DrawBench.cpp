// Drawing timings: turning a finished stroke into welded pieces.
#include <benchmark/benchmark.h>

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

// A 200-point stroke (0.25 apart, as the pointer sampling lays them) that runs right, turns and
// comes back under itself, so the crossing searches find partners: about 65 pieces with the
// game's own drawn-piece template on the first blueprint.
void BM_FinalizeStroke200Points(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  EngineOptions options;
  options.assetDir = LANCERS_ASSET_DIR;
  Engine engine(options);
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
  Draw* draw = engine.activeScene().FindObjectOfType<Draw>();
  Cart* cart = engine.activeScene().FindObjectOfType<Cart>();
  cart->pieceReferences = {Resources::LoadTemplate("Prefabs/Drawing/DrawnPiece")};
  draw->cart = cart;
  draw->Init();
  std::vector<Vector3> stroke;
  for (int i = 0; i < 200; ++i) {
    const float along = 0.25f * static_cast<float>(i < 100 ? i : 199 - i);
    stroke.push_back({-6 + along, i < 100 ? 0.5f : -0.5f, -2});
  }
  for (auto _ : state) {
    draw->line->SetPositions(stroke);
    draw->FinalizeDraw();
    state.PauseTiming();
    draw->ClrScr();
    engine.Frame(1.0f / 60);  // the cleared pieces go
    state.ResumeTiming();
  }
  draw->line->SetPositions(stroke);
  draw->FinalizeDraw();
  state.counters["pieces"] = static_cast<double>(cart->pieces.size());
}
BENCHMARK(BM_FinalizeStroke200Points)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lancers
