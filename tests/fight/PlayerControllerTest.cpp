/*
 * Drives the player's cart in a headless fight and reads back its direction, strength, wheel
 * velocity, smoke and the reactions queued for the opponent. Pointer and key events are fed
 * between frames and take effect in the next one, so a check follows the frame that reads its
 * event. Very short frames step through a drag without letting a delayed reaction fire; 0.02 s
 * frames then let the physics run, and forces are worked out from the velocity gained. A fresh
 * world is loaded for each case, so no drag, smoke or pending call carries over.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/ParticleSystem.h"
#include "platform/system/LogCapture.h"
#include "platform/tween/Tweens.h"
#include "tests/fight/FightWorld.h"

namespace lancers::test {
namespace {

// One frame of pointer input and what the drive must read from it.
struct DragStep {
  enum Action { None, Down, Move, Up } action;
  float x, y;
  int goDir;
  float speed;
};

struct DragCase {
  const char* name;
  bool highSpeed;
  std::vector<DragStep> steps;
  int notifications;  // reversals passed to the opponent over the whole drag
};

// Pending reaction calls of the opponent: one per notification while none has fired yet.
int PendingReactions(FightWorld& w) {
  // Counting is destructive: the calls it counts are killed, so a second count would start from
  // nothing. Take it once, after the last step and before a reaction is due.
  return Tweens::KillAll(w.Find("Enemy")->GetComponent<EnemyController>()->gameObject());
}

// The strength is the horizontal distance from the point where the direction was last set, divided
// by controlMultiplier and capped at maxSpeed. In the second case the move to 150 sets the
// direction and the starting point, so 200 gives 50 / 100 = 0.5 and 230 gives 0.8. A reversal is
// judged against the previous pointer position: going from 260 to 259 turns the direction to -1
// and moves the starting point to 259, from where 209 gives 0.5.
TEST(PlayerDrive, DirectionAndStrengthFollowTheDrag) {
  using S = DragStep;
  const std::vector<DragCase> cases = {
      {"press and hold still",
       false,
       {{S::Down, 100, 100, 0, 0}, {S::None, 0, 0, 0, 0}, {S::Move, 100, 100, 0, 0}},
       0},
      {"first move sets the direction, the strength grows from there",
       false,
       {{S::Down, 100, 100, 0, 0},
        {S::Move, 150, 100, 1, 0},
        {S::Move, 200, 100, 1, 0.5f},
        {S::Move, 230, 100, 1, 0.8f}},
       1},
      {"further on the same way never notifies again and stays at full strength",
       false,
       {{S::Down, 100, 100, 0, 0},
        {S::Move, 101, 100, 1, 0},
        {S::Move, 201, 100, 1, 1},
        {S::Move, 600, 100, 1, 1},
        {S::Move, 900, 100, 1, 1}},
       1},
      {"a one-pixel reversal notifies and restarts the strength",
       false,
       {{S::Down, 100, 100, 0, 0},
        {S::Move, 180, 100, 1, 0},
        {S::Move, 260, 100, 1, 0.8f},
        {S::Move, 259, 100, -1, 0},
        {S::Move, 209, 100, -1, 0.5f},
        {S::Move, 210, 100, 1, 0}},
       3},
      {"leftwards first",
       false,
       {{S::Down, 300, 100, 0, 0}, {S::Move, 299, 100, -1, 0}, {S::Move, 199, 100, -1, 1}},
       1},
      {"vertical travel counts for nothing",
       false,
       {{S::Down, 100, 100, 0, 0},
        {S::Move, 140, 100, 1, 0},
        {S::Move, 140, 400, 1, 0},
        {S::Move, 190, 900, 1, 0.5f}},
       1},
      {"release stops and does not notify",
       false,
       {{S::Down, 100, 100, 0, 0},
        {S::Move, 120, 100, 1, 0},
        {S::Move, 190, 100, 1, 0.7f},
        {S::Up, 0, 0, 0, 0},
        {S::None, 0, 0, 0, 0}},
       1},
      {"a new press keeps the released state until the finger moves",
       false,
       {{S::Down, 100, 100, 0, 0},
        {S::Move, 150, 100, 1, 0},
        {S::Up, 0, 0, 0, 0},
        {S::Down, 400, 100, 0, 0},
        {S::Move, 380, 100, -1, 0}},
       2},
      {"high speed: 50 pixels give 1, 100 give the full 2",
       true,
       {{S::Down, 100, 100, 0, 0},
        {S::Move, 110, 100, 1, 0},
        {S::Move, 160, 100, 1, 1},
        {S::Move, 210, 100, 1, 2},
        {S::Move, 700, 100, 1, 2}},
       1},
  };
  for (const DragCase& c : cases) {
    SCOPED_TRACE(c.name);
    FightWorld w;
    FightWorld::Options o;
    o.highSpeed = c.highSpeed;
    ASSERT_EQ(w.Load(o), "");
    w.Play();
    w.Frame(0.001f);
    // High speed doubles the cap and halves the pixels per unit, so the full strength of 2 still
    // takes 100 pixels.
    EXPECT_EQ(w.player()->maxSpeed(), c.highSpeed ? 2 : 1);
    EXPECT_EQ(w.player()->controlMultiplier(), c.highSpeed ? 50 : 100);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const DragStep& s = c.steps[i];
      SCOPED_TRACE("step " + std::to_string(i));
      if (s.action == S::Down) w.input().PointerDown({s.x, s.y});
      if (s.action == S::Move) w.input().PointerMove({s.x, s.y});
      if (s.action == S::Up) w.input().PointerUp();
      // Millisecond frames: no reaction of the opponent (0.1 s at the earliest) fires meanwhile.
      w.Frame(0.001f);
      EXPECT_EQ(w.player()->goDir, s.goDir);
      EXPECT_NEAR(w.player()->speed(), s.speed, 1e-5);
    }
    EXPECT_EQ(PendingReactions(w), c.notifications);
  }
}

// Keys steer goDir without a pointer: no strength builds up, no reaction is queued for the
// opponent and neither wheel smokes.
TEST(PlayerDrive, ArrowKeysSetTheDirectionOnly) {
  FightWorld w;
  ASSERT_EQ(w.Load(), "");
  w.Play();
  w.Frame(0.001f);
  w.input().KeyEvent("RightArrow", true);
  w.Frame(0.001f);
  EXPECT_EQ(w.player()->goDir, 1);
  w.input().KeyEvent("LeftArrow", true);
  w.Frame(0.001f);
  EXPECT_EQ(w.player()->goDir, -1) << "both held: left wins";
  EXPECT_EQ(w.player()->speed(), 0);
  EXPECT_EQ(PendingReactions(w), 0);
  EXPECT_FALSE(w.Find("Player/WheelBack/SmokeWheels")->GetComponent<ParticleSystem>()->isPlaying());
  EXPECT_FALSE(
      w.Find("Player/WheelFront/SmokeWheels")->GetComponent<ParticleSystem>()->isPlaying());
  // Without a held pointer there is no strength, so no wheel is pushed.
  w.Run(0.2f);
  // Cart bodies have gravity scale 0 unless a test asks otherwise, so a velocity of zero means
  // that no force reached the wheel.
  EXPECT_EQ(w.body("Player/WheelBack")->velocity(), Vector2(0, 0));
  EXPECT_EQ(w.body("Player/WheelFront")->velocity(), Vector2(0, 0));
}

// The force each wheel got over the fixed steps that ran, from its change of velocity.
Vector2 ForceOn(FightWorld& w, const std::string& wheel, double steps) {
  // Force is mass times velocity over time. The whole velocity is taken as the gain, so the wheel
  // must be at rest when the counted steps begin, and steps must not be 0.
  Rigidbody2D* body = w.body(wheel);
  return body->velocity() * body->mass() / static_cast<float>(steps * Time::fixedDeltaTime());
}

TEST(PlayerDrive, WheelForcesLeanTowardsTheLeadingWheel) {
  struct ForceCase {
    const char* name;
    float from, to;  // a drag in screen pixels
    float speed;
    // The values split into a thrust of 15 along the drag and a shift of 20, added at the front
    // and taken off at the back: forwards 15 - 20 = -5 and 15 + 20 = 35, backwards -15 - 20 = -35
    // and -15 + 20 = 5. The shift cancels in the sum.
    float back, front;  // force along x per unit of speed
  } cases[] = {
      {"forwards at half strength", 100, 150, 0.5f, -5, 35},
      {"forwards at full strength", 100, 300, 1, -5, 35},
      {"backwards at full strength", 300, 100, 1, -35, 5},
  };
  for (const ForceCase& c : cases) {
    SCOPED_TRACE(c.name);
    FightWorld w;
    ASSERT_EQ(w.Load(), "");
    w.Play();
    w.Frame(0.001f);
    // A one-pixel move sets the direction; the drag from there sets the strength.
    float dir = c.to > c.from ? 1.0f : -1.0f;
    w.input().PointerDown({c.from, 100});
    w.Frame(0.001f);
    w.input().PointerMove({c.from + dir, 100});
    w.Frame(0.001f);
    // For the drag from 100 to 150 the direction is set at 101 and the pointer ends at 151, so the
    // strength is 50 / 100 = 0.5; the 200-pixel drags are capped at 1.
    w.input().PointerMove({c.to + dir, 100});
    w.Frame(0.001f);
    ASSERT_NEAR(w.player()->speed(), c.speed, 1e-6);
    double before = Time::fixedTime();
    for (int i = 0; i < 10; ++i) w.Frame(0.02f);
    // The steps are taken from the fixed clock and not from the ten frames, because a frame need
    // not hold exactly one fixed step.
    double steps = (Time::fixedTime() - before) / Time::fixedDeltaTime();
    ASSERT_GT(steps, 5);
    Vector2 back = ForceOn(w, "Player/WheelBack", steps);
    Vector2 front = ForceOn(w, "Player/WheelFront", steps);
    EXPECT_NEAR(back.x, c.back * c.speed, 1e-3);
    EXPECT_NEAR(front.x, c.front * c.speed, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-4);
    EXPECT_NEAR(front.y, 0, 1e-4);
    // Together the two always push 2 × thrust × strength the way the drag went.
    EXPECT_NEAR(back.x + front.x, dir * 2 * 15 * c.speed, 1e-3);
  }
}

TEST(PlayerDrive, ForcesFollowTheCartsTurnAndSkipBrokenWheels) {
  FightWorld w;
  ASSERT_EQ(w.Load(), "");
  // Turned a quarter round and lifted clear of the floor.
  w.Find("Player")->transform().SetEulerAngles({0, 0, 90});
  w.Find("Player")->transform().SetPosition({0, 10, 0});
  w.playerCart()->wheels[0]->hp = 0;  // the back wheel is broken
  w.Play();
  w.Frame(0.001f);
  w.input().PointerDown({100, 100});
  w.Frame(0.001f);
  w.input().PointerMove({101, 100});
  w.Frame(0.001f);
  w.input().PointerMove({201, 100});
  w.Frame(0.001f);
  double before = Time::fixedTime();
  for (int i = 0; i < 10; ++i) w.Frame(0.02f);
  double steps = (Time::fixedTime() - before) / Time::fixedDeltaTime();
  Vector2 front = ForceOn(w, "Player/WheelFront", steps);
  EXPECT_NEAR(front.x, 0, 1e-3);
  EXPECT_NEAR(front.y, 35, 1e-3) << "the cart's right is the world's up";
  // A wheel at hp 0 is left out, and its share does not pass to the front wheel, which still gets
  // 35.
  EXPECT_EQ(w.body("Player/WheelBack")->velocity(), Vector2(0, 0));
}

TEST(PlayerDrive, NothingHappensOutsidePlay) {
  for (auto state : {GameController::States::draw, GameController::States::win,
                     GameController::States::gameover, GameController::States::start}) {
    SCOPED_TRACE(static_cast<int>(state));
    FightWorld w;
    ASSERT_EQ(w.Load(), "");
    // Set before the first frame, so the controller never sees play. The input that follows would
    // set a direction in play, by drag and by key.
    w.game().State = state;
    w.Frame(0.001f);
    w.input().PointerDown({100, 100});
    w.Frame(0.001f);
    w.input().PointerMove({300, 100});
    w.Frame(0.001f);
    w.input().KeyEvent("RightArrow", true);
    for (int i = 0; i < 10; ++i) w.Frame(0.02f);
    EXPECT_EQ(w.player()->goDir, 0);
    EXPECT_EQ(w.player()->speed(), 0);
    EXPECT_FALSE(w.player()->smokeBack) << "the smoke lookup waits for the fight too";
    EXPECT_FALSE(w.player()->smokeFront);
    EXPECT_EQ(PendingReactions(w), 0);
    EXPECT_EQ(w.body("Player/WheelFront")->velocity(), Vector2(0, 0));
  }
}

// A drive that is running when the match ends pushes no more, though the finger stays down.
TEST(PlayerDrive, AMatchEndStopsTheWheelForces) {
  for (auto state : {GameController::States::win, GameController::States::gameover}) {
    SCOPED_TRACE(static_cast<int>(state));
    FightWorld w;
    ASSERT_EQ(w.Load(), "");
    w.Play();
    w.Frame(0.001f);
    w.input().PointerDown({100, 100});
    w.Frame(0.001f);
    w.input().PointerMove({101, 100});
    w.Frame(0.001f);
    w.input().PointerMove({201, 100});
    for (int i = 0; i < 3; ++i) w.Frame(0.02f);
    ASSERT_EQ(w.player()->goDir, 1);
    ASSERT_GT(w.player()->speed(), 0);
    ASSERT_GT(w.body("Player/WheelFront")->velocity().x, 0) << "the drive pushed in play";
    w.game().State = state;
    // With the wheels put to rest after the state change, speed left over from play cannot be
    // mistaken for a new push.
    for (const char* wheel : {"Player/WheelFront", "Player/WheelBack"})
      w.body(wheel)->SetVelocity({0, 0});
    for (int i = 0; i < 10; ++i) w.Frame(0.02f);
    EXPECT_EQ(w.body("Player/WheelFront")->velocity(), Vector2(0, 0));
    EXPECT_EQ(w.body("Player/WheelBack")->velocity(), Vector2(0, 0));
  }
}

TEST(PlayerDrive, SmokeFollowsTheDirectionAndStopsOnRelease) {
  FightWorld w;
  ASSERT_EQ(w.Load(), "");
  w.Play();
  w.Frame(0.001f);
  auto* back = w.Find("Player/WheelBack/SmokeWheels")->GetComponent<ParticleSystem>();
  auto* front = w.Find("Player/WheelFront/SmokeWheels")->GetComponent<ParticleSystem>();
  ASSERT_EQ(w.player()->smokeBack.get(), back);
  ASSERT_EQ(w.player()->smokeFront.get(), front);
  // The back smoke is turned to blow the other way; the front one is left as it is.
  EXPECT_NEAR(back->transform().localEulerAngles().y, 180, 1e-3);
  EXPECT_NEAR(front->transform().localEulerAngles().y, 0, 1e-3);

  w.input().PointerDown({100, 100});
  w.input().PointerMove({120, 100});
  w.Frame(0.001f);
  w.input().PointerMove({140, 100});
  w.Frame(0.001f);
  EXPECT_TRUE(back->isEmitting());
  EXPECT_FALSE(front->isEmitting());
  w.input().PointerMove({130, 100});
  w.Frame(0.001f);
  EXPECT_FALSE(back->isEmitting());
  EXPECT_TRUE(front->isEmitting());
  w.input().PointerUp();
  w.Frame(0.001f);
  EXPECT_FALSE(back->isEmitting());
  EXPECT_FALSE(front->isEmitting());
  // The lookups succeeded once; a second frame does not turn the back smoke again.
  w.Frame(0.001f);
  // One more half turn would have brought the angle back round to 0.
  EXPECT_NEAR(back->transform().localEulerAngles().y, 180, 1e-3);
}

TEST(PlayerDrive, MissingWheelsOrSmokeSkipTheSmoke) {
  struct SmokeCase {
    const char* name;
    bool noBackWheel, noFrontWheel, noSmokeChildren;
  } cases[] = {
      {"no back wheel", true, false, false},
      {"no front wheel", false, true, false},
      {"no wheels at all", true, true, false},
      {"wheels without smoke", false, false, true},
  };
  for (const SmokeCase& c : cases) {
    SCOPED_TRACE(c.name);
    FightWorld w;
    ASSERT_EQ(w.Load(), "");
    Cart* cart = w.playerCart();
    // Only the cart's reference is cleared; the wheel object and its smoke child stay in the
    // scene, so the lookup has to go through the cart.
    if (c.noBackWheel) cart->backWheel = nullptr;
    if (c.noFrontWheel) cart->frontWheel = nullptr;
    if (c.noSmokeChildren) {
      // Removed at once, so that the children are gone before the first frame in play looks for
      // them.
      DestroyImmediate(w.Find("Player/WheelBack/SmokeWheels"));
      DestroyImmediate(w.Find("Player/WheelFront/SmokeWheels"));
    }
    w.Play();
    w.input().PointerDown({100, 100});
    w.Frame(0.001f);
    w.input().PointerMove({150, 100});
    w.Frame(0.001f);
    w.input().PointerMove({140, 100});
    w.Frame(0.001f);
    w.input().PointerUp();
    w.Frame(0.001f);
    // The two sides are independent: a missing back wheel does not keep the front smoke from being
    // found.
    EXPECT_EQ(static_cast<bool>(w.player()->smokeBack), !c.noBackWheel && !c.noSmokeChildren);
    EXPECT_EQ(static_cast<bool>(w.player()->smokeFront), !c.noFrontWheel && !c.noSmokeChildren);
    // Two calls: the move to 150 sets the direction and the move to 140 reverses it; the release
    // adds none.
    EXPECT_EQ(PendingReactions(w), 2) << "the drive itself is unaffected";
  }
}

TEST(PlayerDrive, SetUpCollectsActiveWheelVisualsInHierarchyOrder) {
  FightWorld w;
  ASSERT_EQ(w.Load(), "");
  // Switched off before the first frame, in which the controller gathers its wheels.
  w.Find("Player/WheelFront")->GetComponent<WheelVisual>()->SetEnabled(false);
  w.Frame(0.001f);
  ASSERT_EQ(w.player()->wheels.size(), 1u);
  EXPECT_EQ(&w.player()->wheels[0]->gameObject(), w.Find("Player/WheelBack"));
  // The match is still in draw here, so unlike the smoke lookup this set-up does not wait for
  // play.
  EXPECT_EQ(w.player()->enemyController(), w.enemy());
}

TEST(PlayerDrive, IncrementalHealthLogsTheLevelAndScalesThePieces) {
  FightWorld w;
  FightWorld::Options o;
  o.incremental = true;
  ASSERT_EQ(w.Load(o), "");
  // Set between loading and the first frame, because the level is read in that frame.
  w.game().upgradeManager->lvlHealth = 7;
  LogCapture log;
  w.Frame(0.001f);
  std::vector<std::string> texts;
  for (const auto& line : log.lines()) texts.push_back(line.text);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "7"), texts.end());
  // Every active piece of the cart was scaled: seat, both wheels and the spear.
  int scaled = 0;
  for (const auto& t : texts)
    if (t.rfind("player hp", 0) == 0) ++scaled;
  EXPECT_EQ(scaled, 4);
}

}  // namespace
}  // namespace lancers::test
