/*
 * Checks the arena's props: coins, the cannon, the emoji bubble, the spear's spark, the victim's
 * blood, and the drive and drag helpers. A test describes its objects as a JSON fragment, hands it
 * to a new FightWorld through `extraObjects`, loads it, and then steps time by hand with Frame and
 * Run. Where a precise contact or shot matters, the component's handler is called directly, so
 * neither physics nor timers decide the outcome. Results are read from the log, the components and
 * the GameController. A LogCapture has to exist before the action whose lines it should hold, and
 * the game state has to be set before the step that depends on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fight/BloodScript.h"
#include "fight/CannonLauncherScript.h"
#include "fight/Coin.h"
#include "fight/Draggable.h"
#include "fight/DriveControl.h"
#include "fight/EmojiBubble.h"
#include "fight/SpearHit.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/system/LogCapture.h"
#include "platform/system/Prefs.h"
#include "tests/fight/FightWorld.h"

namespace lancers::test {
namespace {

using States = GameController::States;

// Compares whole lines and counts them, so a test can tell a message logged once from one that was
// repeated.
int CountLines(const LogCapture& log, const std::string& text) {
  int n = 0;
  for (const auto& line : log.lines())
    if (line.text == text) ++n;
  return n;
}

// A resting coin in mid-air, and a collector: a body on `bodyLayer` whose one collider sits on a
// child on `shapeLayer`.
std::string CoinObjects(int bodyLayer, int shapeLayer) {
  // The fragment ends in a comma because it is spliced in front of further objects; the other
  // fragments here do the same. Zero gravity keeps both bodies where they are put, three units
  // apart, so the contact comes from the test and not from the simulation.
  return R"({"name": "Coin", "position": [5, 5, 0], "components": [
              {"type": "Rigidbody2D", "gravityScale": 0},
              {"type": "CircleCollider2D", "radius": 0.3}, {"type": "Coin"}]},
            {"name": "Collector", "layer": )" +
         std::to_string(bodyLayer) + R"(, "position": [8, 5, 0], "components": [
              {"type": "Rigidbody2D", "gravityScale": 0}],
             "children": [{"name": "Shape", "layer": )" +
         std::to_string(shapeLayer) + R"(, "components": [{"type": "BoxCollider2D"}]}]},)";
}

// Builds the contact as the coin receives it: `collider` and `rigidbody` are the coin's own, the
// `other` fields are the collector's. `gameObject` is the child with the shape, not the body above
// it, so the two layers can differ. Both objects must exist, since the lookups are dereferenced.
// Once the coin has been picked up its collider is gone and `collider` is null here.
Collision2D CoinTouchedBy(FightWorld& w) {
  GameObject& coin = *w.Find("Coin");
  GameObject& shape = *w.Find("Collector/Shape");
  Collision2D c;
  c.collider = coin.GetComponent<Collider2D>();
  c.rigidbody = coin.GetComponent<Rigidbody2D>();
  c.otherCollider = shape.GetComponent<Collider2D>();
  c.otherRigidbody = w.body("Collector");
  c.gameObject = &shape;
  c.transform = &shape.transform();
  return c;
}

// The layer of the touching collider decides, not that of its body. A shape on 9 or 18 collects
// even under a body on 0, while a body on 9 with its shape on 0 does not.
TEST(CoinProp, OnlyCollidersOnTheCollectingLayersPickItUp) {
  struct Case {
    int bodyLayer, shapeLayer;
    bool picks;
  } cases[] = {
      {9, 9, true},    {18, 18, true}, {0, 9, true},   {0, 18, true},  {9, 0, false},
      {18, 10, false}, {0, 10, false}, {0, 11, false}, {0, 13, false}, {0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "body on " << c.bodyLayer << ", collider on " << c.shapeLayer);
    FightWorld w;
    FightWorld::Options o;
    o.extraObjects = CoinObjects(c.bodyLayer, c.shapeLayer);
    ASSERT_EQ(w.Load(o), "");
    w.Play();
    w.Frame();
    LogCapture log;
    w.Find("Coin")->GetComponent<Coin>()->OnCollisionEnter2D(CoinTouchedBy(w));
    EXPECT_EQ(log.Contains("coin flies to rider"), c.picks);
    // Longer than the flight of about half a second, so a coin that was picked up has landed and
    // been paid by the time the balance is read.
    w.Run(0.6f);
    EXPECT_EQ(w.game().Coins(), c.picks ? 1 : 0);
    // A collected coin may be either destroyed or just switched off; both count as gone.
    EXPECT_EQ(w.Find("Coin") == nullptr || !w.Find("Coin")->activeSelf(), c.picks);
  }
}

TEST(CoinProp, FliesToWhereTheSeatWasAndPaysOnceOnLanding) {
  FightWorld w;
  FightWorld::Options o;
  o.extraObjects = CoinObjects(9, 9);
  ASSERT_EQ(w.Load(o), "");
  w.Play();
  w.Frame();
  GameObject& coin = *w.Find("Coin");
  Coin& prop = *coin.GetComponent<Coin>();
  // Copied before the pick-up, because the seat is moved during the flight and the landing point
  // is compared with this old place.
  Vector3 seatWas = w.Find("Player/Seat")->transform().position();
  LogCapture log;
  prop.PickUp();
  w.Frame();
  EXPECT_EQ(coin.GetComponent<Collider2D>(), nullptr) << "it cannot be touched again";
  // The seat moves on during the flight; the coin still lands where the seat was.
  w.Find("Player/Seat")->transform().SetPosition({3, 2, 0});
  // A contact and the timed pick-up of a coin from a broken piece after it: both do nothing.
  prop.OnCollisionEnter2D(CoinTouchedBy(w));
  prop.PickUp();
  // Together with the frame above, the coin has now flown for about 0.47 s and must still be in
  // the air and unpaid. The 0.1 s that follows carries it past the landing, so the two checks
  // enclose a flight of half a second.
  w.Run(0.45f);
  EXPECT_FALSE(log.Contains("coin caught"));
  EXPECT_TRUE(coin.activeSelf());
  EXPECT_EQ(w.game().Coins(), 0);
  w.Run(0.1f);
  EXPECT_EQ(CountLines(log, "coin flies to rider"), 1);
  EXPECT_EQ(CountLines(log, "coin caught"), 1);
  EXPECT_FALSE(coin.activeSelf());
  Vector3 landed = coin.transform().position();
  EXPECT_NEAR(landed.x, seatWas.x, 1e-4);
  EXPECT_NEAR(landed.y, seatWas.y, 1e-4);
  EXPECT_EQ(w.game().Coins(), 1);
  EXPECT_NE(Prefs::GetString("MySettings", "").find("\"Coins\":1"), std::string::npos)
      << "the balance is saved at once";
  // Another second would bring out a late payment from the second PickUp or from the contact made
  // in flight.
  w.Run(1);
  EXPECT_EQ(w.game().Coins(), 1);
  EXPECT_EQ(CountLines(log, "coin caught"), 1);
}

TEST(CoinProp, AddsToTheBalanceWithoutWrapping) {
  FightWorld w;
  FightWorld::Options o;
  o.extraObjects = CoinObjects(9, 9);
  ASSERT_EQ(w.Load(o), "");
  w.Play();
  w.Frame();
  // The largest 32-bit signed value: adding one coin would overflow, so the balance has to stay
  // where it is.
  w.game().Coins(2147483647);
  w.Find("Coin")->GetComponent<Coin>()->PickUp();
  w.Run(0.6f);
  EXPECT_EQ(w.game().Coins(), 2147483647);
}

// Here no handler is called by hand. The coin keeps the default gravity and the simulation has to
// produce the contact itself, which also covers the way from a physics touch to the pick-up. The
// counts of one show that continued contact does not start a second flight.
TEST(CoinProp, ARealTouchOfTheWheelCollectsIt) {
  FightWorld w;
  FightWorld::Options o;
  o.extraObjects = R"({"name": "Coin", "position": [-1, 1.2, 0], "components": [
      {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.3}, {"type": "Coin"}]},)";
  ASSERT_EQ(w.Load(o), "");
  w.Play();
  LogCapture log;
  w.Run(1.5f);
  EXPECT_EQ(CountLines(log, "coin flies to rider"), 1);
  EXPECT_EQ(CountLines(log, "coin caught"), 1);
  EXPECT_EQ(w.game().Coins(), 1);
}

std::string CannonObjects(float turn, float thrust) {
  // The mass of 2 enters the recoil check: a push of 10 changes the cannon's speed by 5 per shot.
  // The flash does not play on awake, so finding it playing later proves that a shot started it.
  // `turn` is in degrees about the z axis.
  return R"({"name": "Cannon", "position": [-2, 6, 0], "rotation": [0, 0, )" +
         std::to_string(turn) + R"(], "components": [
      {"type": "Rigidbody2D", "gravityScale": 0, "mass": 2},
      {"type": "BoxCollider2D", "size": [0.5, 0.5]},
      {"type": "CannonLauncherScript", "projectile": "Fight/Shot", "thrust": )" +
         std::to_string(thrust) + R"(,
       "shootingPoint": "Cannon/Muzzle", "muzzle": "Cannon/Flash"}],
     "children": [{"name": "Muzzle", "position": [0.5, 0, 0]},
                  {"name": "Flash", "components": [{"type": "ParticleSystem",
                                                    "playOnAwake": false}]}]},)";
}

TEST(CannonProp, FirstShotAfterOneAndAHalfSecondsThenEverySecondWhileInPlay) {
  FightWorld w;
  FightWorld::Options o;
  o.extraObjects = CannonObjects(0, 5);
  ASSERT_EQ(w.Load(o), "");
  // Waiting while the player draws.
  w.Run(2);
  // Shots become children of the muzzle, so a rise in its child count is how this test notices
  // that one was fired.
  Transform& muzzle = w.Find("Cannon/Muzzle")->transform();
  EXPECT_EQ(muzzle.childCount(), 0);
  EXPECT_EQ(w.Find("Cannon")->GetComponent<CannonLauncherScript>()->counter(), 0);

  w.Play();
  float start = Time::time();
  std::vector<float> shots;
  // Steps whole frames up to `t` seconds after `start` and notes the time of each frame that added
  // a shot. The 1e-4 keeps float rounding from adding one more frame when the time is already as
  // good as reached.
  auto runUntil = [&](float t) {
    while (Time::time() - start + 1e-4f < t) {
      int before = muzzle.childCount();
      w.Frame();
      if (muzzle.childCount() > before) shots.push_back(Time::time() - start);
    }
  };
  runUntil(3.9f);
  // Outside play the timer keeps running but fires nothing; back in play it goes on.
  w.game().State = States::win;
  // Covers the shots due at 4.5 s and 5.5 s, which must be dropped and not saved up for the return
  // to play.
  runUntil(5.9f);
  w.game().State = States::play;
  runUntil(6.9f);
  // The beat of one second runs on through the pause, so the next shot comes at 6.5 s, not a full
  // 1.5 s after play resumes at 5.9 s.
  std::vector<float> expected = {1.5f, 2.5f, 3.5f, 6.5f};
  ASSERT_EQ(shots.size(), expected.size());
  for (size_t i = 0; i < shots.size(); ++i) {
    // The first frame in play starts the timer: it counts from that frame's time.
    EXPECT_NEAR(shots[i], expected[i] + 1.0f / 60, 1.0f / 60 + 1e-3f) << "shot " << i;
  }
  // Four shots have been fired and the counter still reads 1, up from 0 while drawing, so it is
  // not a tally of shots.
  EXPECT_EQ(w.Find("Cannon")->GetComponent<CannonLauncherScript>()->counter(), 1);
}

// The recoil does not depend on `thrust`, while the speed of the shot does. With thrust 5 and no
// turn the shot leaves at 5 / 0.5 = 10 along x and the cannon gets -5. Turned by -90 with thrust
// 40, the shot goes down at 80 and the cannon still gets 5, upwards.
TEST(CannonProp, EachShotPushesTheShotForwardAndTheCannonBackByTen) {
  struct Case {
    float turn, thrust;
  } cases[] = {{0, 5}, {30, 5}, {-90, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "turned " << c.turn << ", thrust " << c.thrust);
    FightWorld w;
    FightWorld::Options o;
    o.extraObjects = CannonObjects(c.turn, c.thrust);
    ASSERT_EQ(w.Load(o), "");
    w.Play();
    w.Frame();
    auto& cannon = *w.Find("Cannon")->GetComponent<CannonLauncherScript>();
    ASSERT_EQ(cannon.rbSelf(), w.body("Cannon"));
    float rad = c.turn * 3.14159265f / 180;
    // The cannon's own x axis in world space, which is the firing direction; the recoil is
    // expected along its opposite.
    Vector2 r{std::cos(rad), std::sin(rad)};
    for (int shot = 1; shot <= 2; ++shot) {
      // Called directly after a single frame in play, long before the timer's first shot at 1.5 s.
      // No frame runs between the two launches, so the speeds are read before any simulation step
      // can alter them, and the recoil adds up exactly: 5, then 10.
      cannon.LaunchProjectile();
      ASSERT_NE(cannon.rb(), nullptr);
      EXPECT_EQ(&cannon.rb()->transform().parent()->gameObject(), w.Find("Cannon/Muzzle"));
      // `rb()` refers to the latest shot, so the second round checks the second projectile and not
      // the first one again.
      Vector2 shotV = cannon.rb()->velocity();
      EXPECT_NEAR(shotV.x, r.x * c.thrust / 0.5f, 1e-3);
      EXPECT_NEAR(shotV.y, r.y * c.thrust / 0.5f, 1e-3);
      Vector2 recoil = w.body("Cannon")->velocity();
      EXPECT_NEAR(recoil.x, -r.x * 10 * shot / 2, 1e-3);
      EXPECT_NEAR(recoil.y, -r.y * 10 * shot / 2, 1e-3);
    }
    EXPECT_TRUE(w.Find("Cannon/Flash")->GetComponent<ParticleSystem>()->isPlaying());
    // Outside play a shot is skipped altogether.
    w.game().State = States::gameover;
    cannon.LaunchProjectile();
    // Still the two shots from the loop; the refused one did not even create a projectile.
    EXPECT_EQ(w.Find("Cannon/Muzzle")->transform().childCount(), 2);
  }
}

std::string BubbleObjects() {
  // The bubble starts inactive so that each test can set the game state first and then activate
  // it. The losing set holds the same sprite twice, so whichever entry is picked, comparing with
  // the first one holds.
  return R"({"name": "Bubble", "active": false, "position": [3, 3, 0], "components": [
      {"type": "SpriteRenderer"},
      {"type": "EmojiBubble", "winEmojis": ["builtin:Circle"],
       "loseEmojis": ["builtin:Square", "builtin:Square"], "emoji": "Bubble"}]},)";
}

TEST(EmojiBubbleProp, ShownAtTheEndItSitsOnTheOpponentsSeatWithTheResultsEmoji) {
  struct Case {
    States state;
    const char* sprite;  // "" for none chosen
  } cases[] = {
      {States::win, "builtin:Circle"},
      {States::gameover, "builtin:Square"},
      {States::play, ""},
      {States::draw, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    FightWorld w;
    FightWorld::Options o;
    o.extraObjects = BubbleObjects();
    ASSERT_EQ(w.Load(o), "");
    w.Frame();
    // The seat is tilted before the bubble is attached; with a level seat the upright check at the
    // end would prove nothing.
    w.Find("Enemy/Seat")->transform().SetEulerAngles({0, 0, 40});
    // Must come before SetActive: the sprite and the parent are checked right after activation,
    // with no frame in between, so the choice is made from the state at that moment.
    w.game().State = c.state;
    GameObject& bubble = *w.engine.activeScene().FindByPath("Bubble");
    bubble.SetActive(true);
    auto* emoji = bubble.GetComponent<SpriteRenderer>();
    // The sprite name in the table just says whether a choice is expected. The sprite itself is
    // compared with the component's own set below.
    bool chosen = std::string(c.sprite) != "";
    if (chosen) {
      ASSERT_NE(emoji->sprite, nullptr);
      const auto& set = c.state == States::win ? bubble.GetComponent<EmojiBubble>()->winEmojis()
                                               : bubble.GetComponent<EmojiBubble>()->loseEmojis();
      EXPECT_EQ(emoji->sprite, set[0]);
      EXPECT_EQ(bubble.transform().parent(), &w.Find("Enemy/Seat")->transform());
      EXPECT_EQ(bubble.transform().localPosition(), Vector3(0, 0, 0));
    } else {
      EXPECT_EQ(emoji->sprite, nullptr);
      EXPECT_EQ(bubble.transform().parent(), nullptr);
    }
    // However the seat turns, the bubble stays upright.
    w.Frame();
    // For an upright rotation the quaternion's w is 1 or -1, hence the absolute value. Had the
    // bubble taken on the seat's 40 degrees, w would be cos(20°), about 0.94.
    EXPECT_NEAR(std::abs(bubble.transform().rotation().w), 1, 1e-5);
  }
}

// A win with no emojis to pick from must not index into the empty list. The bubble still moves to
// the opponent's seat, just without a sprite.
TEST(EmojiBubbleProp, EmptySetsChooseNothingAndReadNothing) {
  FightWorld w;
  FightWorld::Options o;
  o.extraObjects = R"({"name": "Bubble", "active": false, "components": [
      {"type": "SpriteRenderer"}, {"type": "EmojiBubble", "emoji": "Bubble"}]},)";
  ASSERT_EQ(w.Load(o), "");
  w.Frame();
  w.game().State = States::win;
  GameObject& bubble = *w.Find("Bubble");
  bubble.SetActive(true);
  EXPECT_EQ(bubble.GetComponent<SpriteRenderer>()->sprite, nullptr);
  EXPECT_EQ(bubble.transform().parent(), &w.Find("Enemy/Seat")->transform());
}

// The two tagged bodies swap roles: "EnemyPoint" sets off the spark but leaves the victim alone,
// and "PlayerSpear" does the reverse. In both halves the tag that must be ignored comes first,
// because after the right one the effect is already showing and a wrong reaction could not be
// seen.
TEST(SpearAndVictimEffects, PlayOnlyForTheirTags) {
  FightWorld w;
  FightWorld::Options o;
  o.extraObjects = R"(
    {"name": "Tip", "components": [{"type": "SpearHit", "hit": "Tip/Spark"}],
     "children": [{"name": "Spark", "components": [{"type": "ParticleSystem",
                                                     "playOnAwake": false}]}]},
    {"name": "Target", "tag": "EnemyPoint", "position": [0, 20, 0], "components": [
      {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "BoxCollider2D"}]},
    {"name": "Other", "tag": "PlayerSpear", "position": [4, 20, 0], "components": [
      {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "BoxCollider2D"}]},
    {"name": "Victim", "position": [8, 20, 0], "components": [
      {"type": "BoxCollider2D", "isTrigger": true},
      {"type": "BloodScript", "blood": "Victim/Blood", "victimSeated": "Victim/Seated",
       "victimSpeared": "Victim/Speared"}],
     "children": [{"name": "Blood", "components": [{"type": "ParticleSystem",
                                                     "playOnAwake": false}]},
                  {"name": "Seated"}, {"name": "Speared", "active": false}]},)";
  ASSERT_EQ(w.Load(o), "");
  w.Frame();
  auto* spark = w.Find("Tip/Spark")->GetComponent<ParticleSystem>();
  auto* tip = w.Find("Tip")->GetComponent<SpearHit>();
  tip->OnCollisionEnter2D(FightWorld::Touch(*w.Find("Tip"), *w.Find("Other")));
  EXPECT_FALSE(spark->isPlaying());
  tip->OnCollisionEnter2D(FightWorld::Touch(*w.Find("Tip"), *w.Find("Target")));
  EXPECT_TRUE(spark->isPlaying());

  auto* victim = w.Find("Victim")->GetComponent<BloodScript>();
  LogCapture log;
  victim->OnTriggerEnter2D(*w.Find("Target")->GetComponent<Collider2D>());
  EXPECT_FALSE(log.Contains("enemy player speared"));
  EXPECT_TRUE(w.Find("Victim/Seated")->activeSelf());
  victim->OnTriggerEnter2D(*w.Find("Other")->GetComponent<Collider2D>());
  EXPECT_TRUE(log.Contains("enemy player speared"));
  EXPECT_TRUE(w.Find("Victim/Blood")->GetComponent<ParticleSystem>()->isPlaying());
  EXPECT_FALSE(w.Find("Victim/Seated")->activeSelf());
  EXPECT_TRUE(w.Find("Victim/Speared")->activeSelf());
}

TEST(DebugProps, ArrowKeysDriveTheTwoBodiesAndUpShowsTheConfetti) {
  FightWorld w;
  FightWorld::Options o;
  o.extraObjects = R"(
    {"name": "Drive", "components": [{"type": "DriveControl", "rbRight": "Right",
                                       "rbLeft": "Left", "confetti": "Confetti", "thrust": 15}]},
    {"name": "Right", "position": [0, 30, 0], "components": [
      {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D"}]},
    {"name": "Left", "position": [5, 30, 0], "components": [
      {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D"}]},
    {"name": "Confetti", "active": false},)";
  ASSERT_EQ(w.Load(o), "");
  w.Frame();
  w.input().KeyEvent("RightArrow", true);
  for (int i = 0; i < 11; ++i) w.Frame(0.02f);
  EXPECT_GT(w.body("Right")->velocity().x, 0);
  // Exactly zero can be asked for because gravity is off for this body and its key has not been
  // pressed yet.
  EXPECT_EQ(w.body("Left")->velocity(), Vector2(0, 0));
  w.input().KeyEvent("RightArrow", false);
  w.input().KeyEvent("LeftArrow", true);
  for (int i = 0; i < 11; ++i) w.Frame(0.02f);
  EXPECT_LT(w.body("Left")->velocity().x, 0);
  // Forces of 15 for about 0.2 s on a body of mass 1.
  EXPECT_NEAR(w.body("Left")->velocity().x, -3, 0.35);
  EXPECT_FALSE(w.engine.activeScene().FindByPath("Confetti")->activeSelf());
  w.input().KeyEvent("UpArrow", true);
  w.Frame();
  EXPECT_TRUE(w.Find("Confetti")->activeSelf());
  // A missing body is skipped.
  w.Find("Drive")->GetComponent<DriveControl>()->rbLeft = nullptr;
  // The left key is still held from above, so a push is being asked for while the body is null.
  // There is nothing to compare; getting through the frame is the check.
  w.Frame();
}

TEST(DebugProps, DraggableFallsOnceGrabbedAndFollowsThePointer) {
  FightWorld w;
  FightWorld::Options o;
  o.extraObjects = R"(
    {"name": "Box", "position": [0, 5, 0], "components": [
      {"type": "Rigidbody2D", "gravityScale": 0, "isKinematic": true},
      {"type": "BoxCollider2D", "size": [2, 2]},
      {"type": "Draggable", "distance": 20, "speed": 10, "rotationSpeed": 100}]},
    {"name": "Steered", "position": [0, 40, 0], "components": [
      {"type": "Draggable", "speed": 10, "rotationSpeed": 100}]},)";
  ASSERT_EQ(w.Load(o), "");
  w.Frame();
  Camera& camera = *Camera::main();
  GameObject& box = *w.Find("Box");
  // The pointer works in screen pixels, so the box's world position is projected first. The later
  // presses and moves are offsets from this point.
  Vector3 onBox = camera.WorldToScreenPoint(box.transform().position());
  LogCapture log;
  // A press beside the box does nothing.
  w.input().PointerDown({onBox.x + 200, onBox.y});
  w.Frame();
  EXPECT_FALSE(box.GetComponent<Draggable>()->dragging());
  EXPECT_EQ(box.GetComponent<Rigidbody2D>()->gravityScale(), 0);
  // The missed press has to be released before the next PointerDown can count as a new grab.
  w.input().PointerUp();
  w.Frame();
  w.input().PointerDown({onBox.x, onBox.y});
  w.Frame();
  // The box was loaded with no gravity and made kinematic; grabbing it is what gives it a gravity
  // scale of 1.
  EXPECT_EQ(box.GetComponent<Rigidbody2D>()->gravityScale(), 1);
  w.input().PointerMove({onBox.x + 30, onBox.y + 10});
  w.Frame();
  // The depth of 20 is the `distance` given to the box, the depth at which the pointer is turned
  // back into a world point.
  Vector3 wanted = camera.ScreenToWorldPoint({onBox.x + 30, onBox.y + 10, 20});
  Vector3 at = box.transform().position();
  EXPECT_NEAR(at.x, wanted.x, 1e-3);
  EXPECT_NEAR(at.y, wanted.y, 1e-3);
  EXPECT_TRUE(log.Contains("Drag started"));
  w.input().PointerUp();
  w.Frame();
  EXPECT_FALSE(box.GetComponent<Draggable>()->dragging());

  // The axes move a prop along its forward axis and turn it about its up axis.
  Transform& steered = w.Find("Steered")->transform();
  w.input().KeyEvent("UpArrow", true);
  w.Run(0.5f);
  // Speed 10 for half a second gives 5 units; the tolerance allows for about one frame more or
  // less.
  EXPECT_NEAR(steered.position().z, 5, 0.2);
  w.input().KeyEvent("UpArrow", false);
  w.input().KeyEvent("RightArrow", true);
  w.Run(0.5f);
  // 100 degrees a second for half a second. The up key was released first, so the turn must leave
  // z at 5.
  EXPECT_NEAR(steered.eulerAngles().y, 50, 2);
  EXPECT_NEAR(steered.position().z, 5, 0.2);
}

}  // namespace
}  // namespace lancers::test
