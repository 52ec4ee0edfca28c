// The fight's costs, each game case paired with raw Box2D stepping the same bodies and joints
// in the same run (--benchmark_enable_random_interleaving=true):
//   CartsInContact - two carts of 60 drawn pieces each (the game's drawn-piece template, under
//                    their Cart, welded by Piece::Join, released by Cart::Activate) pushed into
//                    each other on a floor; the scene's physics step, and a whole frame of one
//                    fixed step, against one raw step.
//   FightStep      - the match scene after a drawn cart and the fight start, both carts rammed
//                    into each other and pulled apart again; the scene's physics step (sync,
//                    step, write-back, contacts to the pieces) against one raw step.
//   FightFrame     - a whole frame of the same fight, every phase, driven by a held drag.
// The fight cases take the opponent as their argument: -1 is the first match's scripted small
// cart; 17 is an authored opponent of 34 pieces, kept in the progress record the way a later
// match keeps its pairing (the common case once the scripted matches are over).
// The raw worlds are copies of the live game world (RawMirror), made once the game side is set
// up, so both start from the same state and get the same pushes. The Step* and RunFightFrame
// functions are kept out of line so callgrind can count instructions per call:
// --toggle-collect='*StepFightGame*' and so on, divided by the "calls" counter (timed calls
// only).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RawMirror.h"
#include "app/RegisterTypes.h"
#include "drawing/Cart.h"
#include "drawing/Piece.h"
#include "match/GameController.h"
#include "match/LevelManager.h"
#include "match/SaveGame.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Json.h"
#include "platform/core/JsonRecord.h"
#include "platform/core/LayerSettings.h"
#include "platform/core/ObjectCloner.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/system/Log.h"
#include "platform/system/Prefs.h"
#include "services/GameData.h"

namespace lancers {
namespace {

constexpr float kStep = 0.02f;  // the fixed step
long calls = 0;                 // timed calls this process made, for callgrind's totals

EngineOptions BenchOptions() {
  static const std::filesystem::path data =
      std::filesystem::temp_directory_path() / "lancers-fight-bench";
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  EngineOptions o;
  o.headless = true;
  o.assetDir = LANCERS_ASSET_DIR;
  o.dataDir = data.string();
  return o;
}

// A body of the game and its raw copy, with the way it is pushed.
struct Pushed {
  Rigidbody2D* game;
  b2Body* raw;
  float direction;  // +1 toward +x
};

// ---- Two 60-piece carts in contact ----

constexpr int kColumns = 12;
constexpr int kRows = 5;
constexpr float kSpacing = 0.7f;       // within the drawn pieces' 0.55–1.0
constexpr float kPieceRadius = 0.38f;  // the drawn-piece template's collider
constexpr int kCartsWarmUp = 50;

// Per piece, so the two carts press on each other without either giving way.
float CartPush(long n) {
  return 1.5f + 1.0f * std::sin(static_cast<float>(n) * 0.1f);
}

struct CartsWorld {
  std::unique_ptr<Engine> engine;
  std::vector<Pushed> pieces;
  PhysicsScene* physics = nullptr;
  long n = 0;
  std::string error;
};

// Rows of pieces from the cart's side that faces the other cart, welded as a drawn stroke would
// be: one chain winding row by row, and each piece to the one below it where the chain does not
// already join them.
void BuildCart(Cart& cart, const Template& piece, bool enemy, int layer) {
  std::vector<Piece*> grid(kColumns * kRows, nullptr);
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const float fromContact = kPieceRadius + kSpacing * static_cast<float>(c);
      const Vector3 at(enemy ? fromContact : -fromContact,
                       kPieceRadius + kSpacing * static_cast<float>(r), 0);
      GameObject* made = Instantiate(piece, at, Quaternion(1, 0, 0, 0), &cart.transform());
      made->SetLayer(layer);
      Piece* p = made->GetComponent<Piece>();
      cart.AddPiece(*p);
      grid[r * kColumns + c] = p;
    }
  }
  Piece* previous = nullptr;
  for (int r = 0; r < kRows; ++r) {
    for (int i = 0; i < kColumns; ++i) {
      const int c = r % 2 == 0 ? i : kColumns - 1 - i;
      Piece* p = grid[r * kColumns + c];
      if (previous) p->Join(*previous);
      const bool chainTurn = i == 0;
      if (r > 0 && !chainTurn) p->Join(*grid[(r - 1) * kColumns + c]);
      previous = p;
    }
  }
  cart.Activate();
}

void PushCarts(CartsWorld& w) {
  const float push = CartPush(w.n);
  for (const Pushed& p : w.pieces) p.game->AddForce({p.direction * push, 0});
}

