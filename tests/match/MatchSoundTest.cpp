/*
 * Checks which sounds are heard at each moment of a match, using the real Match scene rather than
 * a reduced world. The MatchSounds fixture loads the scene and offers helpers that act as a
 * pointer or a collision, and Playing turns the audio manager's state into a string to compare.
 * The later tests cover what outlives a reload and what a cue does with no manager. All of them go
 * through the shared AudioManager::instance, and the first two also through GameController::inst.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "drawing/Cart.h"
#include "drawing/Piece.h"
#include "fight/CannonLauncherScript.h"
#include "fight/Coin.h"
#include "fight/Rider.h"
#include "match/AudioManager.h"
#include "match/GameController.h"
#include "match/LevelManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectLookup.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/physics/Collision2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/ClickByPath.h"
#include "progression/UpgradeManager.h"
#include "tests/support/ShippedGameEngine.h"

namespace lancers::test {
namespace {

// The shipped match, a second after it has loaded: drawing, with the music on.
struct MatchSounds : testing::ShippedGameEngine {
  // Uses EXPECT because a fatal assertion cannot return from a constructor, so tests still have to
  // check the singletons themselves. The hook captures `this`, so the fixture must stay at one
  // address while its engine runs.
  MatchSounds() {
    engine.screen().width = 540;
    engine.screen().height = 960;
    engine.AddPhaseHook(FramePhase::Input, [this] { engine.input().BeginFrame(); });
    EXPECT_EQ(engine.scenes().LoadSceneNow("Match"), std::nullopt);
    Seconds(1);
  }
  AudioManager& audio() { return *AudioManager::instance; }
  // Has to return a reference even for an unknown name, so it records a failure and falls back to
  // the first sound.
  AudioSource& Source(const std::string& name) {
    for (Sound& s : audio().sounds)
      if (s.name == name) return *s.source;
    ADD_FAILURE() << "no sound " << name;
    return *audio().sounds.at(0).source;
  }
  // The sounds playing now besides the music, in list order.
  std::string Playing() {
    // Each name is followed by a space, and the order is that of the list, not of starting.
    // Silence gives "", two sounds something like "spear lose ".
    std::string names;
    for (Sound& s : audio().sounds)
      if (s.name != "bgm" && s.source && s.source->isPlaying()) names += s.name + " ";
    return names;
  }
  LevelManager& level() { return *GameController::inst->levelManager; }
  // One pointer frame at a world point of the drawing plane.
  void PointerAt(const char* phase, float x, float y) {
    // Converted through the main camera, so callers can give world coordinates while the input
    // receives screen pixels. Any phase other than "down" counts as a move.
    const Vector3 at = Camera::main()->WorldToScreenPoint({x, y, 0});
    std::string(phase) == "down" ? engine.input().PointerDown({at.x, at.y})
                                 : engine.input().PointerMove({at.x, at.y});
    Seconds(1.0f / 60);
  }
  // The player's seat touches the opponent's seat at `speed`.
  void SeatsMeet(float speed) {
    // Calls the handler directly with a made-up collision, so the speed is exact and no physics
    // step is involved.
    Piece& mine = *level().player->seat;
    Collision2D touch;
    touch.gameObject = &level().enemy->seat->gameObject();
    touch.relativeVelocity = {speed, 0};
    mine.OnCollisionEnter2D(touch);
  }
};

TEST(MatchSounds, EachMomentOfAMatchPlaysItsSound) {
  // `act` triggers the moment and `heard` is the exact Playing() string expected after it, with ""
  // for silence. The seat speeds 3, 10 and 25 fall into the silent, light and heavy bands.
  struct Case {
    const char* moment;
    std::function<void(MatchSounds&)> act;
    const char* heard;
  } cases[] = {
      {"a button click",
       [](MatchSounds& m) { EXPECT_EQ(ClickByPath(m.engine, "Canvas/DrawLayer/SettingsButton"), ""); },
       "click "},
      {"a growing stroke",
       [](MatchSounds& m) {
         m.PointerAt("down", -3.6f, 0);
         // Six moves of (0.1, 0.05) take the pointer from (-3.6, 0) to (-3.0, 0.3), one frame
         // each, and it is never released, so the stroke is still growing when the sounds are
         // read.
         for (int i = 1; i <= 6; ++i) m.PointerAt("move", -3.6f + 0.1f * i, 0.05f * i);
       },
       "ink "},
      {"a graze", [](MatchSounds& m) { m.SeatsMeet(3); }, ""},
      {"a light hit", [](MatchSounds& m) { m.SeatsMeet(10); }, "hit_light "},
      {"a heavy hit", [](MatchSounds& m) { m.SeatsMeet(25); }, "hit_heavy "},
      {"a lance on the rider",
       [](MatchSounds& m) {
         // Set directly, so the hit is handled as in a running fight without going through the
         // start of one.
         GameController::inst->State = GameController::States::play;
         GameObject& lance = m.level().enemy->weapons.at(0)->gameObject();
         lance.SetLayer(12);
         Collision2D touch;
         touch.gameObject = &lance;
         m.level().player->seat->GetComponent<Rider>()->OnCollisionEnter2D(touch);
       },
       "spear lose "},
      {"a caught coin",
       [](MatchSounds& m) {
         GameObject* coin = m.engine.activeScene().CreateGameObject("Coin");
         coin->AddComponent<Coin>()->PickUp();
         m.Seconds(0.55f);
       },
       "coin "},
      {"a cannon shot",
       [](MatchSounds& m) {
         GameController::inst->State = GameController::States::play;
         m.engine.activeScene()
             .FindByPath("RVCannon")
             ->GetComponent<CannonLauncherScript>()
             ->LaunchProjectile();
       },
       "cannon "},
      {"a win", [](MatchSounds&) { GameController::inst->Win(); }, "win "},
      {"a loss", [](MatchSounds&) { GameController::inst->Lose(); }, "lose "},
      {"a bought level",
       [](MatchSounds&) { GameController::inst->upgradeManager->AfterUpgrade(false); }, "upgrade "},
      {"levels set without a purchase",
       [](MatchSounds&) { GameController::inst->upgradeManager->AfterUpgrade(true); }, ""},
  };
  // Every row gets its own fixture, so a sound or state left by one moment cannot reach the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moment);
    MatchSounds m;
    ASSERT_TRUE(AudioManager::instance && GameController::inst);
    // The seat collisions rely on the two carts being on different layers, so that is confirmed
    // before acting.
    ASSERT_NE(m.level().player->seat->gameObject().layer(),
              m.level().enemy->seat->gameObject().layer());
    // Silence beforehand proves that whatever is heard afterwards came from `act`.
    EXPECT_EQ(m.Playing(), "");
    c.act(m);
    EXPECT_EQ(m.Playing(), c.heard);
    // No moment may stop the music, not even a win or a loss.
    EXPECT_TRUE(m.Source("bgm").isPlaying());
  }
}

// Every way out of a match reloads the scene; the music goes on from where it was.
TEST(MatchSounds, TheMusicPlaysOnAcrossAMatchReload) {
  MatchSounds m;
  AudioManager* manager = AudioManager::instance.get();
  AudioSource* music = &m.Source("bgm");
  // Kept only to compare addresses; it is not dereferenced after the restart.
  const GameController* first = GameController::inst.get();
  GameController::inst->Restart();
  m.Seconds(1);
  ASSERT_TRUE(GameController::inst);
  EXPECT_NE(GameController::inst.get(), first);
  EXPECT_EQ(AudioManager::instance.get(), manager);
  // The reloaded scene must not leave a second manager beside the surviving one.
  EXPECT_EQ(FindObjectsOfType<AudioManager>().size(), 1u);
  EXPECT_EQ(&m.Source("bgm"), music);
  EXPECT_TRUE(music->isPlaying());
  // The fixture has run one second and the restart adds another, so continuous music is near 2.
  // Music begun again at the reload could have reached only about 1.
  EXPECT_GT(music->time(), 1.5);
}

// Game code may ask for a sound in a world without a manager: nothing happens.
TEST(MatchSounds, ACueWithoutAManagerDoesNothing) {
  // An engine with no scene loaded, so no manager has been created.
  testing::ShippedGameEngine world;
  ASSERT_FALSE(AudioManager::instance);
  AudioManager::Cue("click");
  AudioManager::Cue("nope", 1.5f);
  // The cues must not create a manager on demand either.
  EXPECT_FALSE(AudioManager::instance);
}

}  // namespace
}  // namespace lancers::test
