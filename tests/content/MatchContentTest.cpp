// The shipped content: every cart template, the match scene and the program that starts on it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/RegisterTypes.h"
#include "drawing/Cart.h"
#include "drawing/Piece.h"
#include "drawing/Weapon.h"
#include "fight/Boss.h"
#include "fight/Rider.h"
#include "match/GameController.h"
#include "match/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Json.h"
#include "platform/core/LayerSettings.h"
#include "platform/core/ObjectCloner.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/system/LogCapture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/ABTestManager.h"
#include "services/TimeGame.h"
#include "tests/support/TempDir.h"

namespace lancers {
namespace {

// Boots a headless engine on its own data directory. Made runs before Options and before the
// Engine constructor, so the directory already exists when the engine receives its path. Types are
// registered in the constructor body, ahead of any scene or template a test loads.
struct ContentEngine {
  explicit ContentEngine(const std::string& dataDir) : engine(Options(Made(dataDir))) {
    RegisterAllTypes(engine.registry());
  }
  static std::string Made(const std::string& dir) {
    std::filesystem::create_directories(dir);
    return dir;
  }
  static EngineOptions Options(const std::string& dataDir) {
    EngineOptions o;
    o.headless = true;
    o.dataDir = dataDir;
    return o;
  }
  // The step is fixed, so tests count simulated time in frames: 60 frames are one second and 600
  // are ten, however long they take to run.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
  }
  Engine engine;
};

// Anything logged at a level other than Info counts as a problem. The texts are copied, so the
// result does not depend on the capture afterwards.
std::vector<std::string> Problems(const LogCapture& log) {
  std::vector<std::string> out;
  for (const LogLine& line : log.lines())
    if (line.level != LogLevel::Info) out.push_back(line.text);
  return out;
}

// An empty list gives an empty string. Comparing the result with "" therefore checks that there
// were no problems and, on failure, prints the lines that were logged.
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

// What CheckCart should expect of a template: enemy picks the layer names and whether welds are
// required, boss whether a Boss component must be present.
struct CartCase {
  std::string path;
  bool enemy;
  bool boss;
};

// The three blueprints come first and in number order, so sizes collected from them line up with
// their indices. The count of numbered opponents comes from LevelManager, so raising that constant
// makes this list demand the extra templates.
std::vector<CartCase> AllCarts() {
  std::vector<CartCase> cases;
  for (int i = 0; i < 3; ++i)
    cases.push_back({"Prefabs/Players/PlayerCart_" + std::to_string(i), false, false});
  for (int i = 0; i < 3; ++i)
    cases.push_back({"Prefabs/Bosses/BossCart_" + std::to_string(i), true, true});
  for (int i = 0; i < 5; ++i)
    cases.push_back({"Prefabs/Starters/StarterCart_" + std::to_string(i), true, false});
  for (int i = 0; i < LevelManager::kOpponentTemplates; ++i)
    cases.push_back({"Prefabs/Enemies/EnemyCart_" + std::to_string(i), true, false});
  return cases;
}

// A null piece counts as having no joint. Only a joint on the piece's own object is looked for;
// what it connects to is not examined.
bool HasJoint(const Piece* piece) {
  return piece && piece->gameObject().GetComponent<FixedJoint2D>();
}

// What a cart needs to fight: a seat with its rider, two wheels, a spear as weapon 0, every part on
// its side's layers, and (for opponents, which nobody draws) every wheel and the seat welded.
void CheckCart(const CartCase& c, Cart& cart) {
  SCOPED_TRACE(c.path);
  // ASSERT is used here where later lines dereference or index the value, EXPECT where the
  // remaining checks can still run.
  ASSERT_TRUE(cart.seat);
  Rider* rider = cart.seat->gameObject().GetComponent<Rider>();
  ASSERT_NE(rider, nullptr);
  EXPECT_EQ(rider->isEnemy, c.enemy);
  for (const char* child : {"FallCircleRed", "FallCircleBlue"})
    EXPECT_NE(cart.seat->transform().Find(child), nullptr) << child;
  ASSERT_EQ(cart.wheels.size(), 2u);
  ASSERT_GE(cart.weapons.size(), 1u);
  ASSERT_TRUE(cart.weapons[0]);
  ASSERT_FALSE(cart.pieceReferences.empty());
  ASSERT_NE(cart.pieceReferences[0], nullptr);
  EXPECT_EQ(cart.isBoss, c.boss);
  const std::string bodyLayer = c.enemy ? "EnemyLayer" : "PlayerLayer";
  const std::string weaponLayer = c.enemy ? "EnemyWeaponLayer" : "PlayerWeaponLayer";
  const std::string wheelLayer = c.enemy ? "EnemyWheelLayer" : "PlayerWheelLayer";
  EXPECT_EQ(LayerMask::LayerToName(cart.seat->gameObject().layer()), bodyLayer);
  for (const Ref<Piece>& weapon : cart.weapons) {
    ASSERT_TRUE(weapon);
    const int layer = weapon->gameObject().layer();
    // Two separate rules: the number must be one that can strike riders, and the name must belong
    // to the cart's own side. A player's spear placed on the enemy weapon layer could pass the
    // first check but fails the second.
    EXPECT_TRUE(layer == 11 || layer == 12) << "weapons strike riders only from layers 11 and 12";
    EXPECT_EQ(LayerMask::LayerToName(layer), weaponLayer);
    Weapon* marker = weapon->gameObject().GetComponent<Weapon>();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->stickPoint);
  }
  for (const Ref<Piece>& wheel : cart.wheels) {
    ASSERT_TRUE(wheel);
    EXPECT_EQ(LayerMask::LayerToName(wheel->gameObject().layer()), wheelLayer);
    EXPECT_NE(wheel->transform().Find("SmokeWheels"), nullptr);
    // A player's wheels are welded to the drawn pieces when the fight starts, so a blueprint is
    // not required to carry wheel joints.
    if (c.enemy) {
      EXPECT_TRUE(HasJoint(wheel.get())) << "an opponent's wheel must be welded";
    }
  }
  // For a blueprint this loop has nothing to visit, since its piece list must be empty.
  for (const Ref<Piece>& piece : cart.pieces) {
    ASSERT_TRUE(piece);
    EXPECT_EQ(LayerMask::LayerToName(piece->gameObject().layer()), bodyLayer);
  }
  if (c.enemy) {
    EXPECT_FALSE(cart.pieces.empty());
    EXPECT_TRUE(HasJoint(cart.seat.get()));
    EXPECT_TRUE(HasJoint(cart.weapons[0].get()));
  } else {
    EXPECT_TRUE(cart.pieces.empty()) << "a blueprint's body is drawn by the player";
  }
  if (c.boss) {
    Boss* boss = cart.gameObject().GetComponent<Boss>();
    ASSERT_NE(boss, nullptr);
    // The valid ids are 0 and 1, which fits the match scene test's demand for at least two boss
    // arenas.
    EXPECT_GE(boss->arenaID, 0);
    EXPECT_LT(boss->arenaID, 2);
  }
}

