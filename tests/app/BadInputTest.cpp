// Bad input through the real program: each case must end with status 2 (3 for a store the prefs
// command cannot use) and a message naming what is wrong and where, and must lose nothing: the
// saved settings stay, and no output is written over.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/LancersBinary.h"
#include "tests/support/TempDir.h"

namespace lancers {
namespace {

namespace fs = std::filesystem;
using testing::BinaryResult;
using testing::ReadWholeFile;

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Built from the inside out: each turn wraps what is there in one more parent, so the leaf ends
// `depth` levels below the root object. Nested(1) is one root "N" with the child "Leaf";
// Nested(101) puts the leaf at level 101.
std::string Nested(int depth) {
  std::string json = R"({"name": "Leaf"})";
  for (int i = 0; i < depth; ++i) json = R"({"name": "N", "children": [)" + json + "]}";
  return R"({"objects": [)" + json + "]}";
}

// GoogleTest makes a new fixture for each test, so each starts with its own folder and its own
// store with 120 coins in it. The refusal tests end by asking whether that value is still there.
class BadInput : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.ok());
    data = dir.File("data");
    // A player's progress that no bad input may touch.
    ASSERT_EQ(Run({"prefs", "set", "coins", "int", "120", "--data-dir", data}).status, 0);
  }

  BinaryResult Run(const std::vector<std::string>& args, const std::string& prefix = "") {
    return testing::RunLancers(args, dir.File("run"), prefix);
  }

  void ExpectProgressKept() {
    const BinaryResult kept = Run({"prefs", "get", "coins", "--data-dir", data});
    EXPECT_EQ(kept.status, 0) << kept.err;
    EXPECT_EQ(kept.out, "120\n");
  }

  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> said;  // each appears in stderr
    int status = 2;
  };

  // Completes the command line before running it. A game run gets the fixture's store, so that
  // damage would show in ExpectProgressKept, and a dump file, whose absence afterwards shows that
  // no scene was written out. The prefs commands go through unchanged and must name their own data
  // dir.
  void ExpectRefused(const Case& c) {
    const std::string dump = dir.File("dump.json");
    std::vector<std::string> args = c.args;
    // Matches whole arguments. A case that gives --data-dir or --dump-scene itself keeps its own
    // value, such as the empty one under test, instead of having a second one added after it.
    const auto given = [&](const char* option) {
      return std::find(args.begin(), args.end(), option) != args.end();
    };
    if (args.empty() || args[0] != "prefs") {
      if (!given("--data-dir")) args.insert(args.end(), {"--data-dir", data});
      if (!given("--dump-scene")) args.insert(args.end(), {"--dump-scene", dump});
    }
    const BinaryResult result = Run(args);
    EXPECT_EQ(result.status, c.status) << c.name << ": " << result.err;
    for (const std::string& part : c.said)
      EXPECT_NE(result.err.find(part), std::string::npos) << c.name << ": " << result.err;
    EXPECT_FALSE(fs::exists(dump)) << c.name;
  }

  std::string Scene(const std::string& name, const std::string& json) {
    WriteFile(dir.File(name), json);
    return dir.File(name);
  }

  std::string Script(const std::string& name, const std::string& lines) {
    WriteFile(dir.File(name), lines);
    return dir.File(name);
  }

  testing::TempDir dir;
  std::string data;
};

