// The match as a player sees it on a phone, a tall phone and a desktop window: while the carts
// close in their seats lie at least half the picture's width apart, no frame shows where an
// arena's land ends, and the win framing holds both carts in the middle band of the screen that
// the win screen's widgets leave free.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "camera/MultipleTargetCamera.h"
#include "drawing/Cart.h"
#include "drawing/Piece.h"
#include "match/GameController.h"
#include "match/LevelManager.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "tests/camera/ScriptedMatch.h"

namespace lancers::test {
namespace {

using States = GameController::States;

constexpr float kStep = 1.0f / 60;
// The seats count as closing in while they are farther apart than this and nearing each other.
constexpr float kClosingSpread = 13;
// The band of the picture's height, from the bottom, that the win screen leaves free: 36 % to
// 62 % of the height from the top.
constexpr float kBandLow = 0.38f, kBandHigh = 0.64f;

struct Case {
  const char* script;  // a session script of the test fixtures
  Shape shape;
  bool won;  // the carts close in and the player wins (else the player drives away)
};

// What a camera showed in one frame, as the inverse of projection × world-to-camera.
using Pose = Matrix4;

// Every part of the cart: body pieces, wheels and the seat.
std::vector<Vector3> PartsOf(const Cart& cart) {
  std::vector<Vector3> out;
  for (const auto* list : {&cart.pieces, &cart.wheels})
    for (const Ref<Piece>& p : *list)
      if (p) out.push_back(p->transform().position());
  if (cart.seat) out.push_back(cart.seat->transform().position());
  return out;
}

struct Seen {
  std::vector<Pose> poses;  // every sixth frame, from the first
  int closingFrames = 0;
  int bandFrames = 0;
};

Seen Play(const Case& k) {
  Seen run;
  ScriptedMatch m(k.shape, std::string(LANCERS_TEST_FIXTURES) + "/scripts/" + k.script);
  m.engine.Frame(kStep);  // the controller sets the match up in its first frame
  Scene* scene = &m.engine.activeScene();
  LevelManager* level = scene->FindObjectOfType<LevelManager>();
  MultipleTargetCamera* mtc = scene->FindObjectOfType<MultipleTargetCamera>();
  Camera* picture = scene->FindByPath("FightCamera")->GetComponent<Camera>();
  EXPECT_TRUE(level && mtc && picture && level->player && level->enemy);
  if (!level || !mtc || !picture || !level->player || !level->enemy) return run;
  auto seatX = [](const Cart& cart) { return cart.seat->transform().position().x; };
  float framedFor = 0, endedFor = 0;
  float lastSpread = std::numeric_limits<float>::max();
  bool failed = false;
  for (int frame = 1; frame < 16 * 60 && !failed; ++frame) {
    if (frame % 6 == 1)
      run.poses.push_back(
          glm::inverse(picture->projectionMatrix() * picture->worldToCameraMatrix()));
    m.engine.Frame(kStep);
    if (&m.engine.activeScene() != scene) break;  // the next match has begun
    const States state = GameController::inst->State;
    const float spread = std::abs(seatX(*level->player) - seatX(*level->enemy));
    if (mtc->targets.size() == 2 && state == States::play) {
      framedFor += kStep;
      // The glide, tilt and zoom settle in the first second after the camera takes the seats.
      const bool closing = spread > kClosingSpread && spread < lastSpread - 1e-3f;
      lastSpread = spread;
      if (framedFor < 1 || !closing) continue;
      ++run.closingFrames;
      const float onScreen =
          std::abs(picture->WorldToViewportPoint(level->player->seat->transform().position()).x -
                   picture->WorldToViewportPoint(level->enemy->seat->transform().position()).x);
      EXPECT_GE(onScreen, 0.5f) << "t " << (frame + 1) * kStep << ", seats " << spread << " apart";
      failed = onScreen < 0.5f;
    } else if (mtc->targets.size() == 1 && state == States::win) {
      // The side-on win framing, once it has turned (1 s) and glided there.
      endedFor += kStep;
      if (endedFor < 2) continue;
      ++run.bandFrames;
      for (const Cart* cart : {level->player.get(), level->enemy.get()})
        for (const Vector3& part : PartsOf(*cart)) {
          const Vector3 v = picture->WorldToViewportPoint(part);
          const bool inside = v.z > 0 && v.x > 0 && v.x < 1 && v.y >= kBandLow && v.y <= kBandHigh;
          EXPECT_TRUE(inside) << "t " << (frame + 1) * kStep << ": " << cart->gameObject().name
                              << " part at viewport (" << v.x << ", " << v.y << ")";
          failed |= !inside;
        }
    }
  }
  return run;
}

// A surface of an arena's world: land, cliff, trench, sky, or the far land behind it all.
struct Surface {
  Bounds box;
  bool farLand;  // seen only past the end of the land: where the world ends
};

// The land and backdrop of an arena: what every ray of a picture must end on.
std::vector<Surface> SurfacesOf(Scene& scene, const std::string& arena) {
  std::vector<Surface> out;
  for (const char* group : {"/Floor", "/Backdrop"}) {
    GameObject* g = scene.FindByPath(arena + group);
    EXPECT_TRUE(g) << arena + group;
    if (!g) continue;
    for (const auto& child : g->children())
      if (const MeshRenderer* mesh = child->GetComponent<MeshRenderer>())
        out.push_back({mesh->bounds(), child.get() == scene.FindByPath(arena + "/Backdrop/Land")});
  }
  return out;
}

// How far along the ray it enters the box, or a negative number if it misses.
float Entry(const Bounds& box, Vector3 from, Vector3 dir) {
  float near = 0, far = std::numeric_limits<float>::max();
  for (int axis = 0; axis < 3; ++axis) {
    const float lo = box.min()[axis], hi = box.max()[axis];
    if (std::abs(dir[axis]) < 1e-9f) {
      if (from[axis] < lo || from[axis] > hi) return -1;
      continue;
    }
    float t0 = (lo - from[axis]) / dir[axis], t1 = (hi - from[axis]) / dir[axis];
    if (t0 > t1) std::swap(t0, t1);
    near = std::max(near, t0);
    far = std::min(far, t1);
    if (near > far) return -1;
  }
  return near;
}

// A 9 × 9 grid of the picture's rays, each of which must end first on the arena's land, drop
// or sky, not on the far land behind them or on nothing. Returns the first that does not,
// as text, or empty.
std::string WorldEndSeen(const std::vector<Surface>& surfaces, const std::vector<Pose>& poses) {
  for (size_t i = 0; i < poses.size(); ++i)
    for (int gx = 0; gx <= 8; ++gx)
      for (int gy = 0; gy <= 8; ++gy) {
        auto at = [&](float ndcZ) {
          const glm::vec4 p = poses[i] * glm::vec4(gx / 4.0f - 1, gy / 4.0f - 1, ndcZ, 1);
          return Vector3(p) / p.w;
        };
        const Vector3 from = at(-1), dir = glm::normalize(at(1) - from);
        const Surface* first = nullptr;
        float nearest = std::numeric_limits<float>::max();
        for (const Surface& surface : surfaces) {
          const float t = Entry(surface.box, from, dir);
          if (t >= 0 && t < nearest) nearest = t, first = &surface;
        }
        if (!first || first->farLand)
          return "pose " + std::to_string(i) + " (frame " + std::to_string(i * 6 + 1) +
                 "), viewport (" + std::to_string(gx / 8.0f) + ", " + std::to_string(gy / 8.0f) +
                 ") shows " + (first ? "the far land" : "nothing");
      }
  return "";
}

class PlayerView : public ::testing::TestWithParam<Shape> {};

TEST_P(PlayerView, SeatsSpreadWhileClosingInNoLandEndsAndBothCartsInTheWinBand) {
  const Shape shape = GetParam();
  const Case cases[] = {
      {"FightWin.jsonl", shape, true},
      {"FightLoss.jsonl", shape, false},
  };
  std::vector<Pose> poses;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.script);
    const Seen run = Play(k);
    if (k.won) {
      EXPECT_GT(run.closingFrames, 20) << "the seats were never seen closing in";
      EXPECT_GT(run.bandFrames, 60) << "the win framing was not seen";
    }
    poses.insert(poses.end(), run.poses.begin(), run.poses.end());
  }
  // Every arena is in the scene (all inactive but one): each against every picture.
  ScriptedMatch m(shape, std::string(LANCERS_TEST_FIXTURES) + "/scripts/" + cases[0].script);
  for (const char* arena :
       {"Arenas/Meadow", "Arenas/Desert", "Arenas/Snow", "BossArenas/Volcano", "BossArenas/Castle"})
    EXPECT_EQ(WorldEndSeen(SurfacesOf(m.engine.activeScene(), arena), poses), "") << arena;
}

INSTANTIATE_TEST_SUITE_P(Screens, PlayerView,
                         ::testing::Values(Shape{540, 960}, Shape{1080, 2340}, Shape{1280, 720}),
                         [](const auto& info) { return ShapeName(info.param); });

}  // namespace
}  // namespace lancers::test