TEST(MatchContent, EveryBlueprintBossAndOpponentTemplateLoadsAndInstantiates) {
  testing::TempDir dir;
  ContentEngine run(dir.File("data"));
  // The copies are instantiated into an otherwise empty scene. Loading reports an error through an
  // optional, so nullopt means success.
  ASSERT_EQ(run.engine.scenes().LoadSceneFromJson(
                Json::parse(R"({"name": "Empty", "objects": []})"), "empty.json"),
            std::nullopt);
  // Capture begins after the scene load, so the final check covers template loading, instantiation
  // and the frames that follow.
  LogCapture log;
  std::vector<float> wheelSizes, seatHeights;
  for (const CartCase& c : AllCarts()) {
    std::shared_ptr<Template> t = Resources::LoadTemplate(c.path);
    ASSERT_NE(t, nullptr) << c.path << ": " << Joined(Problems(log));
    GameObject* copy = Instantiate(*t);
    ASSERT_NE(copy, nullptr) << c.path;
    Cart* cart = copy->GetComponent<Cart>();
    ASSERT_NE(cart, nullptr) << c.path;
    CheckCart(c, *cart);
    if (!c.enemy) {
      wheelSizes.push_back(cart->wheels[0]->transform().localScale().x);
      seatHeights.push_back(cart->seat->transform().localPosition().y);
    }
  }
  for (const char* path :
       {"Prefabs/DrawnPiece", "Prefabs/Coin", "Prefabs/CannonBall", "Prefabs/UI/FloatTip"}) {
    std::shared_ptr<Template> t = Resources::LoadTemplate(path);
    ASSERT_NE(t, nullptr) << path;
    EXPECT_NE(Instantiate(*t), nullptr) << path;
  }
  // Running two frames with all the copies present also catches problems that are logged only once
  // components update.
  run.Frames(2);
  EXPECT_EQ(Joined(Problems(log)), "");
  ASSERT_EQ(wheelSizes.size(), 3u);
  // Compares each pair once: 0 with 1, 0 with 2, 1 with 2. Any difference at all is enough to
  // pass.
  for (size_t a = 0; a < 3; ++a)
    for (size_t b = a + 1; b < 3; ++b) {
      EXPECT_NE(wheelSizes[a], wheelSizes[b]) << "blueprints " << a << " and " << b;
      EXPECT_NE(seatHeights[a], seatHeights[b]) << "blueprints " << a << " and " << b;
    }
}