TEST_F(BadInput, ScenesThatCannotBeBuiltSayWhereAndExitTwo) {
  // 1e400 is beyond a double (about 1.8e308), so it fails as a JSON number and the message gives a
  // line. The 1e39 in the "inf" scene fits a double but not a float (about 3.4e38), so it is
  // reported by its place in the scene.
  const std::string big =
      Scene("big.json", R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})");
  const std::string folder = Scene(
      "folder.json",
      R"({"objects": [{"name": "A", "components": [{"type": "SpriteRenderer", "sprite": "scenes"}]}]})");
  // The two depths meet different limits: 50000 levels break the one on the nesting of the JSON
  // itself, 101 levels the one on how far an object may lie below its root.
  const std::string deepJson = Scene("deep.json", Nested(50000));
  const std::string deepObjects = Scene("deeper.json", Nested(101));
  const std::string inf =
      Scene("inf.json", R"({"objects": [{"name": "A", "position": [1e39, 0, 0]}]})");
  // 1e38 still fits a float, so the field can be read as it is; what is refused is the scale that
  // results at the child, beyond 1e12.
  const std::string scale = Scene("scale.json", R"({"objects": [{"name": "A", "children": [
      {"name": "B", "scale": [1e38, 1e38, 1]}]}]})");
  const std::string mass = Scene(
      "mass.json",
      R"({"objects": [{"name": "A", "components": [{"type": "Rigidbody2D", "mass": 1e38}]}]})");
  const std::string op = Scene(
      "op.json",
      R"({"objects": [{"name": "A", "components": [{"type": "TapTrail", "nudged": 1e39}]}]})");
  std::string bodies = R"({"objects": [)";
  for (int i = 0; i < 513; ++i)
    bodies +=
        std::string(i ? "," : "") + R"({"name": "B", "components": [{"type": "Rigidbody2D"}]})";
  const std::string crowd = Scene("crowd.json", bodies + "]}");
  // 257 objects with four joints each make 1028, just past 1024. The bodies come to 258 with "L",
  // well under 512, so the joint limit alone is what this scene breaks.
  std::string links = R"({"objects": [{"name": "L", "components": [{"type": "Rigidbody2D"}]})";
  for (int i = 0; i < 257; ++i) {
    links += R"(, {"name": "J", "components": [{"type": "Rigidbody2D"})";
    for (int k = 0; k < 4; ++k) links += R"(, {"type": "FixedJoint2D", "connectedBody": "L"})";
    links += "]}";
  }
  const std::string welded = Scene("welded.json", links + "]}");
  const std::vector<std::string> run = {"--headless", "--frames", "2", "--scene"};
  auto with = [&](const std::string& scene) {
    std::vector<std::string> args = run;
    args.push_back(scene);
    return args;
  };
  const Case cases[] = {
      {"number beyond a double", with(big), {big, "1e400", "too large", "line 1"}},
      {"asset path of a folder",
       with(folder),
       {folder, "/objects/0/components/0/sprite", "folder"}},
      {"JSON nested without end", with(deepJson), {deepJson, "nest more than"}},
      {"objects nested too deep",
       with(deepObjects),
       {deepObjects, "/children/0", "levels below a root"}},
      {"number beyond a float", with(inf), {inf, "/objects/0/position/0", "float"}},
      {"scale that multiplies out of range",
       with(scale),
       {scale, "/objects/0/children/0:", "beyond 1e12"}},
      {"body too heavy to weigh", with(mass), {mass, "/objects/0/components/0/mass", "at most"}},
      {"field beyond a float", with(op), {op, "/objects/0/components/0/nudged", "float"}},
      {"more bodies than the game can simulate", with(crowd), {crowd, "513 rigid bodies", "512"}},
      {"more joints than the game can simulate",
       with(welded),
       {welded, "1028 fixed joints", "1024"}},
  };
  for (const Case& c : cases) ExpectRefused(c);
  ExpectProgressKept();
}

TEST_F(BadInput, ScriptsAndRunLengthsThatCannotEndOrReplayAreRefused) {
  const std::string screen =
      Script("screen.jsonl", "{\"t\": 0, \"pointer\": \"down\", \"screen\": [1e39, 0]}\n");
  const std::string floatArg =
      Script("float.jsonl", "{\"t\": 0, \"call\": \"TapTrail.Nudge\", \"arg\": 1e39}\n");
  const std::string intArg =
      Script("int.jsonl", "{\"t\": 0, \"call\": \"TapTrail.Nudge\", \"arg\": 99999999999}\n");
  // 1e308 is a finite double, so it reads as a number and is refused for its size: the limit of
  // 86400 seconds is one day.
  const std::string lateQuit = Script("late.jsonl", "{\"t\": 1e308, \"quit\": true}\n");
  const std::string longSession = Script("long.jsonl", "{\"session\": {\"seconds\": 1e308}}\n");
  // 4294967836 is 2^32 + 540: cut to 32 bits it would turn into a believable width of 540, so the
  // range has to be checked before the value is narrowed.
  const std::string wideSession =
      Script("wide.jsonl", "{\"session\": {\"window\": [4294967836, 960], \"frames\": 1}}\n");
  fs::create_directory(dir.File("folder.jsonl"));
  const std::vector<std::string> base = {"--headless", "--scene", "LoopTest", "--script"};
  // By default a run is limited to two frames. The cases that pass {} leave the limit to the
  // script, since its own quit or session length is what is under test.
  auto with = [&](const std::string& script, std::vector<std::string> more = {"--frames", "2"}) {
    std::vector<std::string> args = base;
    args.push_back(script);
    args.insert(args.end(), more.begin(), more.end());
    return args;
  };
  // /dev/zero has no end, so the reader must give up at a size limit and not wait for the end of
  // the file. The frame count 9000000000000000000 still fits a signed 64-bit integer (up to about
  // 9.22e18), so it is the length in time that is refused.
  const Case cases[] = {
      {"position beyond a float", with(screen), {"screen.jsonl:1:", "float range"}},
      {"argument beyond a float", with(floatArg), {"float.jsonl:1:", "float range"}},
      {"argument beyond an int", with(intArg), {"int.jsonl:1:", "int range"}},
      {"quit that never comes", with(lateQuit, {}), {"late.jsonl:1:", "at most 86400"}},
      {"recorded limit that never comes", with(longSession, {}), {"long.jsonl:1:", "seconds"}},
      {"recorded window beyond an int", with(wideSession, {}), {"wide.jsonl:1:", "window"}},
      {"script that never ends", with("/dev/zero"), {"/dev/zero", "more than"}},
      {"script that is a folder", with(dir.File("folder.jsonl")), {"folder.jsonl", "folder"}},
      {"limit that never comes",
       {"--headless", "--scene", "LoopTest", "--seconds", "1e308"},
       {"--seconds", "1e308"}},
      {"frames that never end",
       {"--headless", "--scene", "LoopTest", "--frames", "9000000000000000000"},
       {"--frames", "longer than a day"}},
  };
  for (const Case& c : cases) ExpectRefused(c);
  ExpectProgressKept();
}