void AdvanceCarts(CartsWorld& w) {
  PushCarts(w);
  w.engine->Frame(kStep);
  ++w.n;
}

void MakeCarts(CartsWorld& w) {
  Log::SetStderrEnabled(false);
  w.engine = std::make_unique<Engine>(BenchOptions());
  RegisterAllTypes(w.engine->registry());
  const Json scene = Json::parse(R"({"name": "Carts", "objects": [
      {"name": "Floor", "tag": "Ground", "position": [0, -0.5, 0], "components": [
        {"type": "BoxCollider2D", "size": [60, 1]}]},
      {"name": "PlayerCart", "components": [{"type": "Cart"}]},
      {"name": "EnemyCart", "components": [{"type": "Cart"}]}]})");
  if (auto error = w.engine->scenes().LoadSceneFromJson(scene, "carts.json")) {
    w.error = *error;
    return;
  }
  auto piece = Resources::LoadTemplate("Prefabs/DrawnPiece");
  if (!piece) {
    w.error = "no drawn-piece template";
    return;
  }
  Scene& s = w.engine->activeScene();
  BuildCart(*s.FindByName("PlayerCart")->GetComponent<Cart>(), *piece, false,
            LayerMask::NameToLayer("PlayerLayer"));
  BuildCart(*s.FindByName("EnemyCart")->GetComponent<Cart>(), *piece, true,
            LayerMask::NameToLayer("EnemyLayer"));
  for (const char* name : {"PlayerCart", "EnemyCart"})
    for (const Ref<Piece>& p : s.FindByName(name)->GetComponent<Cart>()->pieces)
      w.pieces.push_back({p->rb(), nullptr, name[0] == 'P' ? 1.0f : -1.0f});
  w.physics = &s.Service<PhysicsScene>();
  for (int i = 0; i < kCartsWarmUp; ++i) AdvanceCarts(w);
}

[[gnu::noinline]] void StepCartsGame(CartsWorld& w) {
  PushCarts(w);
  w.physics->Step(kStep);
  ++w.n;
  ++calls;
}

[[gnu::noinline]] void StepCartsFrame(CartsWorld& w) {
  AdvanceCarts(w);
  ++calls;
}

[[gnu::noinline]] void StepCartsRaw(CartsWorld& w, bench::RawMirror& raw) {
  const float push = CartPush(w.n);
  for (const Pushed& p : w.pieces) p.raw->ApplyForceToCenter(b2Vec2(p.direction * push, 0), true);
  raw.Step(kStep);
  ++w.n;
  ++calls;
}

void CountCarts(benchmark::State& state, CartsWorld& w) {
  state.counters["bodies"] = static_cast<double>(w.physics->world().BodyCount());
  state.counters["joints"] = static_cast<double>(w.physics->world().JointCount());
  state.counters["touching"] = bench::TouchingContacts(bench::Box2DOf(w.physics->world()));
  state.counters["calls"] = static_cast<double>(calls);
}

// The scene's physics step: transforms into bodies, the world step, poses back, contacts to the
// pieces.
void BM_CartsInContact_Game(benchmark::State& state) {
  CartsWorld w;
  MakeCarts(w);
  if (!w.error.empty()) return state.SkipWithError(w.error.c_str());
  for (auto _ : state) StepCartsGame(w);
  CountCarts(state, w);
}
BENCHMARK(BM_CartsInContact_Game)->Unit(benchmark::kMicrosecond);

// A whole frame holding one fixed step: the step and every other phase (the pieces' updates and
// their idle hit effects among them).
void BM_CartsInContact_GameFrame(benchmark::State& state) {
  CartsWorld w;
  MakeCarts(w);
  if (!w.error.empty()) return state.SkipWithError(w.error.c_str());
  const double fixedBefore = Time::fixedTime();
  for (auto _ : state) StepCartsFrame(w);
  state.counters["steps/iter"] = benchmark::Counter((Time::fixedTime() - fixedBefore) / kStep,
                                                    benchmark::Counter::kAvgIterations);
  CountCarts(state, w);
}
BENCHMARK(BM_CartsInContact_GameFrame)->Unit(benchmark::kMicrosecond);