// The numbered opponents are drawn on bases that are the blueprints with a shorter lance: the
// same seat and wheels, so the same strokes hold them, and a reach that falls a little short of
// the player's.
TEST(MatchContent, EachOpponentBaseIsItsBlueprintWithAShorterLance) {
  testing::TempDir dir;
  ContentEngine run(dir.File("data"));
  ASSERT_EQ(run.engine.scenes().LoadSceneFromJson(
                Json::parse(R"({"name": "Empty", "objects": []})"), "empty.json"),
            std::nullopt);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    std::shared_ptr<Template> blueprint =
        Resources::LoadTemplate("Prefabs/Players/PlayerCart_" + std::to_string(i));
    std::shared_ptr<Template> base =
        Resources::LoadTemplate("Prefabs/Bases/OpponentBase_" + std::to_string(i));
    ASSERT_NE(blueprint, nullptr);
    ASSERT_NE(base, nullptr);
    Cart* player = Instantiate(*blueprint)->GetComponent<Cart>();
    Cart* drawnOn = Instantiate(*base)->GetComponent<Cart>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(drawnOn, nullptr);
    // The base is checked as a player's cart: player layers, no body pieces, and no welds
    // demanded. It also confirms that there are two wheels and a weapon before they are indexed
    // below.
    CheckCart({"Prefabs/Bases/OpponentBase_" + std::to_string(i), false, false}, *drawnOn);
    EXPECT_EQ(drawnOn->seat->transform().localPosition(),
              player->seat->transform().localPosition());
    for (size_t w = 0; w < 2; ++w) {
      EXPECT_EQ(drawnOn->wheels[w]->transform().localPosition(),
                player->wheels[w]->transform().localPosition());
      EXPECT_EQ(drawnOn->wheels[w]->transform().localScale(),
                player->wheels[w]->transform().localScale());
    }
    // The x of the lance's far edge, in its parent's space: position plus collider offset plus
    // half the width. A lance at 1.5 with offset 0.5 and width 2 reaches 1.5 + 0.5 + 1 = 3. The
    // lance's own scale and rotation do not enter the sum.
    const auto reach = [](Cart& cart) {
      const Piece& lance = *cart.weapons[0];
      const auto* box = lance.gameObject().GetComponent<BoxCollider2D>();
      return lance.transform().localPosition().x + box->offset().x + box->size().x / 2;
    };
    EXPECT_LT(reach(*drawnOn), reach(*player));
    // Together with the line above this leaves an open window: if the player reaches 3, the base
    // must reach more than 2.5 and less than 3.
    EXPECT_GT(reach(*drawnOn), reach(*player) - 0.5f) << "a little shorter, not much";
  }
}

// Whatever one side's part does to the other side's, the same part of the other side does back:
// a lance that passes the other lance but breaks a wheel does so from both sides.
TEST(MatchContent, TheTwoSidesLayersCollideAlike) {
  testing::TempDir dir;
  ContentEngine run(dir.File("data"));
  // Each row pairs a part's layer with the same part's layer on the other side; the loops below
  // rely on that pairing.
  const std::pair<const char*, const char*> sides[] = {{"PlayerLayer", "EnemyLayer"},
                                                       {"PlayerWeaponLayer", "EnemyWeaponLayer"},
                                                       {"PlayerWheelLayer", "EnemyWheelLayer"}};
  for (const auto& [mine, theirs] : sides) {
    // A negative index would mean the name is not a defined layer, so names are checked before
    // they are used to query collisions.
    ASSERT_GE(LayerMask::NameToLayer(mine), 0) << mine;
    ASSERT_GE(LayerMask::NameToLayer(theirs), 0) << theirs;
  }
  // The physics settings store which pairs are ignored, so the answer is inverted.
  const auto collides = [](const char* a, const char* b) {
    return !Physics2D::GetIgnoreLayerCollision(LayerMask::NameToLayer(a),
                                               LayerMask::NameToLayer(b));
  };
  for (const auto& [a, mirrorA] : sides)
    for (const auto& [b, mirrorB] : sides) {
      // With a the player's weapon and b the player's wheel, this compares player weapon against
      // enemy wheel with enemy weapon against player wheel.
      EXPECT_EQ(collides(a, mirrorB), collides(mirrorA, b)) << a << " against " << mirrorB;
      EXPECT_EQ(collides(a, b), collides(mirrorA, mirrorB)) << a << " within its own side";
    }
  // Symmetry would also hold if nothing collided at all, so these lines pin down the actual
  // outcome for the pairs that matter.
  EXPECT_FALSE(collides("PlayerWeaponLayer", "EnemyWeaponLayer")) << "lances pass each other";
  EXPECT_TRUE(collides("PlayerWeaponLayer", "EnemyWheelLayer"));
  EXPECT_TRUE(collides("PlayerWeaponLayer", "EnemyLayer"));
  EXPECT_FALSE(collides("Coin", "EnemyWheelLayer")) << "only the player's side picks coins up";
}

