/*
 * Checks how a rider's knock-out decides the match, whether by touching the floor, by a weapon
 * contact or by falling below the arena. Each test loads its own FightWorld, brings it into play
 * with StartFight and delivers the blow through KnockOutRider, a direct call of the collision
 * handler or the physics. It then reads what the blow left behind: match state, saved counters,
 * log lines, health and joints. The camera request follows the decision only after a delay, so
 * tests that check it go on running frames through RunUntilFraming. A LogCapture has to be open
 * before the blow, because the decision line is logged while the blow is handled.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "drawing/Weapon.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/system/LogCapture.h"
#include "platform/tween/Tweens.h"
#include "tests/fight/FightWorld.h"

namespace lancers::test {
namespace {

using States = GameController::States;

// Ground and Weapon take effect inside the handler call, while Fall needs a frame to pass, so a
// test that times the knock-out must treat it separately.
enum class KnockOut { Ground, Weapon, Fall };

// Knocks the chosen rider out the chosen way: contacts go straight to the rider's handler, a fall
// moves the rider below the arena for the next frame to notice.
void KnockOutRider(FightWorld& w, bool enemy, KnockOut how) {
  GameObject& seat = *w.Find(enemy ? "Enemy/Seat" : "Player/Seat");
  switch (how) {
    case KnockOut::Ground:
      w.rider(enemy)->OnCollisionEnter2D(FightWorld::Touch(seat, *w.Find("Ground")));
      break;
    case KnockOut::Weapon:
      // Each rider is struck by the other cart's spear.
      w.rider(enemy)->OnCollisionEnter2D(
          FightWorld::Touch(seat, *w.Find(enemy ? "Player/Spear" : "Enemy/Spear")));
      break;
    case KnockOut::Fall:
      // The floor box spans y = -4 to -3. A seat 0.6 high centred at -5.01 has its top at -4.71,
      // clear of the floor's underside, so the fall cannot be mistaken for a floor contact.
      seat.transform().SetPosition({seat.transform().position().x, -5.01f, 0});
      w.Frame();
      break;
  }
}

// These must equal the logged text exactly, since RunUntilFraming compares whole lines.
const std::vector<std::string> kFramings = {"VictoryZoom", "VictoryFallZoom", "LossFallZoom"};

// The first real time at which a camera framing was logged, with its name.
struct Framing {
  std::string name;
  // In unscaled seconds, so it can be compared with Time::unscaledTime() even while the time scale
  // is 0.
  float at;
  // Counts the lines of every framing name, not just `name`, so a second request of another kind
  // raises it too.
  int count = 0;
};

// Runs for the full time and does not stop at the first framing, so that a late second request is
// still counted. Returns nullopt if none was logged.
std::optional<Framing> RunUntilFraming(FightWorld& w, LogCapture& log, float seconds) {
  std::optional<Framing> found;
  double end = Time::unscaledTime() + seconds;
  // The small tolerance keeps rounding in the summed frame times from adding one more frame.
  while (Time::unscaledTime() + 1e-6 < end) {
    w.Frame();
    for (const auto& line : log.lines()) {
      for (const auto& name : kFramings) {
        if (line.text != name) continue;
        // The log is read again from its start after each frame, so `found` guards the first hit.
        // The time is taken after the frame that logged the line and is exact only to one frame.
        if (!found) found = Framing{name, Time::unscaledTime()};
      }
    }
  }
  if (found) {
    for (const auto& line : log.lines())
      for (const auto& name : kFramings)
        if (line.text == name) ++found->count;
  }
  return found;
}

// The fight as the match starts it: both seats framed by the fight camera.
void StartFight(FightWorld& w) {
  w.Play();
  w.Frame();
  // Load wires the carts but not the camera, so the controller gets it here, before Init.
  w.game().multiCamera = w.Find("FightCamera")->GetComponent<MultipleTargetCamera>();
  w.game().multiCamera->Init();
  w.Frame();
}

TEST(KnockOut, EachKindDecidesTheMatchWithItsLineAndFraming) {
  struct Case {
    const char* name;
    bool enemy;
    KnockOut how;
    States result;
    const char* line;  // "" for none
    // The framing's name does not tell who won: an opponent on the floor is a win with
    // "LossFallZoom", a player on the floor a loss with "VictoryFallZoom".
    const char* framing;
    float delay;
    const char* followed;  // the seat the fight camera keeps
  } cases[] = {
      {"opponent on the floor", true, KnockOut::Ground, States::win, "WIN!", "LossFallZoom", 0.7f,
       "Enemy/Seat"},
      {"player on the floor", false, KnockOut::Ground, States::gameover, "LOSE!", "VictoryFallZoom",
       0.7f, "Player/Seat"},
      {"opponent speared", true, KnockOut::Weapon, States::win, "headshot WIN!", "VictoryZoom",
       0.7f, "Player/Seat"},
      {"player speared", false, KnockOut::Weapon, States::gameover, "headshot LOSE!", "VictoryZoom",
       0.7f, "Player/Seat"},
      {"opponent fell out", true, KnockOut::Fall, States::win, "", "VictoryFallZoom", 0.6f,
       "Player/Seat"},
      {"player fell out", false, KnockOut::Fall, States::gameover, "", "LossFallZoom", 0.7f,
       "Enemy/Seat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FightWorld w;
    ASSERT_EQ(w.Load(), "");
    StartFight(w);
    LogCapture log;
    float before = Time::unscaledTime();
    KnockOutRider(w, c.enemy, c.how);
    // A fall is noticed in the frame after the move; the request counts from there.
    float knockedAt = c.how == KnockOut::Fall ? Time::unscaledTime() : before;
    EXPECT_EQ(w.game().State, c.result);
    EXPECT_EQ(w.game().loadedData.gamesPlayed, 1);
    EXPECT_EQ(w.game().loadedData.gamesWin, c.result == States::win ? 1 : 0);
    // Whole lines are compared because "WIN!" is also the end of "headshot WIN!"; a search for
    // part of a line would mix up the two kinds of win.
    std::vector<std::string> decisions;
    for (const auto& l : log.lines())
      for (const char* line : {"WIN!", "LOSE!", "headshot WIN!", "headshot LOSE!"})
        if (l.text == line) decisions.push_back(l.text);
    if (std::string(c.line).empty())
      EXPECT_TRUE(decisions.empty());
    else
      EXPECT_EQ(decisions, std::vector<std::string>{c.line});

    // The request comes after its delay in real time, even with the simulation stopped.
    Time::SetTimeScale(0);
    // The longest delay is 0.7 s, so 1.5 s leaves about 0.8 s in which an unwanted second request
    // would show up in the count.
    std::optional<Framing> framing = RunUntilFraming(w, log, 1.5f);
    ASSERT_TRUE(framing);
    EXPECT_EQ(framing->name, c.framing);
    EXPECT_EQ(framing->count, 1) << "one knock-out, one request";
    EXPECT_GE(framing->at - knockedAt, c.delay - 1e-4f);
    // A request can only be seen at the end of a frame, so one frame of lateness is allowed: for a
    // delay of 0.7 s the window is about 0.6999 to 0.7168 s.
    EXPECT_LE(framing->at - knockedAt, c.delay + 1.0f / 60 + 1e-4f);
    MultipleTargetCamera& camera = *w.game().multiCamera;
    // Both seats were framed at the start, so a single target means the request dropped the other
    // one.
    ASSERT_EQ(camera.targets.size(), 1u);
    EXPECT_EQ(camera.targets[0].get(), w.Find(c.followed));
  }
}

TEST(KnockOut, ASpearHitBreaksTheLosersWeaponsAndImpalesTheRider) {
  for (bool enemy : {true, false}) {
    SCOPED_TRACE(enemy ? "opponent struck" : "player struck");
    FightWorld w;
    FightWorld::Options o;
    // Gives the wheels and the spear their joints to the seat, which the last check needs in order
    // to show that the front wheel keeps its own.
    o.welded = true;
    ASSERT_EQ(w.Load(o), "");
    // The seat carries a weld of its own, to its back wheel.
    std::string cart = enemy ? "Enemy" : "Player";
    std::string striker = enemy ? "Player/Spear" : "Enemy/Spear";
    GameObject& seat = *w.Find(cart + "/Seat");
    // The fixture gives the seat no joint. Without this one, the count of a single joint below
    // would pass even if the strike cleared nothing.
    seat.AddComponent<FixedJoint2D>()->SetConnectedBody(w.body(cart + "/WheelBack"));
    StartFight(w);
    // The striking spear comes in tilted and away from the seat.
    w.Find(striker)->transform().SetPosition({7, 4, 0});
    w.Find(striker)->transform().SetEulerAngles({0, 0, 20});
    auto* finisher = w.Find("Player/WheelBack/SmokeWheels")->GetComponent<ParticleSystem>();
    // Only the player's spear gets an effect, and it is set in both runs, so the run where the
    // player loses shows that it stays silent. The effect is created with playOnAwake off.
    w.Find("Player/Spear")->GetComponent<Piece>()->collideCritical = finisher;

    KnockOutRider(w, enemy, KnockOut::Weapon);
    // No frame has run since the blow, so the seat must have been moved inside the handler. The
    // player's spear at (7, 4) turned by 20 degrees has its tip, 0.5 along, near (7.47, 4.17).
    Vector3 stick = w.Find(striker + "/Tip")->transform().position();
    Vector3 at = seat.transform().position();
    EXPECT_NEAR(at.x, stick.x, 1e-4);
    EXPECT_NEAR(at.y, stick.y, 1e-4);
    EXPECT_TRUE(w.Find(cart + "/Seat/Blood")->GetComponent<ParticleSystem>()->isPlaying());
    EXPECT_EQ(finisher->isPlaying(), enemy) << "only a winning strike plays its finishing effect";

    Cart* loser = enemy ? w.enemyCart() : w.playerCart();
    Cart* winner = enemy ? w.playerCart() : w.enemyCart();
    // Each spear starts with 50 hp, so a negative value shows that the strike broke it, although
    // nothing hit the spear itself.
    for (const Ref<Piece>& weapon : loser->weapons) EXPECT_LT(weapon->hp, 0);
    for (const Ref<Piece>& weapon : winner->weapons) EXPECT_EQ(weapon->hp, 50);

    // The joints are counted after a frame so that removals put off until the end of a frame have
    // happened.
    w.Frame();
    std::vector<FixedJoint2D*> joints = seat.GetComponents<FixedJoint2D>();
    ASSERT_EQ(joints.size(), 1u) << "the seat's own welds are gone, one to the spear is new";
    EXPECT_EQ(joints[0]->connectedBody(), w.body(striker));
    // The weld other parts carry towards the seat stays (the loser's spear, broken, lets go).
    EXPECT_FALSE(w.Find(cart + "/WheelFront")->GetComponents<FixedJoint2D>().empty());
  }
}

// A contact counts only if the object has a Weapon and also lies on layer 11 or 12. The spear is
// the player's in each row and only its layer changes, so the row with layer 12 shows that the
// opponent's rider accepts either weapon layer.
TEST(KnockOut, OnlyArmedWeaponLayersCount) {
  struct Case {
    const char* name;
    int layer;
    bool weapon;
    bool counts;
  } cases[] = {
      {"player weapon layer", 11, true, true},
      {"opponent weapon layer", 12, true, true},
      {"a weapon on a body layer", 9, true, false},
      {"a weapon on the default layer", 0, true, false},
      {"a weapon on the dead parts", 13, true, false},
      {"weapon layer without a weapon", 11, false, false},
      {"opponent weapon layer without a weapon", 12, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FightWorld w;
    ASSERT_EQ(w.Load(), "");
    StartFight(w);
    GameObject& spear = *w.Find("Player/Spear");
    spear.SetLayer(c.layer);
    // Removed at once, because the handler is called below without a frame in between.
    if (!c.weapon) DestroyImmediate(spear.GetComponent<Weapon>());
    LogCapture log;
    w.rider(true)->OnCollisionEnter2D(FightWorld::Touch(*w.Find("Enemy/Seat"), spear));
    EXPECT_EQ(w.game().State, c.counts ? States::win : States::play);
    EXPECT_EQ(log.Contains("headshot WIN!"), c.counts);
    // An ignored contact must not start the cooldown, or it would shield the rider from the next
    // real hit.
    EXPECT_EQ(w.rider(true)->cooldown() > 0, c.counts);
  }
}

TEST(KnockOut, TheFloorCountsEvenOnABrokenSeatAndDuringTheCooldown) {
  FightWorld w;
  ASSERT_EQ(w.Load(), "");
  StartFight(w);
  GameObject& seat = *w.Find("Enemy/Seat");
  w.rider(true)->OnCollisionEnter2D(FightWorld::Touch(seat, *w.Find("Ground")));
  // These two asserts secure the starting point: without a running cooldown and a broken seat, the
  // second touch would prove nothing.
  ASSERT_GT(w.rider(true)->cooldown(), 0);
  ASSERT_FALSE(w.enemyCart()->seat->alive);
  // Reopened by hand: the seat is broken and the cooldown runs, and the floor still counts.
  w.game().State = States::play;
  // Opened after the first touch, so the "WIN!" found below can only come from the second.
  LogCapture log;
  w.rider(true)->OnCollisionEnter2D(FightWorld::Touch(seat, *w.Find("Ground")));
  EXPECT_TRUE(log.Contains("WIN!"));
  EXPECT_EQ(w.game().State, States::win);
}

TEST(KnockOut, TheFloorLoosensTheSeatAndPlaysItsCircleUpright) {
  for (bool enemy : {true, false}) {
    SCOPED_TRACE(enemy ? "opponent" : "player");
    FightWorld w;
    FightWorld::Options o;
    o.welded = true;
    ASSERT_EQ(w.Load(o), "");
    std::string cart = enemy ? "Enemy" : "Player";
    GameObject& seat = *w.Find(cart + "/Seat");
    seat.AddComponent<FixedJoint2D>()->SetConnectedBody(w.body(cart + "/WheelBack"));
    // The circle has a local turn of 30 degrees, so on a seat tilted by 45 it would stand at 75
    // unless the handler straightened it.
    seat.transform().SetEulerAngles({0, 0, 45});
    StartFight(w);
    w.rider(enemy)->OnCollisionEnter2D(FightWorld::Touch(seat, *w.Find("Ground")));
    EXPECT_NEAR(w.rider(enemy)->cooldown(), 0.2f, 1e-6);
    EXPECT_FALSE((enemy ? w.enemyCart() : w.playerCart())->seat->alive);
    // The opponent's seat plays the red circle and the player's the blue one. Both seats carry
    // both, so the wrong one could be played.
    auto* own = w.Find(cart + (enemy ? "/Seat/FallCircleRed" : "/Seat/FallCircleBlue"));
    auto* other = w.Find(cart + (enemy ? "/Seat/FallCircleBlue" : "/Seat/FallCircleRed"));
    EXPECT_TRUE(own->GetComponent<ParticleSystem>()->isPlaying());
    EXPECT_FALSE(other->GetComponent<ParticleSystem>()->isPlaying());
    Quaternion q = own->transform().rotation();
    // A w of 1 or -1 means no rotation, as q and -q describe the same one. Left at 75 degrees, w
    // would be about 0.79.
    EXPECT_NEAR(std::abs(q.w), 1, 1e-5) << "aligned with the world axes";
    w.Frame();
    EXPECT_TRUE(seat.GetComponents<FixedJoint2D>().empty());
    EXPECT_EQ(w.Find(cart + "/Spear")->GetComponent<FixedJoint2D>()->connectedBody(),
              w.body(cart + "/Seat"))
        << "welds that other pieces carry towards the seat stay";
  }
}

TEST(KnockOut, IgnoredOutsidePlayOnADeadSeatAndDuringTheCooldown) {
  struct Case {
    const char* name;
    States state;
    bool deadSeat;
    bool cooldown;
    KnockOut how;
  } cases[] = {
      {"floor while drawing", States::draw, false, false, KnockOut::Ground},
      {"floor after a win", States::win, false, false, KnockOut::Ground},
      {"spear after a loss", States::gameover, false, false, KnockOut::Weapon},
      {"fall after a win", States::win, false, false, KnockOut::Fall},
      {"fall while drawing", States::draw, false, false, KnockOut::Fall},
      {"spear on a dead seat", States::play, true, false, KnockOut::Weapon},
      {"spear during the cooldown", States::play, false, true, KnockOut::Weapon},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FightWorld w;
    ASSERT_EQ(w.Load(), "");
    StartFight(w);
    if (c.deadSeat) w.playerCart()->seat->alive = false;
    if (c.cooldown) {
      // A floor touch of the same rider sets the cooldown; the test reopens the match after it.
      w.rider(false)->OnCollisionEnter2D(
          FightWorld::Touch(*w.Find("Player/Seat"), *w.Find("Ground")));
      // Undoes the rest of the first touch: the seat lives again, the counters return to 0, and
      // the pending camera request, due after 0.7 s, is cancelled. Left running, it would log a
      // framing within the second watched below.
      w.playerCart()->seat->alive = true;
      w.game().loadedData = {};
      Tweens::KillAll(*w.Find("Player/Seat"));
    }
    // Set last, because StartFight and the extra floor touch both change the state.
    w.game().State = c.state;
    LogCapture log;
    KnockOutRider(w, false, c.how);
    EXPECT_EQ(w.game().State, c.state);
    EXPECT_EQ(w.game().loadedData.gamesPlayed, 0);
    EXPECT_FALSE(log.Contains("LOSE!"));
    for (const Ref<Piece>& weapon : w.playerCart()->weapons) EXPECT_EQ(weapon->hp, 50);
    // One second outlasts the longest delay of 0.7 s, so a wrongly scheduled request would be
    // seen.
    std::optional<Framing> framing = RunUntilFraming(w, log, 1);
    EXPECT_FALSE(framing) << (framing ? framing->name : "");
  }
}

TEST(KnockOut, TheFirstKnockOutOfAStepDecides) {
  FightWorld w;
  ASSERT_EQ(w.Load(), "");
  StartFight(w);
  LogCapture log;
  KnockOutRider(w, true, KnockOut::Ground);
  // No frame runs between the two blows, so both fall in the same step and only their order can
  // decide.
  KnockOutRider(w, false, KnockOut::Weapon);
  EXPECT_EQ(w.game().State, States::win);
  EXPECT_FALSE(log.Contains("headshot LOSE!"));
  // The losing side of a spear hit has its weapons broken, so intact health shows that the second
  // blow had no effect at all.
  EXPECT_EQ(w.playerCart()->weapons[0]->hp, 50);
  std::optional<Framing> framing = RunUntilFraming(w, log, 1.5f);
  ASSERT_TRUE(framing);
  EXPECT_EQ(framing->name, "LossFallZoom");
  EXPECT_EQ(framing->count, 1);
}

TEST(KnockOut, TheCooldownRunsDownOnGameTime) {
  FightWorld w;
  ASSERT_EQ(w.Load(), "");
  StartFight(w);
  Rider& rider = *w.rider(false);
  rider.OnCollisionEnter2D(FightWorld::Touch(*w.Find("Player/Seat"), *w.Find("Ground")));
  ASSERT_NEAR(rider.cooldown(), 0.2f, 1e-6);
  Time::SetTimeScale(0);
  // Run counts real time, so these 0.5 s would use up the 0.2 s cooldown if it did not follow the
  // time scale.
  w.Run(0.5f);
  EXPECT_NEAR(rider.cooldown(), 0.2f, 1e-6);
  Time::SetTimeScale(1);
  w.Run(0.1f);
  EXPECT_NEAR(rider.cooldown(), 0.1f, 1e-4);
  // Together with the 0.1 s before, this is 0.25 s of game time, three frames past the end of the
  // cooldown, which is enough for the value to settle at exactly 0.
  w.Run(0.15f);
  EXPECT_EQ(rider.cooldown(), 0) << "it dips below 0 once and is set to 0 the frame after";
}

// A lance that deals more than a seat's health still spears the rider and leaves it pinned,
// whichever side of the contact is heard first, and through the physics.
TEST(KnockOut, ASingleLanceHitNeverBreaksTheSeatItSpears) {
  enum class Order { PieceFirst, RiderFirst, Physics };
  for (Order order : {Order::PieceFirst, Order::RiderFirst, Order::Physics}) {
    SCOPED_TRACE(order == Order::PieceFirst   ? "the lance's damage first"
                 : order == Order::RiderFirst ? "the rider's knock-out first"
                                              : "through the physics");
    FightWorld w;
    ASSERT_EQ(w.Load(), "");
    StartFight(w);
    GameObject& spear = *w.Find("Player/Spear");
    GameObject& seat = *w.Find("Enemy/Seat");
    Piece& lance = *spear.GetComponent<Piece>();
    Piece& seatPiece = *seat.GetComponent<Piece>();
    // 200 damage against 120 health would break the seat if it were dealt in full.
    lance.damage = 200;
    seatPiece.hp = 120;
    LogCapture log;
    // The lance's view of the contact. The rider gets the mirrored one, with self and other
    // swapped and the velocity reversed.
    const Collision2D strike = FightWorld::Touch(spear, seat, {30, 0});
    switch (order) {
      case Order::PieceFirst:
        lance.OnCollisionEnter2D(strike);
        w.rider(true)->OnCollisionEnter2D(FightWorld::Touch(seat, spear, {-30, 0}));
        break;
      case Order::RiderFirst:
        w.rider(true)->OnCollisionEnter2D(FightWorld::Touch(seat, spear, {-30, 0}));
        lance.OnCollisionEnter2D(strike);
        break;
      case Order::Physics:
        // The spear now spans x = 15 to 16 and y = 1.15 to 1.35. It passes above the opponent's
        // spear, which ends at y = 1.1, and meets the seat, which reaches up to 1.3 and starts at
        // x = 16.7. At 30 a second the gap of 0.7 closes in about 0.023 s.
        spear.transform().SetPosition({15.5f, 1.25f, 0});
        w.body("Player/Spear")->SetVelocity({30, 0});
        w.Run(0.3f);
        break;
    }
    w.Frame();
    EXPECT_TRUE(log.Contains("headshot WIN!"));
    EXPECT_EQ(w.game().State, States::win);
    EXPECT_TRUE(seatPiece.alive);
    // Health must end between 0 and 120, both excluded: the blow is cut down to what the seat
    // survives, not ignored.
    EXPECT_GT(seatPiece.hp, 0);
    EXPECT_LT(seatPiece.hp, 120) << "the hit still deals what the seat can take";
    std::vector<FixedJoint2D*> joints = seat.GetComponents<FixedJoint2D>();
    ASSERT_EQ(joints.size(), 1u) << "the speared rider stays on the lance";
    EXPECT_EQ(joints[0]->connectedBody(), w.body("Player/Spear"));
    // Later touches of the same lance do not break the seat off it either.
    w.Frame();
    // One repeat comes soon after the strike and one a further 0.3 s later, so the protection must
    // not wear off with time.
    lance.OnCollisionEnter2D(strike);
    w.Run(0.3f);
    lance.OnCollisionEnter2D(strike);
    w.Frame();
    EXPECT_TRUE(seatPiece.alive);
    EXPECT_EQ(seat.GetComponents<FixedJoint2D>().size(), 1u);
  }
}

// Other pieces still break a seat, as they break any piece.
TEST(KnockOut, ABodyPieceStillBreaksASeat) {
  FightWorld w;
  ASSERT_EQ(w.Load(), "");
  StartFight(w);
  Piece& wheel = *w.Find("Player/WheelFront")->GetComponent<Piece>();
  Piece& seat = *w.Find("Enemy/Seat")->GetComponent<Piece>();
  // The same numbers as for the lance above, so the difference in outcome comes from the wheel
  // having no Weapon.
  wheel.damage = 200;
  seat.hp = 120;
  wheel.OnCollisionEnter2D(
      FightWorld::Touch(*w.Find("Player/WheelFront"), *w.Find("Enemy/Seat"), {30, 0}));
  EXPECT_FALSE(seat.alive);
  // A broken seat alone does not end the match; that takes a knock-out of the rider.
  EXPECT_EQ(w.game().State, States::play);
}

// The same through the physics: a seat dropping onto the floor, a spear driven into a seat.
TEST(KnockOut, RealContactsDecideTheMatch) {
  {
    SCOPED_TRACE("the opponent's seat falls on the floor");
    FightWorld w;
    ASSERT_EQ(w.Load(), "");
    StartFight(w);
    // The other bodies keep a gravity scale of 0, so only the seat falls. It is 0.6 wide and drops
    // between the wheels, whose edges at x = 16.4 and 17.6 leave 0.3 on either side.
    w.body("Enemy/Seat")->SetGravityScale(1);
    LogCapture log;
    w.Run(2);
    EXPECT_TRUE(log.Contains("WIN!"));
    EXPECT_EQ(w.game().State, States::win);
  }
  {
    SCOPED_TRACE("the player's spear runs into the opponent's rider");
    FightWorld w;
    ASSERT_EQ(w.Load(), "");
    StartFight(w);
    // Above the opponent's own spear, level with its rider.
    w.Find("Player/Spear")->transform().SetPosition({15.5f, 1.25f, 0});
    // The seat's edge is 0.7 away from the spear's front, so at 10 a second contact comes after
    // about 0.07 s, well within the run.
    w.body("Player/Spear")->SetVelocity({10, 0});
    LogCapture log;
    w.Run(0.5f);
    EXPECT_TRUE(log.Contains("headshot WIN!"));
    EXPECT_EQ(w.game().State, States::win);
    std::vector<FixedJoint2D*> joints = w.Find("Enemy/Seat")->GetComponents<FixedJoint2D>();
    ASSERT_EQ(joints.size(), 1u);
    EXPECT_EQ(joints[0]->connectedBody(), w.body("Player/Spear"));
  }
}

}  // namespace
}  // namespace lancers::test
