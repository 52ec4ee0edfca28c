/*
 * Checks the cart authoring command from two sides. Refused inputs go through RunAuthorCommand in
 * this process, where the result and both streams can be read directly. Runs that draw carts go
 * through the built program, with its output caught in files of a temporary folder. The templates
 * it writes are then either loaded into an engine on the game's own assets and examined as live
 * objects, or compared byte for byte with the committed ones.
 */
#include "app/AuthorCommand.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/RegisterTypes.h"
#include "drawing/Cart.h"
#include "drawing/Piece.h"
#include "fight/EnemyController.h"
#include "fight/PlayerController.h"
#include "fight/Rider.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/core/LayerSettings.h"
#include "platform/core/ObjectCloner.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/physics/FixedJoint2D.h"
#include "tests/support/TempDir.h"

namespace lancers {
namespace {

const std::string kAssets = std::string(LANCERS_SOURCE_DIR) + "/assets";
// Must stay below kAssets: both are initialised at start-up in the order they are written, and
// this one is built from the other.
const std::string kLibrary = kAssets + "/authoring/strokes.json";

// A file that cannot be opened gives "" and no error, so a caller that compares two files has to
// rule out an empty one first.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

struct BinaryRun {
  int status = -1;
  std::string out;
  std::string err;
};

// The real program, its outputs in files (so not on a terminal: no progress bar).
BinaryRun RunBinary(const testing::TempDir& dir, const std::string& args) {
  const std::string outFile = dir.File("stdout.txt"), errFile = dir.File("stderr.txt");
  // `args` is pasted into a shell line as it stands, so the paths and names in it must hold no
  // spaces or other characters the shell would act on.
  const int raw = std::system(
      (std::string(LANCERS_BINARY) + " " + args + " >" + outFile + " 2>" + errFile).c_str());
  BinaryRun run;
  // system() returns a wait status, not the exit code, so it is unpacked here. -1 lies outside the
  // 0 to 255 a program can exit with and cannot be mistaken for one.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadFile(outFile);
  run.err = ReadFile(errFile);
  return run;
}

// A deck over both wheels of the first blueprint and a post under its seat.
constexpr const char* kDeck =
    R"([[[-1.8, 0.1], [1.8, 0.1]], [[-1.0, 0.1], [-0.4, 0.5], [0.2, 0.1]]])";

// The cases go roughly from the outside in: the file, its JSON, the top-level members, the
// entries, and last the blueprints and the command-line choices. Each runs in a folder of its own.
TEST(AuthorCommand, BadInputIsNamedWithItsPlaceAndWritesNothing) {
  struct Case {
    std::string name;
    std::string library;  // empty: the file is not there
    std::string expect;
    std::string blueprint = "";
    std::vector<std::string> only = {};
    std::string scene = "Match";
  };
  const std::string deck = kDeck;
  // The library-wide blueprint, kept without braces so that a case can splice it in after "{". The
  // blueprint cases leave it out and give one on the entry, on the command line or not at all.
  const std::string bp = R"("blueprint": "Prefabs/Players/PlayerCart_0")";
  // Places count from 0: /carts/0/strokes/0/1 is the second point of the first stroke of the first
  // cart. In the bad JSON the third line is two spaces and a brace, so the stray brace stands at
  // column 3.
  const std::vector<Case> cases = {
      {"missing file", "", "lib.json: cannot be read"},
      {"bad JSON", "{\n  \"carts\": [\n  }\n",
       "lib.json: /: JSON syntax error at line 3, column 3"},
      {"not an object", "[1, 2]", "lib.json: /: expected an object with \"carts\", found an array"},
      {"no carts", "{}", "lib.json: /: no \"carts\" array"},
      {"empty carts", R"({"carts": []})",
       "lib.json: /carts: expected a non-empty array of cart entries, found an array"},
      {"unknown top member", R"({"cart": []})", "lib.json: /cart: unknown member \"cart\""},
      {"unknown entry member",
       "{" + bp + R"(, "carts": [{"name": "A", "strokes": )" + deck + R"(, "colour": 1}]})",
       "lib.json: /carts/0/colour: unknown member \"colour\""},
      {"bad point", "{" + bp + R"(, "carts": [{"name": "A", "strokes": [[[0, 0], [1]]]}]})",
       "lib.json: /carts/0/strokes/0/1: expected a point [x, y] of two numbers"},
      {"one-point stroke", "{" + bp + R"(, "carts": [{"name": "A", "strokes": [[[0, 0]]]}]})",
       "lib.json: /carts/0/strokes/0: a stroke is an array of at least two points [x, y]"},
      {"far point", "{" + bp + R"(, "carts": [{"name": "A", "strokes": [[[0, 0], [1e6, 0]]]}]})",
       "lib.json: /carts/0/strokes/0/1: a point's coordinates must lie within ±100 world units"},
      {"unsafe name", "{" + bp + R"(, "carts": [{"name": "../up", "strokes": )" + deck + "}]}",
       "lib.json: /carts/0/name: \"../up\" cannot name a template file"},
      {"no name", "{" + bp + R"(, "carts": [{"strokes": )" + deck + "}]}",
       "lib.json: /carts/0: the entry has no \"name\""},
      {"bad ink level",
       "{" + bp + R"(, "carts": [{"name": "A", "inkLevel": 0, "strokes": )" + deck + "}]}",
       "lib.json: /carts/0/inkLevel: expected an integer ink level from 1 to 1000"},
      {"twice the same name",
       "{" + bp + R"(, "carts": [{"name": "A", "strokes": )" + deck +
           R"(}, {"name": "A", "strokes": )" + deck + "}]}",
       "lib.json: /carts/1/name: \"A\" is named by an earlier entry too"},
      {"no blueprint", R"({"carts": [{"name": "A", "strokes": )" + deck + "}]}",
       "lib.json: /carts/0: no blueprint for \"A\""},
      {"unknown blueprint",
       R"({"carts": [{"name": "A", "blueprint": "Prefabs/Players/Nope", "strokes": )" + deck +
           "}]}",
       "lib.json: /carts/0: unknown blueprint \"Prefabs/Players/Nope\""},
      {"unknown blueprint on the command line",
       R"({"carts": [{"name": "A", "strokes": )" + deck + "}]}",
       "lib.json: /carts/0: unknown blueprint \"Prefabs/Nope\"", "Prefabs/Nope"},
      {"blueprint that is no cart",
       R"({"carts": [{"name": "A", "blueprint": "Prefabs/Coin", "strokes": )" + deck + "}]}",
       "lib.json: /carts/0: the blueprint \"Prefabs/Coin\" is no cart"},
      {"unknown --only",
       "{" + bp + R"(, "carts": [{"name": "A", "strokes": )" + deck + "}]}",
       "--only: ",
       "",
       {"B"}},
      {"unknown scene",
       "{" + bp + R"(, "carts": [{"name": "A", "strokes": )" + deck + "}]}",
       "--scene: ",
       "",
       {},
       "NoSuchScene"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    const std::string file = dir.File("lib.json");
    if (!c.library.empty()) WriteFile(file, c.library);
    AuthorArgs args;
    args.strokesFile = file;
    args.outDir = dir.File("out");
    args.blueprint = c.blueprint;
    args.only = c.only;
    args.scene = c.scene;
    args.assetDir = kAssets;
    std::ostringstream out, err;
    EXPECT_EQ(RunAuthorCommand(args, out, err), kAuthorBadInput);
    EXPECT_NE(err.str().find(c.expect), std::string::npos) << err.str();
    // rfind from position 0 can match only at the very start, so this asks for a prefix and not
    // for the word somewhere in the message.
    EXPECT_EQ(err.str().rfind("author: ", 0), 0u) << err.str();
    EXPECT_EQ(out.str(), "");
    // The command may or may not have made the folder before it gave up; both pass as long as
    // nothing lies in it.
    if (std::filesystem::exists(args.outDir)) {
      EXPECT_TRUE(std::filesystem::is_empty(args.outDir));
    }
  }
}

// A written template, loaded as the only root of a scene on the game's own assets.
struct TemplateCheck {
  TemplateCheck() : engine(Options()) { RegisterAllTypes(engine.registry()); }
  static EngineOptions Options() {
    EngineOptions o;
    o.assetDir = kAssets;
    return o;
  }
  GameObject* Load(const std::string& file, const std::string& rootName) {
    // The last argument turns parse exceptions off: broken text gives a discarded value, which is
    // tested below, instead of throwing out of the test.
    const Json doc = Json::parse(ReadFile(file), nullptr, false);
    EXPECT_FALSE(doc.is_discarded()) << file;
    if (doc.is_discarded()) return nullptr;
    auto error = engine.scenes().LoadSceneFromJson(doc, file);
    // `*error` is evaluated only when the expectation fails, which is exactly when there is an
    // error to read.
    EXPECT_EQ(error, std::nullopt) << *error;
    return error ? nullptr : engine.activeScene().FindByPath(rootName);
  }
  Engine engine;
};

// Adrift is a one-unit stroke up at y = 8 that holds no wheel and no seat. It stands between the
// two good carts, so the run must also carry on after a failure and still write 2 of 3.
TEST(AuthorCommand, TheProgramDrawsUsableCartsAndReportsTheOthersByName) {
  testing::TempDir dir;
  ASSERT_TRUE(dir.ok());
  // The scene's own choice is the first blueprint; "Small" asks for the third, on small wheels.
  WriteFile(dir.File("lib.json"), std::string(R"({"blueprint": "Prefabs/Players/PlayerCart_0",
    "carts": [
      {"name": "Deck", "strokes": )") +
                                      kDeck + R"(},
      {"name": "Adrift", "strokes": [[[-5, 8], [-4, 8]]]},
      {"name": "Small", "blueprint": "Prefabs/Players/PlayerCart_2",
       "strokes": [[[-1.6, 0.0], [1.6, 0.0]]]}]})");
  const std::string outDir = dir.File("out");
  const BinaryRun run = RunBinary(dir, "author " + dir.File("lib.json") + " --out " + outDir);
  EXPECT_EQ(run.status, kAuthorSomeNotWritten) << run.err;
  EXPECT_NE(run.out.find("authored 2 of 3 carts into " + outDir), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Adrift (no wheel held, no seat attached)"), std::string::npos);
  EXPECT_NE(run.err.find("author: Adrift: no usable cart (no wheel held, no seat attached); not "
                         "written"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(run.err.find('\r'), std::string::npos) << "no progress bar off a terminal";
  EXPECT_FALSE(std::filesystem::exists(outDir + "/Adrift.json"));

  TemplateCheck check;
  std::vector<Vector3> wheelScales;
  for (const char* name : {"Deck", "Small"}) {
    SCOPED_TRACE(name);
    GameObject* copy = check.Load(outDir + "/" + name + ".json", name);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, name);
    EXPECT_EQ(copy->transform().localScale(), Vector3(-1, 1, 1));
    EXPECT_NE(copy->GetComponent<EnemyController>(), nullptr);
    EXPECT_EQ(copy->GetComponent<PlayerController>(), nullptr);
    Cart* cart = copy->GetComponent<Cart>();
    ASSERT_NE(cart, nullptr);
    ASSERT_TRUE(cart->seat);
    EXPECT_EQ(cart->seat->gameObject().tag, "Player");
    EXPECT_TRUE(cart->seat->GetComponent<Rider>()->isEnemy);
    EXPECT_NE(cart->seat->GetComponent<FixedJoint2D>(), nullptr) << "the seat sits on the body";
    ASSERT_GE(cart->pieces.size(), 4u);
    for (const Ref<Piece>& piece : cart->pieces)
      EXPECT_EQ(LayerMask::LayerToName(piece->gameObject().layer()), "EnemyLayer");
    ASSERT_EQ(cart->wheels.size(), 2u);
    for (const Ref<Piece>& wheel : cart->wheels) {
      EXPECT_NE(wheel->GetComponent<FixedJoint2D>(), nullptr) << "every wheel is held";
      EXPECT_EQ(LayerMask::LayerToName(wheel->gameObject().layer()), "EnemyWheelLayer");
    }
    ASSERT_FALSE(cart->weapons.empty());
    EXPECT_EQ(cart->weapons[0]->gameObject().tag, "PlayerSpear");
    wheelScales.push_back(cart->wheels[0]->transform().localScale());
  }
  // The swap put the asked-for blueprint on the stage, not the one the match chose.
  ASSERT_EQ(wheelScales.size(), 2u);
  EXPECT_NE(wheelScales[0], wheelScales[1]);
  // Differing sizes alone would not show which blueprint was used, so Small's wheel is also
  // compared with the one in the third blueprint's own template. The comparison is exact:
  // authoring must carry the scale over unchanged.
  std::shared_ptr<Template> third = Resources::LoadTemplate("Prefabs/Players/PlayerCart_2");
  ASSERT_TRUE(third);
  EXPECT_EQ(wheelScales[1],
            third->root().GetComponent<Cart>()->wheels[0]->transform().localScale());
}

// The committed opponents are what the committed library draws: a few of them are drawn again
// and must come out byte for byte the same.
TEST(AuthorCommand, ASampleOfTheCommittedOpponentsIsRedrawnExactly) {
  testing::TempDir dir;
  ASSERT_TRUE(dir.ok());
  // Different shapes on each blueprint: a sledge, a loop, a crossed frame, a wedge.
  const std::vector<std::string> sample = {"EnemyCart_0", "EnemyCart_9", "EnemyCart_18",
                                           "EnemyCart_230"};
  // Becomes " --only EnemyCart_0 --only EnemyCart_9" and so on, one option for each name. The
  // total in "4 of 4" therefore counts the chosen carts, not the whole library.
  std::string only;
  for (const std::string& name : sample) only += " --only " + name;
  const BinaryRun run = RunBinary(dir, "author " + kLibrary + " --out " + dir.File("out") + only);
  ASSERT_EQ(run.status, kAuthorOk) << run.err;
  EXPECT_NE(run.out.find("authored 4 of 4 carts"), std::string::npos) << run.out;
  for (const std::string& name : sample) {
    SCOPED_TRACE(name);
    const std::string redrawn = ReadFile(dir.File("out/" + name + ".json"));
    const std::string committed =
        ReadFile(kAssets + "/Resources/Prefabs/Enemies/" + name + ".json");
    // Without this, a cart missing on both sides would read as "" twice and compare equal.
    ASSERT_FALSE(committed.empty());
    EXPECT_TRUE(redrawn == committed)
        << "redraw with scripts/author-opponents and commit the result";
  }
}

}  // namespace
}  // namespace lancers