TEST_F(BadInput, EmptyAndOddValuesAreRefusedNotTakenForDefaults) {
  std::vector<Case> cases;
  for (const char* option :
       {"--scene", "--frame-dt", "--seed", "--window", "--data-dir", "--script", "--log",
        "--record", "--dump-scene", "--seconds", "--frames"}) {
    cases.push_back({option, {"--headless", option, ""}, {option, "empty"}});
  }
  // The data dir must not silently become the home folder's.
  cases.push_back({"prefs data dir", {"prefs", "list", "--data-dir", ""}, {"--data-dir", "empty"}});
  cases.push_back({"set without a value",
                   {"prefs", "set", "name", "string", "--data-dir", data},
                   {"KEY TYPE VALUE"}});
  cases.push_back(
      {"get with two keys", {"prefs", "get", "a", "b", "--data-dir", data}, {"one KEY"}});
  // The message has to show the key on one line, so the newline comes back as \x0A. The bytes FF
  // and FE of the next case occur in no UTF-8 text and are shown the same way.
  cases.push_back({"key with a newline",
                   {"prefs", "set", "two\nlines", "string", "x", "--data-dir", data},
                   {"one line of UTF-8", "two\\x0Alines"}});
  cases.push_back({"value not UTF-8",
                   {"prefs", "set", "name", "string", "\xff\xfe", "--data-dir", data},
                   {"one line of UTF-8", "\\xFF\\xFE"}});
  for (const Case& c : cases) ExpectRefused(c);

  // The whole list is compared, so a refused `set` that still stored its key would show here,
  // which the coins check below cannot see.
  const BinaryResult list = Run({"prefs", "list", "--data-dir", data});
  EXPECT_EQ(list.out, "coins int 120\n") << "no refused set may have stored anything";
  ExpectProgressKept();
}

TEST_F(BadInput, OutputsNeverWriteOverTheSettingsStore) {
  const std::string store = data + "/prefs.sqlite";
  // The bytes are kept, not just the coins: a run that emptied or wrote to the store before
  // refusing would differ from them.
  const std::string before = ReadWholeFile(store);
  // The second case reaches the same file through ".." and ".", so comparing the two paths as text
  // would not catch it. SQLite keeps its write-ahead log beside the database under the same name
  // plus -wal, and that file counts as part of the store.
  const Case cases[] = {
      {"log over the store",
       {"--headless", "--frames", "1", "--log", store},
       {"--log", "settings store"}},
      {"log over the store by another path",
       {"--headless", "--frames", "1", "--log", data + "/../data/./prefs.sqlite"},
       {"--log", "settings store"}},
      {"record over the store's log",
       {"--headless", "--frames", "1", "--record", store + "-wal"},
       {"--record", "settings store"}},
      {"frame log over the store",
       {"--headless", "--frames", "1", "--frame-log", store},
       {"--frame-log", "settings store"}},
  };
  for (const Case& c : cases) ExpectRefused(c);
  EXPECT_EQ(ReadWholeFile(store), before);
  ExpectProgressKept();
}