void BM_CartsInContact_Raw(benchmark::State& state) {
  CartsWorld w;
  MakeCarts(w);
  if (!w.error.empty()) return state.SkipWithError(w.error.c_str());
  bench::RawMirror raw(w.physics->world());
  if (!raw.error.empty()) return state.SkipWithError(raw.error.c_str());
  for (Pushed& p : w.pieces) p.raw = raw.BodyOf(p.game->bodyId());
  for (auto _ : state) StepCartsRaw(w, raw);
  state.counters["bodies"] = raw.bodies;
  state.counters["joints"] = raw.joints;
  state.counters["touching"] = bench::TouchingContacts(raw.world());
  state.counters["calls"] = static_cast<double>(calls);
}
BENCHMARK(BM_CartsInContact_Raw)->Unit(benchmark::kMicrosecond);

// ---- The match's fight ----

// Steps and frames each repetition times: the same stretch of the fight on both sides.
constexpr int kFightSteps = 500;   // 10 s
constexpr int kFightFrames = 300;  // 5 s

struct MatchFight {
  std::unique_ptr<Engine> engine;
  LevelManager* level = nullptr;
  std::vector<Pushed> bodies;
  PhysicsScene* physics = nullptr;
  long n = 0;
  std::string error;

  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) engine->Frame(1.0f / 60);
  }
  Vector2 Screen(float x, float y) const {
    const Vector3 at = Camera::main()->WorldToScreenPoint({x, y, 0});
    return {at.x, at.y};
  }
};

// The match scene with a cart body drawn under the seat and between the wheels, one frame per
// point, then the fight started and the drag that drives toward the opponent held.
void StartMatchFight(MatchFight& m, int opponent) {
  Log::SetStderrEnabled(false);
  GameData::ResetCache();
  m.engine = std::make_unique<Engine>(BenchOptions());
  RegisterAllTypes(m.engine->registry());
  Engine& engine = *m.engine;
  if (opponent >= 0) {
    SaveGame record;
    record.gamesWin = record.gamesPlayed = 5;
    PairPlayerEnemy kept;
    kept.playerIndex = 0;
    kept.enemyIndex = opponent;
    kept.enemyName = "EnemyCart_" + std::to_string(opponent);
    record.enemyData = kept;
    Prefs::SetString(GameController::kSettingsKey, JsonRecord::ToJson(record));
  }
  engine.AddPhaseHook(FramePhase::Input, [&engine] { engine.input().BeginFrame(); });
  if (auto error = engine.scenes().LoadSceneNow("Match")) {
    m.error = *error;
    return;
  }
  m.Seconds(0.5f);
  m.level = engine.activeScene().FindObjectOfType<LevelManager>();
  if (!m.level || !m.level->player || !m.level->enemy || !GameController::inst) {
    m.error = "the match scene set up no carts";
    return;
  }
  // Up from under the back wheel to the seat, then down past the front wheel.
  engine.input().PointerDown(m.Screen(-3.6f, 0));
  m.Seconds(1.0f / 60);
  for (int i = 1; i <= 24; ++i) {
    const float x = i <= 12 ? -3.6f + 0.1f * i : -2.4f + (2.0f / 12) * (i - 12);
    const float y = i <= 12 ? 0.7f * i / 12 : 0.7f * (24 - i) / 12;
    engine.input().PointerMove(m.Screen(x, y));
    m.Seconds(1.0f / 60);
  }
  engine.input().PointerUp();
  m.Seconds(1.0f);
  GameController::inst->StartFight();
  m.Seconds(1.5f);
  const Vector3 screenCentre(engine.screen().width * 0.5f, engine.screen().height * 0.5f, 0);
  engine.input().PointerDown({screenCentre.x, screenCentre.y});
  for (int i = 1; i <= 10; ++i) {
    engine.input().PointerMove({screenCentre.x + 10.0f * i, screenCentre.y});
    m.Seconds(0.05f);
  }
  m.Seconds(0.5f);
  m.physics = &engine.activeScene().Service<PhysicsScene>();
}

// The step cases compare the game's step with raw Box2D on the same bodies and joints, so the
// game must not break any: the pieces still take their damage but none dies, and the match is
// over, so the riders' contact handlers return at once instead of deciding it (a knock-out
// breaks the loser's weapons off). The receivers are all still called.
void KeepEveryJoint(MatchFight& m) {
  for (const Ref<Cart>& cart : {m.level->player, m.level->enemy})
    for (Piece* piece : cart->gameObject().GetComponentsInChildren<Piece>()) piece->hp = 1e9f;
  GameController::inst->State = GameController::States::win;
}

// Every dynamic body of both carts, pushed toward the other cart.
void ListCartBodies(MatchFight& m) {
  for (const Ref<Cart>& cart : {m.level->player, m.level->enemy})
    for (Rigidbody2D* body : cart->gameObject().GetComponentsInChildren<Rigidbody2D>())
      if (body->bodyType() == RigidbodyType2D::Dynamic && !body->bodyId().IsNull())
        m.bodies.push_back({body, nullptr, cart == m.level->player ? 1.0f : -1.0f});
}