TEST(MatchContent, TheMatchSceneLoadsHeadlessAndRunsAFightWithoutAProblemLine) {
  testing::TempDir dir;
  ContentEngine run(dir.File("data"));
  // Unlike in the template tests, capture starts before the scene loads, so problems logged during
  // loading count too.
  LogCapture log;
  ASSERT_EQ(run.engine.scenes().LoadSceneNow("Match"), std::nullopt);
  Scene& scene = run.engine.activeScene();

  auto* flags = scene.FindObjectOfType<ABTestManager>();
  ASSERT_NE(flags, nullptr);
  EXPECT_TRUE(flags->bosses && flags->emojiBubble && flags->incremental && flags->rewardedVideos);
  EXPECT_FALSE(flags->oldMoney || flags->highSpeed || flags->dynamicResolutionCamera);
  auto* timer = TimeGame::instance ? TimeGame::instance.get() : nullptr;
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->TargetTime, 90);

  auto* level = scene.FindObjectOfType<LevelManager>();
  ASSERT_NE(level, nullptr);
  EXPECT_GE(level->arenas.size(), 3u);
  EXPECT_GE(level->bossArenas.size(), 2u);
  for (const auto* list : {&level->arenas, &level->bossArenas})
    for (const Ref<GameObject>& arena : *list) {
      ASSERT_TRUE(arena);
      bool ground = false;
      // The tag may sit on any object the search returns, and one is enough for the arena to pass.
      for (Transform* t : arena->GetComponentsInChildren<Transform>(true))
        ground = ground || t->gameObject().CompareTag("Ground");
      EXPECT_TRUE(ground) << arena->name << " has no floor tagged Ground";
    }
  // The minimums let content be added without touching the test. Boss names must match the bosses
  // in number, however, and none may be blank.
  EXPECT_GE(level->blueprints.size(), 3u);
  EXPECT_GE(level->bosses.size(), 3u);
  EXPECT_GE(level->predefinedPairs.size(), 5u);
  EXPECT_GE(level->nameList.size(), 40u);
  EXPECT_EQ(level->bossNameList.size(), level->bosses.size());
  for (const std::string& name : level->bossNameList) EXPECT_FALSE(name.empty());

  // These lookups go by full path, so renaming or moving a node in the scene's hierarchy fails the
  // test even if the component still exists.
  GameObject* fight = run.engine.activeScene().FindByPath("Canvas/DrawLayer/FightButton");
  ASSERT_NE(fight, nullptr);
  ASSERT_NE(fight->GetComponent<Button>(), nullptr);
  GameObject* caption = scene.FindByPath("Canvas/WinLayer/CoinsPanel/CoinsCaption");
  ASSERT_NE(caption, nullptr);
  EXPECT_NE(caption->GetComponent<Text>(), nullptr);

  // One simulated second passes first, by the end of which both carts must be in place for the
  // fight.
  run.Frames(60);
  EXPECT_TRUE(level->player);
  EXPECT_TRUE(level->enemy);
  ASSERT_NE(GameController::inst, nullptr);
  // The fight is started through the controller, not by pressing the button, and then runs for ten
  // simulated seconds.
  GameController::inst->StartFight();
  run.Frames(600);
  EXPECT_EQ(Joined(Problems(log)), "");
}

// Binary mode keeps the bytes as written. A file that cannot be opened yields an empty string, so
// a missing log shows up as a failed search in the caller.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the built program as a separate process, so its command line and exit status are covered as
// well. Standard error is discarded; the log file is what gets inspected.
TEST(MatchContent, TheProgramStartsOnTheMatchSceneAndRunsHeadlessForTwoSeconds) {
  testing::TempDir dir;
  const std::string log = dir.File("run.log");
  const std::string command = std::string(LANCERS_BINARY) + " --headless --seconds 2 --data-dir " +
                              dir.File("data") + " --log " + log + " 2>/dev/null";
  const int raw = std::system(command.c_str());
  // std::system returns a wait status, and the exit code can be read from it only after a normal
  // exit. If the shell cannot find the program it exits with 127, which fails the next check.
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 0);
  const std::string text = ReadFile(log);
  // The data directory lies in a new temporary directory, so the program has no saved record and
  // must report a first launch with both counters at zero.
  EXPECT_NE(text.find("first launch, gamesPlayed: 0, gamesWin: 0"), std::string::npos) << text;
}

}  // namespace
}  // namespace lancers