TEST_F(BadInput, LookingAtADamagedStoreChangesNothingAndTheGameMovesItAside) {
  const std::string store = data + "/prefs.sqlite";
  // Two kinds of damage: a file of zero bytes, which SQLite by itself would open as a new empty
  // database, and text that is no database. Both must be reported as unreadable and left as they
  // are.
  for (const std::string& damage : {std::string(), std::string("scribbles, not a database")}) {
    WriteFile(store, damage);
    for (const std::vector<std::string>& look :
         {std::vector<std::string>{"prefs", "list", "--data-dir", data},
          std::vector<std::string>{"prefs", "get", "coins", "--data-dir", data}}) {
      const BinaryResult result = Run(look);
      EXPECT_EQ(result.status, 3) << result.err;
      EXPECT_NE(result.err.find("unreadable"), std::string::npos) << result.err;
      EXPECT_NE(result.err.find(store), std::string::npos) << result.err;
      EXPECT_EQ(ReadWholeFile(store), damage);
      // One entry means prefs.sqlite alone: no journal, no -wal or -shm file and no moved copy.
      EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 1)
          << "looking left files behind";
    }
  }

  // The game keeps the damaged (here: empty) file as evidence and starts a new store.
  WriteFile(store, "");
  const BinaryResult game =
      Run({"--headless", "--frames", "1", "--scene", "LoopTest", "--data-dir", data});
  EXPECT_EQ(game.status, 0) << game.err;
  EXPECT_NE(game.err.find("moved it to"), std::string::npos) << game.err;
  bool movedAside = false;
  for (const auto& entry : fs::directory_iterator(data))
    movedAside |= entry.path().filename().string().rfind("prefs.sqlite.corrupt-", 0) == 0;
  EXPECT_TRUE(movedAside);
  EXPECT_EQ(Run({"prefs", "list", "--data-dir", data}).status, 0);
}

// A read-only folder: the prefs tools still read it, and the game plays, saying once that
// progress will not be saved. Root may write anywhere, so then the program runs as nobody.
TEST_F(BadInput, AReadOnlyFolderIsReadAndTheGameSaysOnceThatNothingWillBeSaved) {
  std::string prefix;
  if (geteuid() == 0) {
    if (std::system("command -v setpriv >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "running as root without setpriv: no way to be refused a write";
    prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups";
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
    fs::permissions(data, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  }
  const std::string store = data + "/prefs.sqlite";
  const std::string before = ReadWholeFile(store);
  // Write permission is taken from the folder, not from the file itself: nothing new, such as a
  // journal, can then be created beside the store.
  fs::permissions(data, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);

  const BinaryResult list = Run({"prefs", "list", "--data-dir", data}, prefix);
  EXPECT_EQ(list.status, 0) << list.err;
  EXPECT_EQ(list.out, "coins int 120\n");

  const BinaryResult set = Run({"prefs", "set", "coins", "int", "5", "--data-dir", data}, prefix);
  EXPECT_EQ(set.status, 3);
  EXPECT_NE(set.err.find("read-only"), std::string::npos) << set.err;

  WriteFile(dir.File("spend.jsonl"),
            "{\"t\": 0.1, \"call\": \"TapTrail.Clear\"}\n{\"t\": 0.5, \"quit\": true}\n");
  const BinaryResult game =
      Run({"--headless", "--scene",
           std::string(LANCERS_SOURCE_DIR) + "/tests/fixtures/scripts/TapTrail.json", "--script",
           dir.File("spend.jsonl"), "--data-dir", data},
          prefix);
  EXPECT_EQ(game.status, 0) << game.err;
  const std::string said = "progress will not be saved";
  // The second search starts one past the first hit. If there was no hit, npos + 1 wraps to 0 and
  // the search simply finds nothing again.
  const size_t first = game.err.find(said);
  EXPECT_NE(first, std::string::npos) << game.err;
  EXPECT_EQ(game.err.find(said, first + 1), std::string::npos)
      << "said more than once: " << game.err;

  fs::permissions(data, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(ReadWholeFile(store), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 1);
}

// A scene opened by path and reloaded by its own reloader comes back from that file, not from
// the build-list scene that shares its name.
TEST_F(BadInput, ASceneOpenedByPathReloadsFromItsOwnFile) {
  std::string scene =
      ReadWholeFile(std::string(LANCERS_SOURCE_DIR) + "/assets/scenes/LoopTest.json");
  const size_t objects = scene.find("\"objects\": [");
  ASSERT_NE(objects, std::string::npos);
  // 12 is the length of the text searched for, so the marker object lands right behind the bracket
  // as the first root. Its trailing comma needs the scene to have at least one object of its own.
  scene.insert(objects + 12, R"({"name": "OnlyInThisFile"},)");
  // The copy keeps the file name LoopTest.json and so shares the build-list scene's name; its
  // folder and the marker are what tell the two apart.
  fs::create_directory(dir.File("mine"));
  const std::string path = dir.File("mine/LoopTest.json");
  WriteFile(path, scene);
  const std::string dump = dir.File("reloaded.json");
  const BinaryResult run = Run(
      {"--headless", "--seconds", "4", "--scene", path, "--data-dir", data, "--dump-scene", dump});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string written = ReadWholeFile(dump);
  // Two loads are the first one and one reload within the four seconds. Without this check the
  // marker proves little, as it would also be there if the scene had never been reloaded.
  EXPECT_NE(written.find("\"loads\": 2"), std::string::npos) << "the scene was not reloaded";
  EXPECT_NE(written.find("OnlyInThisFile"), std::string::npos) << "another file was loaded";
}

}  // namespace
}  // namespace lancers