// Rams the carts into each other and pulls them apart again, every 2.5 s, as hard as a drive.
float FightPush(long n) {
  return 8.0f * std::sin(static_cast<float>(n) * 0.05f);
}

[[gnu::noinline]] void StepFightGame(MatchFight& m) {
  const float push = FightPush(m.n);
  for (const Pushed& p : m.bodies) p.game->AddForce({p.direction * push * p.game->mass(), 0});
  m.physics->Step(kStep);
  ++m.n;
  ++calls;
}

[[gnu::noinline]] void StepFightRaw(MatchFight& m, bench::RawMirror& raw) {
  const float push = FightPush(m.n);
  for (const Pushed& p : m.bodies)
    p.raw->ApplyForceToCenter(b2Vec2(p.direction * push * p.raw->GetMass(), 0), true);
  raw.Step(kStep);
  ++m.n;
  ++calls;
}

void BM_FightStep_Game(benchmark::State& state) {
  MatchFight m;
  StartMatchFight(m, static_cast<int>(state.range(0)));
  if (!m.error.empty()) return state.SkipWithError(m.error.c_str());
  KeepEveryJoint(m);
  ListCartBodies(m);
  physics_backend::PhysicsWorld& world = m.physics->world();
  const double bodies = static_cast<double>(world.BodyCount());
  const double joints = static_cast<double>(world.JointCount());
  for (auto _ : state) StepFightGame(m);
  state.counters["drawn"] = static_cast<double>(m.level->player->pieces.size());
  state.counters["opponentPieces"] = static_cast<double>(m.level->enemy->pieces.size());
  state.counters["bodies"] = bodies;
  state.counters["joints"] = joints;
  state.counters["jointsAtEnd"] = static_cast<double>(world.JointCount());
  state.counters["touching"] = bench::TouchingContacts(bench::Box2DOf(world));
  state.counters["calls"] = static_cast<double>(calls);
}
BENCHMARK(BM_FightStep_Game)
    ->Arg(-1)
    ->Arg(17)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kFightSteps);

void BM_FightStep_Raw(benchmark::State& state) {
  MatchFight m;
  StartMatchFight(m, static_cast<int>(state.range(0)));
  if (!m.error.empty()) return state.SkipWithError(m.error.c_str());
  KeepEveryJoint(m);
  ListCartBodies(m);
  bench::RawMirror raw(m.physics->world());
  if (!raw.error.empty()) return state.SkipWithError(raw.error.c_str());
  for (Pushed& p : m.bodies) p.raw = raw.BodyOf(p.game->bodyId());
  for (auto _ : state) StepFightRaw(m, raw);
  state.counters["bodies"] = raw.bodies;
  state.counters["joints"] = raw.joints;
  state.counters["jointsAtEnd"] = raw.world().GetJointCount();
  state.counters["touching"] = bench::TouchingContacts(raw.world());
  state.counters["calls"] = static_cast<double>(calls);
}
BENCHMARK(BM_FightStep_Raw)
    ->Arg(-1)
    ->Arg(17)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kFightSteps);

[[gnu::noinline]] void RunFightFrame(MatchFight& m) {
  m.engine->Frame(1.0f / 60);
  ++calls;
}

bool Fighting() {
  return GameController::inst && GameController::inst->State == GameController::States::play;
}

// Every timed frame is one of a running fight: a joust is decided within a few seconds, so a
// fresh one is set up, untimed, whenever the last has ended.
void BM_FightFrame(benchmark::State& state) {
  const int opponent = static_cast<int>(state.range(0));
  auto m = std::make_unique<MatchFight>();
  StartMatchFight(*m, opponent);
  if (!m->error.empty()) return state.SkipWithError(m->error.c_str());
  int fights = 1;
  for (auto _ : state) {
    if (!Fighting()) {
      state.PauseTiming();
      m.reset();  // one engine at a time: the game's singletons belong to the live one
      m = std::make_unique<MatchFight>();
      StartMatchFight(*m, opponent);
      ++fights;
      state.ResumeTiming();
      if (!m->error.empty()) return state.SkipWithError(m->error.c_str());
    }
    RunFightFrame(*m);
  }
  state.counters["fights"] = fights;
  state.counters["calls"] = static_cast<double>(calls);
}
BENCHMARK(BM_FightFrame)->Arg(-1)->Arg(17)->Unit(benchmark::kMicrosecond)->Iterations(kFightFrames);

}  // namespace
}  // namespace lancers
