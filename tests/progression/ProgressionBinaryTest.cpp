/*
 * Runs the `lancers` program from end to end and checks what it leaves behind. Each table row
 * gives a starting record, an optional last time, a session script and a run length. The test
 * writes the first two with `prefs set`, plays the session headless on a data folder of its own,
 * then gathers the store, the dumped scene and both logs into one Outcome. The row's `expect`
 * function judges that Outcome, using the path helpers to look up objects in the scene dump.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/system/Clock.h"
#include "tests/support/LancersBinary.h"
#include "tests/support/TempDir.h"

// Progress as a player meets it: a store prepared with `lancers prefs set`, a headless match run
// by a session script, then the store it left and the scene it ended on.
namespace lancers {
namespace {

using testing::ReadWholeFile;
using testing::RunLancers;

const std::string kDemo = std::string(LANCERS_SOURCE_DIR) + "/assets/demo/demo.jsonl";

// The demo's drawing and fight, decided as a win once the carts have met.
std::string DemoWon() {
  std::istringstream demo(ReadWholeFile(kDemo));
  std::string script;
  // Lines holding the quoted word quit are left out, so that the added win at 5.5 s still gets its
  // turn. The case that uses this script runs for 8 s, which leaves 2.5 s after the win.
  for (std::string line; std::getline(demo, line);)
    if (line.find("\"quit\"") == std::string::npos) script += line + "\n";
  return script + R"({"t": 5.5, "call": "GameController.Win"})" + "\n";
}

// The stored form of a moment `minutes` before now on this machine's clock and zone.
std::string MinutesAgo(double minutes) {
  // Cases() calls this while it builds the whole table, so the time spent on earlier cases adds to
  // the absence. For 179 minutes the run sees 2:59:00 plus that delay, and the check for "02:59:"
  // holds while the delay stays under a minute.
  return std::to_string(Clock::ToBinary(Clock::Now() - TimeSpan::FromMinutes(minutes)));
}

// Walks the dump one name at a time from the root objects and returns a pointer into `scene`,
// which has to outlive the result. A missing step or an empty path gives null, and among siblings
// of the same name the last one wins. The dump must have an "objects" key, because a const lookup
// cannot create one.
const Json* FindPath(const Json& scene, const std::string& path) {
  const Json* objects = &scene["objects"];
  const Json* found = nullptr;
  std::istringstream parts(path);
  for (std::string part; std::getline(parts, part, '/');) {
    found = nullptr;
    for (const Json& object : *objects)
      if (object.value("name", "") == part) found = &object;
    if (!found) return nullptr;
    // Static, because `objects` still points at it on the next pass, where a further name below a
    // leaf finds nothing and ends in the null return.
    static const Json none = Json::array();
    objects = found->contains("children") ? &(*found)["children"] : &none;
  }
  return found;
}

// Reads the object's own flag, not its parents'. An absent flag counts as active, while a missing
// object gives nullopt, so a wrong path fails a check for false as well as one for true.
std::optional<bool> Active(const Json& scene, const std::string& path) {
  const Json* object = FindPath(scene, path);
  return object ? std::optional<bool>(object->value("active", true)) : std::nullopt;
}

// Takes the first Text component. A missing object, an object without a Text and an empty label
// all give "", so only a comparison with non-empty text proves that the label exists.
std::string TextOf(const Json& scene, const std::string& path) {
  if (const Json* object = FindPath(scene, path))
    for (const Json& component : object->value("components", Json::array()))
      if (component.value("type", "") == "Text") return component.value("text", "");
  return "";
}

// Whether any text label at or below `object` reads `text`.
bool ShowsText(const Json& object, const std::string& text) {
  for (const Json& component : object.value("components", Json::array()))
    if (component.value("type", "") == "Text" && component.value("text", "") == text) return true;
  for (const Json& child : object.value("children", Json::array()))
    if (ShowsText(child, text)) return true;
  return false;
}

struct Outcome {
  Json record;         // MySettings after the run
  std::string stored;  // lastTimeOpened after the run
  Json scene;          // the scene the run ended on
  std::string log;
  std::string analytics;  // the analytics calls, one JSON line each
};

struct ProgressCase {
  const char* name;
  std::string record;                         // MySettings before the run
  std::optional<std::string> lastTimeOpened;  // none: not stored
  std::function<std::string()> script;        // the session
  double seconds;                             // length of the run
  std::function<void(const Outcome&)> expect;
};

// A level absent from the record reads as 0, which no caller expects, so a dropped field fails
// here instead of passing as a default.
void ExpectLevels(const Json& record, int ink, int speed, int health, int offline) {
  EXPECT_EQ(record.value("lvlInk", 0), ink);
  EXPECT_EQ(record.value("lvlSpeed", 0), speed);
  EXPECT_EQ(record.value("lvlHealth", 0), health);
  EXPECT_EQ(record.value("lvlOffline", 0), offline);
}

const std::string kPopup = "Canvas/OfflineEarnLayer/OfflineEarnings/Popup";
const std::string kBought =
    R"({"Coins":100,"gamesWin":3,"gamesPlayed":4,"lvlInk":5,"lvlSpeed":3,"lvlHealth":4,)"
    R"("lvlOffline":2})";

std::vector<ProgressCase> Cases() {
  return {
      {"a won match keeps every level and pays its reward", kBought, std::nullopt, DemoWon, 8,
       [](const Outcome& run) {
         ExpectLevels(run.record, 5, 3, 4, 2);
         // The 100 stored coins and 50 for the win.
         EXPECT_EQ(run.record.value("Coins", 0), 150);
         EXPECT_EQ(run.record.value("gamesWin", 0), 4);
       }},
      {"a restart while playing keeps every level", kBought, std::nullopt,
       [] { return std::string(R"({"t": 0.5, "call": "GameController.RestartWhilePlay"})"); }, 1,
       [](const Outcome& run) {
         ExpectLevels(run.record, 5, 3, 4, 2);
         EXPECT_EQ(run.record.value("Coins", 0), 100);
       }},
      {"levels stored before any win are kept too",
       R"({"Coins":7,"gamesWin":0,"lvlInk":5,"lvlSpeed":3,"lvlHealth":4,"lvlOffline":2})",
       std::nullopt,
       [] { return std::string(R"({"t": 0.5, "call": "GameController.RestartWhilePlay"})"); }, 1,
       [](const Outcome& run) {
         ExpectLevels(run.record, 5, 3, 4, 2);
         EXPECT_EQ(run.record.value("Coins", 0), 7);
       }},
      {"each track bought by its button", R"({"Coins":1000,"gamesWin":1,"gamesPlayed":1})",
       std::nullopt,
       [] {
         // The button row hides for a second after each purchase.
         std::string script;
         // The clicks fall at 0.5, 2.0, 3.5 and 5.0 s, clear of the hidden second, and the 6.5 s
         // run leaves the last one 1.5 s to finish.
         double t = 0.5;
         for (const char* button : {"BtnInk", "BtnSpeed", "BtnHealth", "BtnOffline"}) {
           script += R"({"t": )" + std::to_string(t) +
                     R"(, "click": "Canvas/DrawLayer/UpgradePanel/)" + button + "\"}\n";
           t += 1.5;
         }
         return script;
       },
       6.5,
       [](const Outcome& run) {
         ExpectLevels(run.record, 2, 2, 2, 2);
         // The first step of each track costs 20, so four purchases take 80 and leave 920.
         EXPECT_EQ(run.record.value("Coins", 0), 1000 - 4 * 20);
         for (const char* button : {"BtnInk", "BtnSpeed", "BtnHealth", "BtnOffline"}) {
           const std::string at = std::string("Canvas/DrawLayer/UpgradePanel/") + button;
           EXPECT_EQ(TextOf(run.scene, at + "/Level"), "LVL 2") << button;
         }
         EXPECT_EQ(TextOf(run.scene, "Canvas/DrawLayer/UpgradePanel/BtnInk/Price"), "$100");
         EXPECT_EQ(TextOf(run.scene, "Canvas/DrawLayer/UpgradePanel/BtnSpeed/Price"), "$40");
         EXPECT_NE(run.log.find("I speed upgraded to lvl 2\n"), std::string::npos) << run.log;
         size_t at = 0;
         for (const char* track : {"ink", "speed", "health", "offline"}) {
           const std::string event =
               std::string(R"({"op":"TrackCustomEvent","event":"upgrade_)") + track + "\"}\n";
           // The search resumes where the previous event was found, so the events must appear in
           // the order of the clicks and not just somewhere in the log.
           at = run.analytics.find(event, at);
           ASSERT_NE(at, std::string::npos) << event << run.analytics;
         }
       }},
      {"19 coins show the tip and buy nothing", R"({"Coins":19,"gamesWin":1,"gamesPlayed":1})",
       std::nullopt,
       [] {
         return std::string(R"({"t": 0.5, "click": "Canvas/DrawLayer/UpgradePanel/BtnSpeed"})");
       },
       1.2,
       [](const Outcome& run) {
         // Compares the whole object, so even a level field added with its default value would
         // fail.
         EXPECT_EQ(run.record, Json::parse(R"({"Coins":19,"gamesWin":1,"gamesPlayed":1})"))
             << "nothing bought, nothing saved";
         // The run ends 0.7 s after the click, while the one-second tip is still up; a longer run
         // could dump the scene without it.
         const Json* tips = FindPath(run.scene, "Canvas/FloatTips");
         ASSERT_NE(tips, nullptr);
         EXPECT_TRUE(ShowsText(*tips, "金币不足"));
         EXPECT_EQ(Active(run.scene, "Canvas/DrawLayer/UpgradePanel/BtnSpeed/Inactive"),
                   std::optional<bool>(true));
       }},
      {"2 h 59 min away shows 25 coins", R"({"Coins":10,"gamesWin":1,"gamesPlayed":1})",
       MinutesAgo(179), [] { return std::string(); }, 1,
       [](const Outcome& run) {
         EXPECT_EQ(Active(run.scene, kPopup), std::optional<bool>(true));
         EXPECT_EQ(TextOf(run.scene, kPopup + "/Panel/CoinsText"), "25");
         EXPECT_NE(run.log.find("I @@@@@@@@@@@ OfflineEarningsView offline time 02:59:"),
                   std::string::npos)
             << run.log;
       }},
      {"a claim of 2 h 59 min stores 25 more coins", R"({"Coins":10,"gamesWin":1,"gamesPlayed":1})",
       MinutesAgo(179),
       [] {
         return std::string(
             R"({"t": 0.5, "click": "Canvas/OfflineEarnLayer/OfflineEarnings/Popup/Panel/ClaimButton"})");
       },
       1,
       [](const Outcome& run) {
         EXPECT_EQ(run.record.value("Coins", 0), 35);
         EXPECT_EQ(Active(run.scene, kPopup), std::optional<bool>(false));
       }},
      {"an unreadable last time pays nothing and is written over",
       R"({"Coins":10,"gamesWin":1,"gamesPlayed":1})", std::string("yesterday"),
       [] { return std::string(); }, 1,
       [](const Outcome& run) {
         EXPECT_EQ(Active(run.scene, kPopup), std::optional<bool>(false));
         EXPECT_EQ(run.record.value("Coins", 0), 10);
         EXPECT_EQ(run.log.find("Save; gamesPlayed"), std::string::npos) << run.log;
         ASSERT_FALSE(run.stored.empty());
         // The old word began with a letter; a leading minus means that a number, the stored form
         // of a local time, has replaced it.
         EXPECT_EQ(run.stored[0], '-') << run.stored;
         EXPECT_NE(run.log.find("W unreadable \"lastTimeOpened\" (yesterday)"), std::string::npos)
             << run.log;
       }},
  };
}

// A failed ASSERT in this body ends the whole test and skips the remaining cases, whereas one
// inside `expect` only leaves that function.
TEST(ProgressionBinary, PreparedStoresPlayedThroughKeepLevelsBuyTracksAndPayOfflineCoins) {
  for (const ProgressCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    const std::string data = dir.File("data");
    ASSERT_EQ(RunLancers({"prefs", "set", "MySettings", "string", c.record, "--data-dir", data},
                         dir.File("set"))
                  .status,
              0);
    if (c.lastTimeOpened) {
      ASSERT_EQ(RunLancers({"prefs", "set", "lastTimeOpened", "string", *c.lastTimeOpened,
                            "--data-dir", data},
                           dir.File("set2"))
                    .status,
                0);
    }
    std::vector<std::string> args = {"--headless",
                                     "--seconds",
                                     std::to_string(c.seconds),
                                     "--frame-dt",
                                     "0.016666668",
                                     "--data-dir",
                                     data,
                                     "--log",
                                     dir.File("run.log"),
                                     "--dump-scene",
                                     dir.File("scene.json"),
                                     "--analytics-log",
                                     dir.File("analytics.jsonl")};
    const std::string script = c.script();
    if (!script.empty()) {
      // The temporary stream is closed at the end of this statement, so the script is written out
      // before the program opens it.
      std::ofstream(dir.File("session.jsonl")) << script << "\n";
      args.insert(args.end(), {"--script", dir.File("session.jsonl")});
    }
    const testing::BinaryResult played = RunLancers(args, dir.File("run"));
    ASSERT_EQ(played.status, 0) << played.err;

    Outcome run;
    run.log = ReadWholeFile(dir.File("run.log"));
    run.analytics = ReadWholeFile(dir.File("analytics.jsonl"));
    run.scene = Json::parse(ReadWholeFile(dir.File("scene.json")), nullptr, false);
    // The store is read through the program itself, and only after the run has exited, so this
    // sees what a next start would find.
    const testing::BinaryResult record =
        RunLancers({"prefs", "get", "MySettings", "--data-dir", data}, dir.File("get"));
    ASSERT_EQ(record.status, 0) << record.err;
    run.record = Json::parse(record.out, nullptr, false);
    ASSERT_TRUE(run.record.is_object()) << record.out;
    run.stored =
        RunLancers({"prefs", "get", "lastTimeOpened", "--data-dir", data}, dir.File("get2")).out;
    c.expect(run);
  }
}

}  // namespace
}  // namespace lancers
