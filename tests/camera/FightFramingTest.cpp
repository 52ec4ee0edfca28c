// The shipped match scene through a whole scripted fight, a lost one and a won one, at phone and
// desktop screen shapes: both carts whole in the picture until the match is decided, the
// remaining cart in the end framing, and every arena filling the picture at every camera pose
// the fights went through.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/RegisterTypes.h"
#include "app/SessionHookBinding.h"
#include "camera/MultipleTargetCamera.h"
#include "drawing/Cart.h"
#include "drawing/Piece.h"
#include "match/GameController.h"
#include "match/LevelManager.h"
#include "match/SaveGame.h"
#include "platform/core/Engine.h"
#include "platform/core/JsonRecord.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/input/SessionPump.h"
#include "platform/input/SessionScript.h"
#include "platform/render/Camera.h"
#include "platform/system/Prefs.h"
#include "tests/support/ShippedGameEngine.h"

namespace lancers::test {
namespace {

struct Shape {
  int width, height;
};

// What the fight camera showed in one frame: enough to test an arena against it afterwards.
struct Pose {
  Matrix4 viewToWorld;  // inverse of projection × world-to-camera
};

struct ScriptedMatch : testing::ShippedGameEngine {
  ScriptedMatch(Shape shape, const std::string& script) {
    engine.screen().width = shape.width;
    engine.screen().height = shape.height;
    std::string error;
    std::optional<SessionScript> loaded =
        SessionScript::Load(std::string(LANCERS_TEST_FIXTURES) + "/scripts/" + script, error);
    EXPECT_TRUE(loaded) << error;
    KeepTheFightsTheScriptsWereMadeFor();
    EXPECT_EQ(engine.scenes().LoadSceneNow("Match"), std::nullopt);
    pump = std::make_unique<SessionPump>(engine);
    BindSessionHooks(engine, pump->hooks());
    if (loaded)
      pump->SetScript(std::make_unique<SessionPlayer>(std::move(loaded->events), loaded->file));
    pump->Install();
  }
  std::unique_ptr<SessionPump> pump;

