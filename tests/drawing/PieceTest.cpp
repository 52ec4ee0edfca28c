/*
 * Pins down how a Piece takes damage, dies, scales its health, turns into a coin and chooses its
 * look, and how wheel looks follow the speed level. Each test builds a Duel from DuelScene, adding
 * root objects where it needs more than two pieces. Touch hands a collision straight to
 * OnCollisionEnter2D, and Frames lets cooldowns, the coin delay and scale punches run. Wins and
 * upgrade levels are written to the shared GameController::inst after loading, so the methods that
 * depend on them are called explicitly afterwards.
 */
#include <gtest/gtest.h>

#include "drawing/PieceVisual.h"
#include "drawing/WheelVisual.h"
#include "match/LevelManager.h"
#include "platform/core/LayerSettings.h"
#include "platform/physics/Collision2D.h"
#include "platform/render/ColorUtil.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/system/LogCapture.h"
#include "progression/UpgradeManager.h"
#include "services/ABTestManager.h"
#include "tests/drawing/DrawingWorld.h"

namespace lancers::test {
namespace {

// With playOnAwake off, a playing effect can only have been started by a hit, which is what the
// isPlaying checks rely on.
Json Effect(const std::string& name) {
  return {
      {"name", name},
      {"components",
       Json::array({{{"type", "ParticleSystem"}, {"playOnAwake", false}, {"looping", false}}})}};
}

// Two pieces of two carts: "Mine/A" (damage 10, its effects as children) and "Theirs/B"
// (damage 4), each on its own layer, with a red mesh on B.
Json DuelScene(Json extraObjects = Json::array(), bool sameLayer = false) {
  // The effect references are full scene paths, so they hold only while this piece stays under
  // Mine and keeps the name A.
  Json a = {{"name", "A"},
            {"layer", "Default"},
            {"components", Json::array({{{"type", "Piece"},
                                         {"damage", 10},
                                         {"collidePS", "Mine/A/Hit"},
                                         {"collideStrongPS", "Mine/A/Strong"}}})},
            {"children", Json::array({Effect("Hit"), Effect("Strong")})}};
  // B gets no effects of its own. Its layer decides whether A can hurt it: on a shared layer a
  // touch deals no damage.
  Json b = {
      {"name", "B"},
      {"layer", sameLayer ? "Default" : "EnemyLayer"},
      {"components", Json::array({{{"type", "Piece"}, {"damage", 4}}})},
      {"children",
       Json::array({{{"name", "Mesh"},
                     {"components", Json::array({{{"type", "MeshRenderer"},
                                                  {"material", {{"color", {1, 0, 0}}}}}})}}})}};
  // The controller and the upgrade manager are part of every duel because tests reach the win
  // count and levels through GameController::inst.
  Json objects = Json::array({
      {{"name", "Controller"}, {"components", Json::array({{{"type", "GameController"}}})}},
      {{"name", "Upgrader"}, {"components", Json::array({{{"type", "UpgradeManager"}}})}},
      {{"name", "Mine"},
       {"components", Json::array({{{"type", "Cart"}}})},
       {"children", Json::array({a})}},
      {{"name", "Theirs"},
       {"components", Json::array({{{"type", "Cart"}}})},
       {"children", Json::array({b})}},
  });
  for (const Json& o : extraObjects) objects.push_back(o);
  return {{"name", "Duel"}, {"objects", objects}};
}

// One frame runs before the pieces are looked up, so their start-up work is done when a test first
// touches them.
struct Duel : GameEngine {
  Piece* a = nullptr;
  Piece* b = nullptr;
  explicit Duel(const Json& scene = DuelScene()) {
    EXPECT_EQ(LoadJson(scene.dump()), "");
    Frames(1);
    a = Find("Mine/A")->GetComponent<Piece>();
    b = Find("Theirs/B")->GetComponent<Piece>();
  }
  // A touches B at the relative speed.
  void Touch(Piece& self, Piece& other, float speed) {
    Collision2D c;
    c.gameObject = &other.gameObject();
    // (0.6, −0.8) has length 1, so the relative velocity is exactly as long as the speed: 10 gives
    // (6, −8), whose length is 10.
    c.relativeVelocity = {0.6f * speed, -0.8f * speed};
    self.OnCollisionEnter2D(c);
  }
  ParticleSystem* Fx(const std::string& name) {
    // Each piece plays its own copy of its medium effect.
    return name == "Hit" ? a->collidePS.get() : a->collideStrongPS.get();
  }
};

TEST(PieceDamage, StrengthFollowsTheRelativeSpeed) {
  struct Case {
    float speed;
    float dealt;
    bool medium, strong;
  };
  // A's damage is 10 and the expected loss fits damage × speed / 25, capped at the full damage: 5
  // gives 2, 10 gives 4, 22.5 gives 9, and 50 would give 20 but stays at 10. The strong effect
  // replaces the medium one, it does not join it.
  const Case cases[] = {
      {5, 2, false, false}, {10, 4, true, false}, {22.5f, 9, false, true}, {50, 10, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    // A new duel for each row, since lost health, the cooldown and a playing effect would carry
    // over into the next.
    Duel d;
    // By now A's reference no longer names the scene's Hit object but a copy, so asking the scene
    // object whether it plays would prove nothing.
    ASSERT_NE(d.a->collidePS.get(), d.Find("Mine/A/Hit")->GetComponent<ParticleSystem>());
    d.Touch(*d.a, *d.b, c.speed);
    EXPECT_NEAR(d.b->hp, 100 - c.dealt, 1e-4);
    // The cooldown is stored on the piece that was hit, not on the one that struck.
    EXPECT_FLOAT_EQ(d.b->cooldown, 0.2f);
    EXPECT_EQ(d.Fx("Hit")->isPlaying(), c.medium);
    EXPECT_EQ(d.Fx("Strong")->isPlaying(), c.strong);
  }
}

TEST(PieceDamage, ACooldownOfAFifthOfASecondFollowsEachHit) {
  Duel d;
  d.Touch(*d.a, *d.b, 25);
  d.Frames(6);  // 0.1 s
  // This touch must neither hurt nor restart the cooldown. Restarted at 0.1 s, it would still hold
  // about 0.08 s after the next seven frames and fail the check there.
  d.Touch(*d.a, *d.b, 25);
  EXPECT_FLOAT_EQ(d.b->hp, 90);
  d.Frames(7);  // past 0.2 s (it dips below 0 once, then rests at 0)
  EXPECT_LE(d.b->cooldown, 0);
  d.Frames(1);
  EXPECT_EQ(d.b->cooldown, 0);
  d.Touch(*d.a, *d.b, 25);
  EXPECT_FLOAT_EQ(d.b->hp, 80);
}

TEST(PieceDamage, NoDamageWithinALayerOrToTheDeadOrFromNonPieces) {
  Duel same(DuelScene(Json::array(), true));
  same.Touch(*same.a, *same.b, 50);
  EXPECT_EQ(same.b->hp, 100);

  Duel d;
  // Clearing alive directly leaves the layer and damage as they were, so the flag alone has to
  // stop the hit.
  d.b->alive = false;
  d.Touch(*d.a, *d.b, 50);
  EXPECT_EQ(d.b->hp, 100);

  Duel floor;
  Collision2D c;
  c.gameObject = floor.Find("Theirs");  // no piece there
  c.relativeVelocity = {50, 0};
  floor.a->OnCollisionEnter2D(c);
  // A speed of 50 would start the strong effect on a piece, so its silence shows that the handler
  // stops before the effects.
  EXPECT_FALSE(floor.Fx("Strong")->isPlaying());
}

TEST(PieceDamage, ADeadPieceDealsNothingButStillSetsTheCooldown) {
  Duel d;
  // A hit of 200 kills B, and death sets its damage to 0. The touch therefore takes the normal
  // path with zero damage: A keeps its health yet gets the cooldown.
  d.b->Hit(200);
  d.Touch(*d.b, *d.a, 50);
  EXPECT_EQ(d.a->hp, 100);
  EXPECT_FLOAT_EQ(d.a->cooldown, 0.2f);
}

TEST(PieceDamage, HealthOfExactlyZeroKillsAndDropsEveryJointThatHeldThePiece) {
  Duel d;
  // B holds on to A; a second piece of B's cart holds on to A and to B.
  GameObject* other = d.Find("Theirs");
  Piece* c = d.a;
  d.b->Join(*c);
  // The copy takes B's joint along. A lies outside the copied object, so the copied joint still
  // leads to A.
  GameObject* sibling = Instantiate(d.b->gameObject(), &other->transform());
  Piece* s = sibling->GetComponent<Piece>();
  s->Join(*d.b);
  ASSERT_EQ(DrawingWorld::JointCount(*d.b), 1);
  ASSERT_EQ(DrawingWorld::JointCount(*s), 2);  // the copied joint and the new one
  // 99.5 leaves 0.5, and the next hit takes exactly that. Both numbers are exact in binary, so hp
  // lands on 0 without rounding. The second hit counts at once because Hit ignores a running
  // cooldown; only the collision path waits for it.
  d.b->Hit(99.5f);
  EXPECT_TRUE(d.b->alive);
  d.b->Hit(0.5f);
  EXPECT_EQ(d.b->hp, 0);
  EXPECT_FALSE(d.b->alive);
  EXPECT_EQ(d.b->damage, 0);
  EXPECT_EQ(d.b->gameObject().layer(), LayerMask::NameToLayer("DeadParts"));
  // A frame passes before counting, so that joints whose removal waits for the end of the frame
  // are gone.
  d.Frames(1);
  EXPECT_EQ(DrawingWorld::JointCount(*d.b), 0);
  EXPECT_EQ(DrawingWorld::JoinedTo(*s), std::vector<Piece*>{c});  // only the weld to B went
  d.b->Hit(10);  // again: cooldown and hp, no second death
  // Health is not clamped at zero: 0 − 10 is kept as −10.
  EXPECT_EQ(d.b->hp, -10);
  EXPECT_FLOAT_EQ(d.b->cooldown, 0.2f);
}

TEST(PieceDamage, ColoursFadeToTheHealthFraction) {
  struct Case {
    Color start;
    float damage;
    float saturation;
  };
  // The saturation is the health left over 100, never below 0: a hit of 50 gives 0.5, and 150
  // gives 0 rather than −0.5. The pale red starts at a saturation of only 0.2, yet after a hit of
  // 10 it shows 0.9.
  const Case cases[] = {
      {{1, 0, 0, 1}, 50, 0.5f},
      {{1, 0, 0, 1}, 100, 0},
      {{1, 0, 0, 1}, 150, 0},
      {{1, 0.8f, 0.8f, 1}, 10, 0.9f},  // pale: the first hit saturates it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    Duel d;
    MeshRenderer* mesh = d.Find("Theirs/B/Mesh")->GetComponent<MeshRenderer>();
    mesh->material.color = c.start;
    d.b->Hit(c.damage);
    float h = 0, s = 0, v = 0;
    ColorUtil::RGBToHSV(mesh->material.color, h, s, v);
    EXPECT_NEAR(s, c.saturation, 1e-5);
    // Brightness and alpha stay put, so red fades towards white, not black: half health turns (1,
    // 0, 0) into (1, 0.5, 0.5).
    EXPECT_NEAR(v, 1, 1e-5);
    EXPECT_EQ(mesh->material.color.a, 1);
  }
}

TEST(PieceHealth, ScalingByWinsAndUpgradeLevels) {
  struct Case {
    bool enemy;
    int m, r, gamesWin, level;
    float hp;
    const char* log;
  };
  // The player rows fit 100 + m × level − r with a floor of 1: 100 + 5 × 4 − 5 = 115, while 100 +
  // 0 − 100 = 0 becomes 1. Enemy rows depend on wins, not on the level: 12 wins add m once, 100 +
  // 10 − 5 = 105, and 4 wins add nothing, 100 − 10 = 90.
  const Case cases[] = {
      {true, 10, 5, 12, 3, 105, "enemy hp105"},
      {false, 0, 100, 20, 1, 1, "player hp1"},
      {false, 5, 5, 9, 4, 115, "player hp115"},
      {true, 25, 10, 4, 1, 90, "enemy hp90"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log);
    Duel d;
    GameController::inst->loadedData.gamesWin = c.gamesWin;
    UpgradeManager* upgrades = GameController::inst->upgradeManager.get();
    ASSERT_NE(upgrades, nullptr);
    // Both levels get the same value, so a row's result does not depend on which of the two is
    // read.
    upgrades->lvlSpeed = c.level;
    upgrades->lvlHealth = c.level;
    // The capture has to exist before the call whose log line it should catch.
    LogCapture log;
    if (c.enemy)
      d.b->SetEnemyHp(c.m, c.r);
    else
      d.b->SetPlayerHp(c.m, c.r);
    EXPECT_FLOAT_EQ(d.b->hp, c.hp);
    // The base health moves along with hp, so a freshly scaled piece counts as undamaged.
    EXPECT_FLOAT_EQ(d.b->baseHP(), c.hp);
    EXPECT_TRUE(log.Contains(c.log));
  }
}

// The bosses flag and the coin template sit on separate root objects, and DuelScene appends both
// after its own.
Json CoinObjects(bool bosses) {
  return Json::array(
      {{{"name", "Flags"},
        {"components", Json::array({{{"type", "ABTestManager"}, {"bosses", bosses}}})}},
       {{"name", "Levels"},
        {"components", Json::array({{{"type", "LevelManager"},
                                     {"coin", {{"template", "Drawing/TestCoin"}}}}})}}});
}

TEST(PieceCoins, DeadOpponentPiecesBecomeCoinsInABossMatchOnly) {
  struct Case {
    bool bosses;
    int gamesWin;
    bool opponent;
    bool coin;
    bool seat = false;
  };
  // The opponent's seat pays its coin but stays: hidden, its rider could no longer touch the
  // floor or fall, and the match could not be won.
  const Case cases[] = {{true, 9, true, true},      {true, 0, true, false},
                        {false, 9, true, false},    {true, 19, true, true},
                        {true, 9, false, false},    {true, 10, true, false},
                        {true, 9, true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.gamesWin) + (c.opponent ? " opponent" : " player") +
                 (c.seat ? " seat" : ""));
    Duel d(DuelScene(CoinObjects(c.bosses)));
    // With the flag on, 9 and 19 wins make a boss match while 0 and 10 do not, so it is the tenth
    // or twentieth match that is being played.
    GameController::inst->loadedData.gamesWin = c.gamesWin;
    LevelManager* levels = d.Find("Levels")->GetComponent<LevelManager>();
    // The level manager's enemy reference decides which cart counts as the opponent, so a dead
    // piece of the other cart pays nothing.
    levels->enemy = d.Find("Theirs")->GetComponent<Cart>();
    if (c.seat) levels->enemy->seat = d.b;
    Piece* victim = c.opponent ? d.b : d.a;
    // A place away from the origin shows that the coin appears where the piece died and not at a
    // default position.
    victim->transform().SetPosition({3, 4, 0});
    LogCapture log;
    victim->Hit(1000);
    // At 60 frames a second, 59 frames end just short of one second and two more pass it, which
    // brackets the delay before the coin.
    d.Frames(59);
    EXPECT_FALSE(log.Contains("transform to coin"));
    d.Frames(2);
    EXPECT_EQ(log.Contains("transform to coin"), c.coin);
    GameObject* coin = d.Find("TestCoin(Clone)");
    EXPECT_EQ(coin != nullptr, c.coin);
    EXPECT_EQ(victim->gameObject().activeSelf(), !c.coin || c.seat);
    if (coin) {
      // The coin is already moving when it is checked, hence the tolerance.
      EXPECT_NEAR(coin->transform().position().x, 3, 0.2f);
      EXPECT_GT(coin->GetComponent<Rigidbody2D>()->velocity().y, 0);
    }
  }
}

TEST(PieceVisuals, VariantsFollowTheHealthLevel) {
  Json looks = Json::array();
  Json refs = Json::array();
  for (int i = 0; i < 4; ++i) {
    looks.push_back({{"name", "Look" + std::to_string(i)},
                     {"components", Json::array({{{"type", "PieceVisual"}}})}});
    refs.push_back("P/Look" + std::to_string(i));
  }
  struct Case {
    int level, shown;
  };
  // The rows fit one variant per two levels, held at the last: level 5 shows 2, level 9 would
  // reach 4 but stays at 3, and so does 30.
  for (Case c : {Case{1, 0}, Case{5, 2}, Case{9, 3}, Case{30, 3}}) {
    SCOPED_TRACE(c.level);
    Json scene = DuelScene(
        Json::array({{{"name", "P"},
                      {"components", Json::array({{{"type", "Piece"}, {"visuals", refs}}})},
                      {"children", looks}}}));
    Duel d(scene);
    GameController::inst->upgradeManager->lvlHealth = c.level;
    Piece* p = d.Find("P")->GetComponent<Piece>();
    p->UpdateVisual();
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(d.Find("P/Look" + std::to_string(i))->activeSelf(), i == c.shown) << i;
    EXPECT_EQ(p->currentVisual(),
              d.Find("P/Look" + std::to_string(c.shown))->GetComponent<PieceVisual>());
  }
}

TEST(PieceVisuals, PlacingTurnsThePieceTowardsItsNeighbour) {
  Json scene = DuelScene(Json::array(
      {{{"name", "P"},
        {"components", Json::array({{{"type", "Piece"}, {"visuals", {"P/L0", "P/L1"}}}})},
        {"children",
         Json::array(
             {{{"name", "L0"},
               {"components", Json::array({{{"type", "PieceVisual"}, {"rotationAxis", "up"}}})}},
              {{"name", "L1"}, {"components", Json::array({{{"type", "PieceVisual"}}})}}})}},
       {{"name", "N"},
        {"position", {5, 0, 0}},
        {"components", Json::array({{{"type", "Piece"}}})}}}));
  Duel d(scene);
  Piece* p = d.Find("P")->GetComponent<Piece>();
  p->UpdateVisual();  // level 1: variant 0
  // The variant must be chosen first, because the turn uses the current look's rotationAxis. The
  // neighbour lies along +x, so forward should become (1, 0, 0) while up stays upright.
  p->PlaceVisual(*d.Find("N")->GetComponent<Piece>());
  const Vector3 forward = p->transform().forward();
  EXPECT_NEAR(forward.x, 1, 1e-4);
  EXPECT_NEAR(p->transform().up().y, 1, 1e-4);
}

TEST(PieceVisuals, PunchesDoNotOverlap) {
  Duel d;
  const Vector3 scale = d.b->transform().localScale();
  d.b->PunchScale({0.25f, 0.25f, 0.25f}, 0.5f);
  d.Frames(3);
  const Vector3 mid = d.b->transform().localScale();
  EXPECT_NE(mid, scale);
  d.b->PunchScale({5, 5, 5}, 0.5f);  // ignored while the first runs
  d.Frames(1);
  // The first punch adds at most about 0.25, so a limit of 0.3 lets it pass, whereas the ignored
  // punch of 5 would break it.
  EXPECT_LT(d.b->transform().localScale().x, scale.x + 0.3f);
  // Together 44 frames, about 0.73 s, have run, more than the punch's 0.5 s. The scale must return
  // exactly, or repeated punches would slowly change the piece's size.
  d.Frames(40);
  EXPECT_EQ(d.b->transform().localScale(), scale);
  d.b->PunchScale({0.25f, 0.25f, 0.25f}, 0.5f);
  d.Frames(3);
  EXPECT_NE(d.b->transform().localScale(), scale);
}

TEST(WheelVisuals, TireAndRimFollowTheSpeedLevel) {
  // The tire fits level / 6 in whole numbers, held at 2: 17 gives 2, and 18 would give 3 but
  // stays. The rim alternates instead of stopping, fitting level / 2 modulo 2: 5 gives 2 and so
  // rim 0, 18 gives 9 and so rim 1.
  struct Case {
    int level;
    int tire, rim;
  };
  // Three tires and two rims: the tire moves every six levels and stays on the last.
  const Case cases[] = {{1, 0, 0},  {2, 0, 1},  {5, 0, 0},  {6, 1, 1},
                        {12, 2, 0}, {17, 2, 0}, {18, 2, 1}, {40, 2, 0}};
  for (Case c : cases) {
    SCOPED_TRACE(c.level);
    Json children = Json::array();
    for (const char* n : {"T0", "T1", "T2", "R0", "R1"}) children.push_back({{"name", n}});
    // Index 4 is R1, by the order of the names above. Only this rim has the tag and a child, so
    // rotateRimPiece must be null whenever R0 is shown.
    children[4]["tag"] = "rotatingRim";
    children[4]["children"] = Json::array({{{"name", "Spokes"}}});
    Json scene = DuelScene(Json::array(
        {{{"name", "Wheel"},
          {"components", Json::array({{{"type", "WheelVisual"},
                                       {"tireVisuals", {"Wheel/T0", "Wheel/T1", "Wheel/T2"}},
                                       {"rimVisuals", {"Wheel/R0", "Wheel/R1"}},
                                       {"tire", "Wheel/T0"},
                                       {"rim", "Wheel/R0"}}})},
          {"children", children}}}));
    Duel d(scene);
    GameController::inst->upgradeManager->lvlSpeed = c.level;
    WheelVisual* wheel = d.Find("Wheel")->GetComponent<WheelVisual>();
    wheel->UpdateVisuals();
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(d.Find("Wheel/T" + std::to_string(i))->activeSelf(), i == c.tire) << i;
    for (int i = 0; i < 2; ++i)
      EXPECT_EQ(d.Find("Wheel/R" + std::to_string(i))->activeSelf(), i == c.rim) << i;
    EXPECT_EQ(wheel->rotateRimPiece(), c.rim == 1 ? d.Find("Wheel/R1/Spokes") : nullptr);
    wheel->RotateWheels(30);
    // Turning acts on the tire and rim references, T0 and R0, even while another variant is shown.
    // A turn of 30 lowers the z angle, and −30 reads as 330 in the 0 to 360 range.
    EXPECT_NEAR(d.Find("Wheel/T0")->transform().localEulerAngles().z, 330, 1e-3);
    EXPECT_NEAR(d.Find("Wheel/R0")->transform().localEulerAngles().z, 330, 1e-3);
  }
}

}  // namespace
}  // namespace lancers::test
