/*
 * Checks how the opponent's cart chooses its direction and pushes its wheels. A turn by the player
 * reaches the opponent as a reaction delayed by a random 0.1 to 0.5 s of real time, which then
 * sets the opposite of the player's direction at that moment. Separately, FixedUpdate turns the
 * cart at its walls and drives the wheels. Many tests set the time scale to 0, which stops the
 * simulation while reactions still come due, and then call FixedUpdate by hand to examine a single
 * step.
 */
#include <gtest/gtest.h>

#include "platform/system/LogCapture.h"
#include "platform/system/Rand.h"
#include "tests/fight/FightWorld.h"

namespace lancers::test {
namespace {

// Starts the fight and lets the first frame run the set-ups.
void StartFight(FightWorld& w) {
  w.Play();
  w.Frame();
}

// The opponent's reaction to a player who drives `playerDir`, with the simulation stopped so
// that nothing moves meanwhile (the reaction counts real time).
void ReactTo(FightWorld& w, int playerDir) {
  // The player's direction has to stay set for the whole wait, since the reaction reads it when it
  // comes due; 0.55 s outlasts the longest delay. It is then cleared without a notification, so
  // the opponent keeps its new direction: `ReactTo(w, -1)` leaves it driving +1. The time scale is
  // 1 again on return.
  w.player()->goDir = playerDir;
  w.enemy()->onPlayerChangeDir();
  Time::SetTimeScale(0);
  w.Run(0.55f);
  Time::SetTimeScale(1);
  w.player()->goDir = 0;
}

// A drag of the real pointer to the right (or left) by 40 pixels from the middle.
void Drag(FightWorld& w, float dir) {
  // The press and the move get a frame each, so the move is seen as a drag from a known start. The
  // pointer is still down on return; a caller that wants a release does it itself.
  w.input().PointerDown({270, 300});
  w.Frame();
  w.input().PointerMove({270 + 40 * dir, 300});
  w.Frame();
}

TEST(OpponentDrive, StandsStillUntilThePlayerFirstTurns) {
  FightWorld w;
  ASSERT_EQ(w.Load(), "");
  StartFight(w);
  EXPECT_EQ(w.enemy()->mult(), 0.5f);
  EXPECT_EQ(w.enemy()->playerController(), w.player());
  // A press without a move is no turn. After a full second the speeds are exactly zero, so nothing
  // has pushed the wheels.
  w.input().PointerDown({270, 300});
  w.Run(1);
  EXPECT_EQ(w.enemy()->goDir(), 0);
  EXPECT_EQ(w.body("Enemy/WheelBack")->velocity(), Vector2(0, 0));
  EXPECT_EQ(w.body("Enemy/WheelFront")->velocity(), Vector2(0, 0));
}

TEST(OpponentDrive, MirrorsAReversalAfterATenthToHalfASecond) {
  // Different draws before the reversal give different reaction times; all must fall in range,
  // and they must not all be the same.
  float shortest = 1, longest = 0;
  for (int draws = 0; draws < 8; ++draws) {
    SCOPED_TRACE(draws);
    FightWorld w;
    ASSERT_EQ(w.Load(), "");
    StartFight(w);
    // Throwing away 0 to 7 numbers makes the reaction draw from a different place in the random
    // sequence.
    for (int i = 0; i < draws; ++i) Rand::value();
    Drag(w, +1);
    ASSERT_EQ(w.player()->goDir, 1);
    float turnedAt = Time::unscaledTime();
    // The reaction comes in real time, even with the simulation stopped.
    Time::SetTimeScale(0);
    while (w.enemy()->goDir() == 0 && Time::unscaledTime() < turnedAt + 1) w.Frame();
    // The loop above gives up after one second, so a reaction that never comes fails the checks
    // below instead of hanging the test.
    float delay = Time::unscaledTime() - turnedAt;
    EXPECT_EQ(w.enemy()->goDir(), -1);
    EXPECT_GE(delay, 0.1f - 1e-4f);
    // A reaction is noticed at the end of a frame, hence one frame of 1/60 s on top of the half
    // second.
    EXPECT_LE(delay, 0.5f + 1.0f / 60 + 1e-4f);
    shortest = std::min(shortest, delay);
    longest = std::max(longest, delay);
  }
  EXPECT_LT(shortest, longest);
}

TEST(OpponentDrive, TheReactionTakesThePlayersDirectionWhenItComes) {
  struct ReactionCase {
    const char* name;
    int before;      // the opponent's direction before the drag
    float first;     // drag direction
    float thenMove;  // a later move (0: none)
    bool release;    // the finger leaves before the reaction
    float expected;  // the opponent's direction once every reaction has come
  } cases[] = {
      {"a charge is answered by a charge", +1, +1, 0, false, -1},
      {"a retreat is answered by a retreat", -1, -1, 0, false, +1},
      {"a release within the reaction time leaves it standing", +1, +1, 0, true, 0},
      {"a second reversal before the first reaction: both take the latest", -1, +1, -1, false, +1},
  };
  for (const ReactionCase& c : cases) {
    SCOPED_TRACE(c.name);
    FightWorld w;
    ASSERT_EQ(w.Load(), "");
    StartFight(w);
    // Puts the opponent into its starting direction through an ordinary reaction, so the sign is
    // reversed here.
    ReactTo(w, -c.before);
    ASSERT_EQ(w.enemy()->goDir(), c.before);
    Drag(w, c.first);
    if (c.thenMove != 0) {
      // Moves 5 pixels back from where the drag ended, from 310 to 305 for a drag to the right.
      // That is enough to reverse the player while the first reaction is still pending.
      w.input().PointerMove({270 + 40 * c.first - 5 * c.first, 300});
      w.Frame();
      ASSERT_EQ(w.player()->goDir, static_cast<int>(c.thenMove));
    }
    if (c.release) {
      w.input().PointerUp();
      w.Frame();
    }
    Time::SetTimeScale(0);
    // Long enough for both reactions in the last case. Each reads the direction at its own time,
    // so both give +1.
    w.Run(0.6f);
    EXPECT_EQ(w.enemy()->goDir(), c.expected);
  }
}

TEST(OpponentDrive, KeepsDrivingAfterALateReleaseAndUndoesAWallTurnOnAPendingReaction) {
  FightWorld w;
  ASSERT_EQ(w.Load(), "");
  StartFight(w);
  Drag(w, -1);
  Time::SetTimeScale(0);
  w.Run(0.6f);
  ASSERT_EQ(w.enemy()->goDir(), 1);
  w.input().PointerUp();
  w.Run(0.6f);
  EXPECT_EQ(w.enemy()->goDir(), 1) << "the release itself is not passed on";

  // A reversal is pending when the wall turns the cart: the reaction, coming later, wins.
  w.player()->goDir = -1;
  w.enemy()->onPlayerChangeDir();
  w.Find("Enemy/Seat")->transform().SetPosition({21, 1, 0});
  // With the time scale at 0 no fixed step runs by itself, so the wall check is called by hand.
  // For the same reason the seat, still beyond the wall, cannot turn the cart again during the
  // wait below.
  w.enemy()->FixedUpdate();
  EXPECT_EQ(w.enemy()->goDir(), -1);
  w.Run(0.6f);
  EXPECT_EQ(w.enemy()->goDir(), 1);
}

// The walls lie at 20 and -4, and standing exactly on one does not count. Beyond a wall the cart
// turns if it is driving outwards: at 25 a cart driving +1 turns, one already driving -1 carries
// on. The right wall logs its turn, the left one does not.
TEST(OpponentDrive, TurnsOnlyBeyondItsWalls) {
  struct WallCase {
    float seatX;
    int driving;
    float after;
    bool logged;
  } cases[] = {
      {20, +1, +1, false}, {20.01f, +1, -1, true},  {25, +1, -1, true},  {25, -1, -1, false},
      {-4, -1, -1, false}, {-4.01f, -1, +1, false}, {-9, -1, +1, false}, {-9, +1, +1, false},
      {8, +1, +1, false},  {8, -1, -1, false},
  };
  for (const WallCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "seat at " << c.seatX << " driving " << c.driving);
    FightWorld w;
    ASSERT_EQ(w.Load(), "");
    StartFight(w);
    ReactTo(w, -c.driving);
    ASSERT_EQ(w.enemy()->goDir(), c.driving);
    w.Find("Enemy/Seat")->transform().SetPosition({c.seatX, 1, 0});
    LogCapture log;
    w.enemy()->FixedUpdate();
    EXPECT_EQ(w.enemy()->goDir(), c.after);
    EXPECT_EQ(log.Contains("close to rightedge"), c.logged);
  }
}

TEST(OpponentDrive, ShuttlesBetweenTheWallsWhileThePlayerIsIdle) {
  FightWorld w;
  ASSERT_EQ(w.Load(), "");
  StartFight(w);
  ReactTo(w, -1);
  Transform& seat = w.Find("Enemy/Seat")->transform();
  LogCapture log;
  // The cart turns at 20.5, at -4.5 and again at 21. At the points between it keeps its direction,
  // and -3 is still inside the left wall. Two of the three turns are at the right wall, which
  // gives the two logged lines.
  float path[] = {10, 19, 20.5f, 12, 0, -4.5f, 3, 21, -3};
  float expected[] = {1, 1, -1, -1, -1, 1, 1, -1, -1};
  for (size_t i = 0; i < std::size(path); ++i) {
    seat.SetPosition({path[i], 1, 0});
    w.enemy()->FixedUpdate();
    EXPECT_EQ(w.enemy()->goDir(), expected[i]) << "at x = " << path[i];
  }
  int turns = 0;
  for (const auto& line : log.lines())
    if (line.text == "close to rightedge") ++turns;
  EXPECT_EQ(turns, 2);
  // The seat is tested even when it is broken.
  w.enemyCart()->seat->alive = false;
  seat.SetPosition({-6, 1, 0});
  w.enemy()->FixedUpdate();
  EXPECT_EQ(w.enemy()->goDir(), 1);
}

TEST(OpponentDrive, EveryLiveWheelPushesHalfTheThrust) {
  struct PushCase {
    const char* name;
    int driving;
    bool breakBack;
    float thrust;
  } cases[] = {
      {"towards the player", -1, false, 15},
      {"away from the player", +1, false, 15},
      {"a broken wheel is left alone", -1, true, 15},
      {"the cart's own thrust", +1, false, 40},
  };
  for (const PushCase& c : cases) {
    SCOPED_TRACE(c.name);
    FightWorld w;
    ASSERT_EQ(w.Load(), "");
    w.enemyCart()->thrust = c.thrust;
    // Done before the fight starts. `wheels[0]` is the back wheel, the one expected to stay at
    // rest.
    if (c.breakBack) w.enemyCart()->wheels[0]->hp = -1;
    StartFight(w);
    ReactTo(w, -c.driving);
    Vector2 startBack = w.body("Enemy/WheelBack")->velocity();
    Vector2 startFront = w.body("Enemy/WheelFront")->velocity();
    // Dividing the final speed by the elapsed time gives the acceleration only if the wheel starts
    // from rest.
    ASSERT_EQ(startBack, Vector2(0, 0));
    ASSERT_EQ(startFront, Vector2(0, 0));
    double before = Time::fixedTime();
    for (int i = 0; i < 5; ++i) w.Frame(0.02f);
    // Five frames need not contain exactly five fixed steps, so the steps that really ran are
    // counted from the fixed clock.
    double steps = (Time::fixedTime() - before) / Time::fixedDeltaTime();
    ASSERT_GT(steps, 2);
    float perStep = static_cast<float>(steps * Time::fixedDeltaTime());
    Vector2 back = w.body("Enemy/WheelBack")->velocity() / perStep;
    Vector2 front = w.body("Enemy/WheelFront")->velocity() / perStep;
    // With thrust 15 this is 7.5 for each live wheel, and with 40 it is 20. A broken wheel's share
    // is not passed to the other one.
    float push = c.driving * c.thrust * 0.5f;
    EXPECT_NEAR(front.x, push, 1e-3);
    EXPECT_NEAR(back.x, c.breakBack ? 0 : push, 1e-3);
    EXPECT_NEAR(front.y, 0, 1e-4);
  }
}

TEST(OpponentDrive, NothingMovesOutsidePlay) {
  FightWorld w;
  ASSERT_EQ(w.Load(), "");
  StartFight(w);
  ReactTo(w, -1);
  w.game().State = GameController::States::win;
  // Far beyond the right wall with the cart driving +1: in play the first fixed step would turn
  // it.
  w.Find("Enemy/Seat")->transform().SetPosition({30, 1, 0});
  for (int i = 0; i < 10; ++i) w.Frame(0.02f);
  EXPECT_EQ(w.enemy()->goDir(), 1) << "no wall outside play";
  EXPECT_EQ(w.body("Enemy/WheelFront")->velocity(), Vector2(0, 0));
}

}  // namespace
}  // namespace lancers::test