  // The scripts were made against opponent 0 on the first blueprint, once the first scripted
  // match; a kept pairing past the scripted matches gives the same match.
  static void KeepTheFightsTheScriptsWereMadeFor() {
    SaveGame record;
    record.gamesWin = record.gamesPlayed = 5;
    PairPlayerEnemy kept;
    kept.playerIndex = 0;
    kept.enemyIndex = 0;
    record.enemyData = kept;
    Prefs::SetString(GameController::kSettingsKey, JsonRecord::ToJson(record));
  }
};

// Every piece and wheel of the cart inside the picture, with a margin, in front of the camera.
// Returns the first one that is not, as text, or empty.
std::string OutOfView(const Camera& camera, const Cart& cart) {
  std::vector<const Piece*> parts;
  for (const Ref<Piece>& p : cart.pieces)
    if (p) parts.push_back(p.get());
  for (const Ref<Piece>& p : cart.wheels)
    if (p) parts.push_back(p.get());
  for (const Piece* part : parts) {
    const Vector3 v = camera.WorldToViewportPoint(part->transform().position());
    if (v.z <= 0 || v.x < 0.02f || v.x > 0.98f || v.y < 0.05f || v.y > 0.9f)
      return part->gameObject().name + " at viewport (" + std::to_string(v.x) + ", " +
             std::to_string(v.y) + ")";
  }
  return "";
}

struct FightRun {
  std::vector<Pose> poses;
  bool decided = false;
};

// Plays the script up to `seconds`, checking the framing each frame; keeps the camera poses.
FightRun PlayAndCheck(Shape shape, const std::string& script, float seconds) {
  ScriptedMatch m(shape, script);
  FightRun run;
  Scene* scene = &m.engine.activeScene();
  LevelManager* level = scene->FindObjectOfType<LevelManager>();
  MultipleTargetCamera* mtc = scene->FindObjectOfType<MultipleTargetCamera>();
  Camera* fight = scene->FindByPath("FightCamera")->GetComponent<Camera>();
  float framedFor = 0;  // seconds since the camera took both seats
  float endedFor = 0;   // seconds since the end framing was asked for
  bool lost = false;
  for (int frame = 0; frame < int(seconds * 60); ++frame) {
    m.engine.Frame(1.0f / 60);
    if (&m.engine.activeScene() != scene) break;  // the next match has begun
    const GameController::States state = GameController::inst->State;
    if (mtc->targets.size() == 2 && state == GameController::States::play) {
      framedFor += 1.0f / 60;
      // Glide and tilt take the first second after the camera takes the seats.
      if (framedFor < 1) continue;
      run.poses.push_back({glm::inverse(fight->projectionMatrix() * fight->worldToCameraMatrix())});
      for (const Cart* cart : {level->player.get(), level->enemy.get()}) {
        const std::string out = OutOfView(*fight, *cart);
        EXPECT_EQ(out, "") << "t " << frame / 60.0f << ": " << cart->gameObject().name;
        if (!out.empty()) return run;
      }
    } else if (mtc->targets.size() == 2 && framedFor >= 1) {
      // Decided, before the end framing is asked for: the loser may be falling out of the
      // picture, the cart that stays has its seat in it.
      const bool lostNow = state == GameController::States::gameover;
      const Vector3 v = fight->WorldToViewportPoint(
          (lostNow ? level->enemy : level->player)->seat->transform().position());
      EXPECT_TRUE(v.z > 0 && v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1) << "t " << frame / 60.0f;
    } else if (mtc->targets.size() == 1) {
      // The end framing: after its first half second of glide the cart that is followed is
      // whole in the picture while it is on the arena (a winner that rolls off after the bell
      // falls on its own).
      run.decided = true;
      endedFor += 1.0f / 60;
      lost = state == GameController::States::gameover;
      const Cart& followed = lost ? *level->enemy : *level->player;
      run.poses.push_back({glm::inverse(fight->projectionMatrix() * fight->worldToCameraMatrix())});
      if (endedFor < 0.5f || followed.seat->transform().position().y < -1.5f) continue;
      const std::string out = OutOfView(*fight, followed);
      EXPECT_EQ(out, "") << "t " << frame / 60.0f << ": followed " << followed.gameObject().name;
      if (!out.empty()) return run;
      EXPECT_LE(fight->fieldOfView, 78.0f);
    }
  }
  return run;
}

// A point of the picture (viewport x, y in [0, 1]) as a ray from the near plane.
void Ray(const Pose& pose, float x, float y, Vector3& from, Vector3& dir) {
  auto at = [&](float ndcZ) {
    const glm::vec4 p = pose.viewToWorld * glm::vec4(x * 2 - 1, y * 2 - 1, ndcZ, 1);
    return Vector3(p) / p.w;
  };
  from = at(-1);
  dir = glm::normalize(at(1) - from);
}

struct Box {
  Vector3 low, high;
};

Box BoxOf(const GameObject& object) {
  const Vector3 c = object.transform().position(), half = object.transform().lossyScale() * 0.5f;
  return {c - glm::abs(half), c + glm::abs(half)};
}

// Every ray of the picture ends on the arena's backdrop or on its floor block, and whatever
// passes the floor's front below its top meets the cliff, not the sky colour underneath.
void ExpectArenaFillsThePicture(Scene& scene, const std::string& arena,
                                const std::vector<Pose>& poses) {
  SCOPED_TRACE(arena);
  GameObject* sky = scene.FindByPath(arena + "/Backdrop/Sky");
  GameObject* land = scene.FindByPath(arena + "/Backdrop/Land");
  GameObject* ground = scene.FindByPath(arena + "/Floor/Ground");
  GameObject* cliff = scene.FindByPath(arena + "/Floor/Cliff");
  ASSERT_TRUE(sky && land && ground && cliff);
  const Box backdrops[] = {BoxOf(*sky), BoxOf(*land)};
  const Box top = BoxOf(*ground), deep = BoxOf(*cliff);
  EXPECT_GE(deep.high.y, top.low.y) << "the cliff leaves a gap under the ground";
  const float front = std::min(top.low.z, deep.low.z);
  int misses = 0;
  for (size_t i = 0; i < poses.size(); i += 4) {
    for (int gx = 0; gx <= 4; ++gx)
      for (int gy = 0; gy <= 4; ++gy) {
        Vector3 from, dir;
        Ray(poses[i], gx / 4.0f, gy / 4.0f, from, dir);
        ASSERT_GT(dir.z, 0);
        bool onBackdrop = false;
        for (const Box& b : backdrops) {
          const Vector3 p = from + dir * ((b.low.z - from.z) / dir.z);
          onBackdrop |= p.x >= b.low.x && p.x <= b.high.x && p.y >= b.low.y && p.y <= b.high.y;
        }
        const Vector3 atFront = from + dir * ((front - from.z) / dir.z);
        const bool underFloor = atFront.x > top.low.x && atFront.x < top.high.x &&
                                atFront.y < top.high.y && atFront.z > from.z;
        const bool onCliff = atFront.y >= std::min(top.low.y, deep.low.y);
        if (!onBackdrop || (underFloor && !onCliff)) {
          if (++misses <= 3)
            ADD_FAILURE() << "pose " << i << " viewport (" << gx / 4.0f << ", " << gy / 4.0f
                          << ") shows " << (onBackdrop ? "the floor's underside" : "no backdrop");
        }
      }
  }
  EXPECT_EQ(misses, 0);
}

class FightFraming : public ::testing::TestWithParam<Shape> {};

TEST_P(FightFraming, BothCartsInViewUntilDecidedThenTheFollowedOneAndTheArenasFillThePicture) {
  std::vector<Pose> poses;
  for (const char* script : {"FightLoss.jsonl", "FightWin.jsonl"}) {
    SCOPED_TRACE(script);
    FightRun run = PlayAndCheck(GetParam(), script, 13.5f);
    EXPECT_TRUE(run.decided);
    EXPECT_GT(run.poses.size(), 250u);
    poses.insert(poses.end(), run.poses.begin(), run.poses.end());
  }
  // The arenas are all in the scene (inactive but one): test each against every pose.
  ScriptedMatch m(GetParam(), "FightLoss.jsonl");
  for (const char* arena :
       {"Arenas/Meadow", "Arenas/Desert", "Arenas/Snow", "BossArenas/Volcano", "BossArenas/Castle"})
    ExpectArenaFillsThePicture(m.engine.activeScene(), arena, poses);
}

INSTANTIATE_TEST_SUITE_P(Screens, FightFraming,
                         ::testing::Values(Shape{540, 960}, Shape{540, 1170}, Shape{1280, 720}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace lancers::test
