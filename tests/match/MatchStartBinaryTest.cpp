/*
 * Works through a table of cases, each launching the real program on its own temporary folder and
 * comparing what it leaves behind as exact text. Content reads the shipped names and scene, so
 * that the expected carts, boss name and arenas come from the assets; Dump looks up objects in the
 * scene the run wrote out. The order matters: the record is stored, the match runs, and only then
 * is the store listed. The shared log checks come first, and the case's own `after` looks at the
 * scene and the store.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "tests/support/LancersBinary.h"
#include "tests/support/TempDir.h"

// The start of a match as a player meets it: the program, a store prepared with `lancers prefs
// set`, a headless run of about a second, then the log it wrote and the store it left.
namespace lancers {
namespace {

using testing::ReadWholeFile;
using testing::RunLancers;

const std::string kAssets = std::string(LANCERS_SOURCE_DIR) + "/assets";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// With exceptions off, text that does not parse gives a discarded value instead of a throw;
// is_object() is false for it, which is how the test notices a broken scene dump.
Json ReadJson(const std::string& path) {
  return Json::parse(ReadWholeFile(path), nullptr, false);
}

// The lines of the shipped names file and the match scene's level set-up, so the expectations
// follow the content rather than repeat it.
struct Content {
  // One entry per newline plus whatever follows the last one, even if that is empty: "a\nb" gives
  // two entries, "a\nb\n" three. BossName counts back from the end and depends on this.
  std::vector<std::string> names;
  // Copied out of the scene; stays null if no LevelManager is found, which the test checks before
  // running the cases.
  Json levels;
  Content() {
    std::string text = ReadWholeFile(kAssets + "/Resources/names.txt");
    size_t from = 0;
    for (size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
      names.push_back(text.substr(from, at - from));
    names.push_back(text.substr(from));
    // A std::function because the lambda has to call itself by name. It visits children at every
    // depth, and the last LevelManager met wins.
    std::function<void(const Json&)> walk = [&](const Json& objects) {
      for (const Json& object : objects) {
        for (const Json& component : object.value("components", Json::array()))
          if (component.value("type", "") == "LevelManager") levels = component;
        walk(object.value("children", Json::array()));
      }
    };
    walk(ReadJson(kAssets + "/scenes/Match.json")["objects"]);
  }
  // "Prefabs/Players/PlayerCart_1" -> "PlayerCart_1(Clone)", the name of its instance.
  static std::string CloneOf(const Json& slot) {
    std::string path = slot["template"];
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is kept.
    return path.substr(path.rfind('/') + 1) + "(Clone)";
  }
  std::string BossName(size_t boss) const {
    // Boss names are the last entries, in boss order: with 45 names and 5 bosses, boss 0 is
    // names[40] and boss 4 is names[44].
    return names[names.size() - levels["bosses"].size() + boss];
  }
  // Reads the arena from the boss's own template, looking only at its first object. A Boss without
  // arenaID means 0; no Boss at all gives -1, which equals no index, so the caller then expects
  // every boss arena to be off.
  int BossArena(size_t boss) const {
    std::string path = levels["bosses"][boss]["template"];
    Json cart = ReadJson(kAssets + "/Resources/" + path + ".json");
    for (const Json& component : cart["objects"][0]["components"])
      if (component.value("type", "") == "Boss") return component.value("arenaID", 0);
    return -1;
  }
};

// The dumped scene: top-level objects by name, and the active flag of any object by path.
struct Dump {
  Json scene;
  bool HasTop(const std::string& name) const {
    for (const Json& object : scene["objects"])
      if (object.value("name", "") == name) return true;
    return false;
  }
  // Follows the path name by name from the top. nullopt means there is no such object, as distinct
  // from false, an object that is switched off; the flags of its parents are not considered.
  std::optional<bool> Active(const std::string& path) const {
    const Json* objects = &scene["objects"];
    const Json* found = nullptr;
    std::istringstream parts(path);
    for (std::string part; std::getline(parts, part, '/');) {
      // Cleared for every part, or a miss further down would return the parent's flag as the
      // answer.
      found = nullptr;
      for (const Json& object : *objects)
        if (object.value("name", "") == part) found = &object;
      if (!found) return std::nullopt;
      // Static because `objects` still points to it in the next round, where a part below a leaf
      // finds nothing.
      static const Json none = Json::array();
      objects = found->contains("children") ? &(*found)["children"] : &none;
    }
    return found ? std::optional<bool>(found->value("active", true)) : std::nullopt;
  }
};

// `want` must appear among `lines` as whole lines, in this order.
void ExpectInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& want,
                   const std::string& log) {
  size_t at = 0;
  for (const std::string& line : want) {
    while (at < lines.size() && lines[at] != line) ++at;
    // ASSERT leaves only this function; the caller carries on with its other checks.
    ASSERT_LT(at, lines.size()) << "missing, or out of order: " << line << "\n" << log;
    // Steps past the match, so a line wanted twice must also be logged twice.
    ++at;
  }
}

struct RunResult {
  std::string log;
  std::vector<std::string> lines;
  Dump dump;
  std::string list;  // `prefs list` after the run, without the "lastTimeOpened" record
};

// Every run records the time it was last seen running, so the record is there whatever the
// stored progress was; the rest of the store is the case's own.
std::string WithoutLastTimeOpened(const std::string& list) {
  static const std::regex record("lastTimeOpened string -\\d+\n");
  std::smatch found;
  // If the record is missing this fails, but the list is returned uncut and the case's own
  // comparison still runs.
  EXPECT_TRUE(std::regex_search(list, found, record)) << list;
  return found.empty() ? list : found.prefix().str() + found.suffix().str();
}

struct StartCase {
  const char* name;
  std::optional<std::string> stored;  // MySettings before the run; none: a fresh data folder
  std::string script;                 // a session script, or ""
  std::function<std::vector<std::string>(const Content&)> lines;  // in order
  std::vector<std::string> absent;                                // lines that must not appear
  std::function<void(const Content&, const RunResult&)> after;
};

// Spelled exactly as the log and `prefs list` must show it. playerIndex 1 and enemyIndex 17 decide
// which carts the first case expects.
const std::string kKept =
    R"({"Coins":30,"muted":false,"gamesWin":20,"gamesPlayed":25,"lvlInk":1,"lvlSpeed":1,)"
    R"("lvlHealth":1,"lvlOffline":1,"enemyData":{"player":null,"playerIndex":1,"enemy":null,)"
    R"("enemyName":"Zed Quill","enemyIndex":17,"flag":3}})";
const std::string kNinth = R"({"Coins":5,"gamesWin":9,"gamesPlayed":12})";
// Coins has the wrong type while gamesWin is fine, so the case shows that one bad member rejects
// the whole record.
const std::string kUnreadable = R"({"Coins": "many", "gamesWin": 4})";
const std::string kFirstSave =
    R"({"Coins":0,"muted":false,"gamesWin":0,"gamesPlayed":0,"lvlInk":1,"lvlSpeed":1,)"
    R"("lvlHealth":1,"lvlOffline":1,"enemyData":null})";
// Starts the line of a kept pairing. A line with only 30 signs cannot match it, as a name follows
// where the 31st would be.
const std::string kAt32 = std::string(32, '@') + " ";
const std::string kAt30 = std::string(30, '@');

std::vector<StartCase> Cases() {
  return {
      {"a kept pairing is played again",
       kKept,
       "",
       [](const Content&) {
         return std::vector<std::string>{"I =============loaded; gamesPlayed: " + kKept,
                                         "I loading saved oppenent: 17, Zed Quill, 3",
                                         "I loaded; gamesPlayed: 25, gamesWin: 20",
                                         "I " + kAt32 + "Zed Quill", "I " + kAt30 + "Zed Quill"};
       },
       {"I first launch, gamesPlayed: 0, gamesWin: 0"},
       [](const Content& content, const RunResult& run) {
         EXPECT_TRUE(run.dump.HasTop(Content::CloneOf(content.levels["blueprints"][1])));
         EXPECT_TRUE(run.dump.HasTop("EnemyCart_17(Clone)"));
         // The record is the same text that went in: starting a match on it must not rewrite it.
         EXPECT_EQ(run.list, "MOLVENTA_enterFlag int 1\nMySettings string " + kKept + "\n");
       }},
      {"the tenth match is the first boss's",
       kNinth,
       "",
       [](const Content& content) {
         return std::vector<std::string>{"I =============loaded; gamesPlayed: " + kNinth,
                                         "I loaded; gamesPlayed: 12, gamesWin: 9",
                                         "I " + kAt30 + content.BossName(0)};
       },
       {"I first launch, gamesPlayed: 0, gamesWin: 0"},
       [](const Content& content, const RunResult& run) {
         // `absent` compares whole lines, so these beginnings are ruled out here; rfind from
         // position 0 matches only at the start of a line.
         for (const std::string& line : run.lines) {
           EXPECT_EQ(line.rfind("I " + kAt32, 0), std::string::npos) << "no kept pairing";
           EXPECT_EQ(line.rfind("I loading saved oppenent", 0), std::string::npos);
         }
         EXPECT_TRUE(run.dump.HasTop(Content::CloneOf(content.levels["bosses"][0])));
         const int arena = content.BossArena(0);
         // Only the arena the boss names may be on. Comparing optionals makes a path that is
         // missing from the dump fail rather than pass for inactive.
         for (size_t i = 0; i < content.levels["bossArenas"].size(); ++i) {
           const std::string path = content.levels["bossArenas"][i];
           EXPECT_EQ(run.dump.Active(path), std::optional<bool>(int(i) == arena)) << path;
         }
         for (const Json& path : content.levels["arenas"])
           EXPECT_EQ(run.dump.Active(path), std::optional<bool>(false)) << path;
         EXPECT_EQ(run.list, "MOLVENTA_enterFlag int 1\nMySettings string " + kNinth + "\n");
       }},
      {"an unreadable record is kept aside and the first-launch record used",
       kUnreadable,
       "",
       [](const Content&) {
         return std::vector<std::string>{"I =============loaded; gamesPlayed: " + kUnreadable,
                                         "I first launch, gamesPlayed: 0, gamesWin: 0"};
       },
       {"I loaded; gamesPlayed: 0, gamesWin: 4"},
       [](const Content& content, const RunResult& run) {
         // Group 1 captures the key the text was moved to, whose digits are not known beforehand.
         // The raw strings need the delimiter `re` because the pattern itself contains a closing
         // parenthesis followed by a quote.
         const std::regex warning(
             R"re(W unreadable progress record \(MySettings: /Coins: expected an integer, )re"
             R"re(found a string\); kept under "(MySettings\.unreadable\.\d{8}-\d{6})", )re"
             R"re(starting afresh)re");
         std::vector<std::string> keys;
         for (const std::string& line : run.lines) {
           std::smatch match;
           if (std::regex_match(line, match, warning))
             keys.push_back(match[1]);
           else
             EXPECT_EQ(line.find("unreadable"), std::string::npos) << line;
         }
         // Has to stop here on failure, since keys[0] is read next; it also rules out a second
         // warning.
         ASSERT_EQ(keys.size(), 1u) << run.log;
         // The old text survives unchanged under the new key, and no MySettings record remains
         // beside it.
         EXPECT_EQ(run.list,
                   "MOLVENTA_enterFlag int 1\n" + keys[0] + " string " + kUnreadable + "\n");
         // Counted from no wins: the first scripted pairing, not the fifth.
         EXPECT_TRUE(
             run.dump.HasTop(Content::CloneOf(content.levels["predefinedPairs"][0]["enemy"])));
       }},
      {"a first launch stores nothing",
       std::nullopt,
       "",
       [](const Content&) {
         return std::vector<std::string>{"I =============loaded; gamesPlayed: ",
                                         "I first launch, gamesPlayed: 0, gamesWin: 0"};
       },
       {},
       [](const Content&, const RunResult& run) {
         for (const std::string& line : run.lines) {
           EXPECT_EQ(line.find("save gamesPlayed"), std::string::npos) << line;
           EXPECT_EQ(line.find("Save; gamesPlayed"), std::string::npos) << line;
         }
         EXPECT_EQ(run.list, "MOLVENTA_enterFlag int 1\n");
       }},
      {"a first launch stores the record at its first save",
       std::nullopt,
       R"({"t": 0.5, "call": "GameController.RestartWhilePlay"})",
       [](const Content&) {
         // The scripted call saves and then restarts, so the second load must find the text just
         // saved and report a loaded record, no longer a first launch.
         return std::vector<std::string>{"I =============loaded; gamesPlayed: ",
                                         "I first launch, gamesPlayed: 0, gamesWin: 0",
                                         "I save gamesPlayed: 0, gamesWin: 0",
                                         "I ============ Save; gamesPlayed: " + kFirstSave,
                                         "I [engine] ad hook: OpenPlaque restart_game",
                                         "I restart",
                                         "I =============loaded; gamesPlayed: " + kFirstSave,
                                         "I loaded; gamesPlayed: 0, gamesWin: 0"};
       },
       {},
       [](const Content&, const RunResult& run) {
         EXPECT_EQ(run.list, "MOLVENTA_enterFlag int 1\nMySettings string " + kFirstSave + "\n");
       }},
  };
}

TEST(MatchStartBinary, TheStoredRecordDecidesTheLogLinesTheMatchAndTheStoreLeftAfter) {
  const Content content;
  ASSERT_FALSE(content.levels.is_null());
  for (const StartCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    const std::string data = dir.File("data");
    // With no stored record this step is skipped, and the program starts on an empty store.
    if (c.stored) {
      ASSERT_EQ(RunLancers({"prefs", "set", "MySettings", "string", *c.stored, "--data-dir", data},
                           dir.File("set"))
                    .status,
                0);
    }
    std::vector<std::string> args = {"--headless",        "--seconds",    "1",
                                     "--data-dir",        data,           "--log",
                                     dir.File("run.log"), "--dump-scene", dir.File("scene.json")};
    if (!c.script.empty()) {
      // The temporary stream closes at the end of this statement, so the script is complete on
      // disk before the program is launched.
      std::ofstream(dir.File("session.jsonl")) << c.script << "\n";
      args.insert(args.end(), {"--script", dir.File("session.jsonl")});
    }
    const testing::BinaryResult run = RunLancers(args, dir.File("run"));
    ASSERT_EQ(run.status, 0) << run.err;

    RunResult result;
    result.log = ReadWholeFile(dir.File("run.log"));
    result.lines = Lines(result.log);
    result.dump.scene = ReadJson(dir.File("scene.json"));
    // Also fails for a dump that did not parse; the lookups in Dump need an object.
    ASSERT_TRUE(result.dump.scene.is_object());
    const testing::BinaryResult list =
        RunLancers({"prefs", "list", "--data-dir", data}, dir.File("list"));
    ASSERT_EQ(list.status, 0) << list.err;
    result.list = WithoutLastTimeOpened(list.out);

    ExpectInOrder(result.lines, c.lines(content), result.log);
    for (const std::string& line : c.absent)
      for (const std::string& seen : result.lines) EXPECT_NE(seen, line);
    c.after(content, result);
  }
}

}  // namespace
}  // namespace lancers
