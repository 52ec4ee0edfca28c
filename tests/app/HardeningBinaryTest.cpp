// The program as a hostile or unlucky user meets it: damaged progress records, command-line values
// that look like options, outputs that name the store or cannot be written, inputs without end,
// and a match killed while it saves. Every case goes through the real binary.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "tests/support/LancersBinary.h"
#include "tests/support/TempDir.h"

namespace lancers {
namespace {

namespace fs = std::filesystem;
using testing::BinaryResult;
using testing::ReadWholeFile;

// Inputs must not make the process grow without bound: it runs under a memory limit (not with
// the sanitizers, whose shadow memory needs far more address space than any limit worth setting).
std::string MemoryLimit() {
#if defined(__SANITIZE_ADDRESS__)
  return "";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  // The test for the feature is nested because a compiler without __has_feature could not parse
  // the call in the same condition.
  return "";
#else
  return "ulimit -v 3000000;";
#endif
#else
  // The shell counts this limit in units of 1024 bytes, so it is a little under 3 GiB of address
  // space. The semicolon ends the command, so the text can stand directly in front of another one.
  return "ulimit -v 3000000;";
#endif
}

// Each test gets its own folder and store. Commands run as separate processes, so whatever a test
// sees in the store was really written to disk.
class Hardening : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.ok());
    data = dir.File("data");
    store = data + "/prefs.sqlite";
    // Creates the store with one row that no test changes. Reading 120 back later shows that the
    // other rows survived. This "coins" row is separate from the "Coins" field inside the
    // MySettings record.
    ASSERT_EQ(Run({"prefs", "set", "coins", "int", "120", "--data-dir", data}).status, 0);
  }

  // The prefix is for shell text such as the memory limit; most calls need none.
  BinaryResult Run(const std::vector<std::string>& args, const std::string& prefix = "") {
    return testing::RunLancers(args, dir.File("run"), prefix);
  }

  // Cuts the last character, the newline that the command prints after the value. A failed read is
  // reported here, yet the caller still gets whatever was printed.
  std::string Get(const std::string& key) {
    const BinaryResult got = Run({"prefs", "get", key, "--data-dir", data});
    EXPECT_EQ(got.status, 0) << key << ": " << got.err;
    return got.out.empty() ? got.out : got.out.substr(0, got.out.size() - 1);
  }

  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir.File(name), std::ios::binary) << text;
  }

  testing::TempDir dir;
  std::string data;
  std::string store;
};

// Each of these records crashed or lost the start before; each must start, keep the other rows,
// and leave a record the next start reads.
TEST_F(Hardening, DamagedRecordsStartTheGameAndKeepTheOtherRows) {
  struct Case {
    const char* what;
    std::string record;
    // Matched as a piece of the program's own text, spelling included, so the two must change
    // together.
    const char* said;  // part of a warning on stderr
  };
  // The numbers sit just outside what the fields can hold or mean: -2147483648 is the lowest
  // 32-bit int, and 18446744073709551615 is 2^64 - 1, beyond a signed 64-bit integer. The opponent
  // cases are well-formed records whose indexes point at nothing.
  const Case cases[] = {
      {"negative wins", R"({"Coins": 10, "gamesWin": -1, "gamesPlayed": 3})", "gamesWin = -1"},
      {"wrapped wins", R"({"Coins": 10, "gamesWin": -2147483648, "gamesPlayed": 3})", "gamesWin"},
      {"coins beyond 64 bits", R"({"Coins": 18446744073709551615, "gamesWin": 6})", "Coins"},
      {"a fraction", R"({"Coins": 0.5, "gamesWin": 6})", "Coins = 0.5"},
      {"a reference as a number",
       R"({"Coins": 10, "gamesWin": 6, "enemyData": {"player": 7, "enemyIndex": 4}})",
       "loading saved oppenent: 4"},
      {"a kept opponent that does not exist",
       R"({"Coins": 10, "gamesWin": 6, "enemyData": {"playerIndex": 0, "enemyIndex": 100000}})",
       "out of range; choosing a new opponent"},
      {"a kept player that does not exist",
       R"({"Coins": 10, "gamesWin": 6, "enemyData": {"playerIndex": 77, "enemyIndex": 3}})",
       "out of range; choosing a new opponent"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Overwrites the record that the previous case left, so the cases do not depend on each
    // other's outcome.
    ASSERT_EQ(Run({"prefs", "set", "MySettings", "string", c.record, "--data-dir", data}).status,
              0);
    // The reward of a win saves the record: what is stored afterwards must read back.
    Write("win.jsonl",
          "{\"t\": 0.3, \"call\": \"GameController.Win\"}\n{\"t\": 2, \"quit\": true}\n");
    const BinaryResult game = Run(
        {"--headless", "--scene", "Match", "--script", dir.File("win.jsonl"), "--data-dir", data},
        MemoryLimit());
    EXPECT_EQ(game.status, 0) << game.err;
    EXPECT_NE(game.err.find(c.said), std::string::npos) << game.err;
    EXPECT_EQ(Get("coins"), "120");
    // With exceptions turned off, unreadable text gives a discarded value, which the next check
    // catches as not being an object.
    const Json saved = Json::parse(Get("MySettings"), nullptr, false);
    ASSERT_TRUE(saved.is_object()) << Get("MySettings");
    // The scripted win must count on top of a usable start. Simply adding one to the stored -1
    // would give 0 and fail here.
    EXPECT_GE(saved["gamesWin"].get<int64_t>(), 1);
    EXPECT_GE(saved["Coins"].get<int64_t>(), 0);
    // A second start on the record just saved. It must not warn about the record again, which
    // shows that the damage was replaced and not carried along.
    const BinaryResult again = Run(
        {"--headless", "--scene", "Match", "--seconds", "0.5", "--data-dir", data}, MemoryLimit());
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.err.find("progress record"), std::string::npos) << again.err;
  }
}

TEST_F(Hardening, PrefsValuesAreStoredExactlyAsGiven) {
  // Each value resembles an option, a list or a separator to a command-line parser. They all go
  // under one key, so each reading also shows that the previous value was replaced.
  for (const char* value : {"[x]", "[1,2]", "-x", "--x", "-5", "a,b", "{\"a\": [1]}", "--", "-h"}) {
    SCOPED_TRACE(value);
    const BinaryResult set = Run({"prefs", "set", "name", "string", value, "--data-dir", data});
    EXPECT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(Get("name"), value);
  }
  // "--" ends the options, for a value that is spelt like one.
  EXPECT_EQ(Run({"prefs", "--data-dir", data, "set", "--", "name", "string", "--data-dir"}).status,
            0);
  // The first --data-dir, before the separator, chose the store; the second, after it, is plain
  // text and became the value.
  EXPECT_EQ(Get("name"), "--data-dir");
  // The key looks like an option too, and the value is negative.
  EXPECT_EQ(Run({"prefs", "set", "-k", "int", "-7", "--data-dir", data}).status, 0);
  EXPECT_EQ(Get("-k"), "-7");
  // One argument too many must be refused, not joined to the value or dropped.
  const BinaryResult extra = Run({"prefs", "set", "a", "int", "1", "2", "--data-dir", data});
  EXPECT_EQ(extra.status, 2);
  EXPECT_NE(extra.err.find("KEY TYPE VALUE only"), std::string::npos) << extra.err;
  EXPECT_EQ(Get("coins"), "120");
}

TEST_F(Hardening, NoOutputOfAnyCommandWritesOverTheStore) {
  // The whole file as bytes, so that even a change that leaves the rows readable would be noticed.
  const std::string before = ReadWholeFile(store);
  Write("strokes.json", R"({"blueprint": "Prefabs/Players/PlayerCart_0", "carts": [
      {"name": "A", "strokes": [[[0, 0], [1, 0]]]}]})");
  struct Case {
    const char* what;
    std::vector<std::string> args;
    const char* option;
  };
  // The outputs name the store itself or the -wal and -shm files that SQLite keeps beside it.
  // Overwriting one of those can damage the database as surely as overwriting the main file.
  const Case cases[] = {
      {"analytics log",
       {"--headless", "--frames", "1", "--data-dir", data, "--analytics-log", store},
       "--analytics-log"},
      {"sim table", {"--data-dir", data, "sim", "--opponents", "0", "--csv", store}, "--csv"},
      {"sim matches",
       {"--data-dir", data, "sim", "--opponents", "0", "--match-csv", store + "-wal"},
       "--match-csv"},
      {"sim chart", {"--data-dir", data, "sim", "--opponents", "0", "--chart", store}, "--chart"},
      {"progression table",
       {"--data-dir", data, "sim", "--progression", "2", "--csv", store},
       "--csv"},
      {"author log",
       {"--data-dir", data, "author", dir.File("strokes.json"), "--out", dir.File("out"), "--log",
        store + "-shm"},
       "--log"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const BinaryResult result = Run(c.args);
    EXPECT_EQ(result.status, 2) << result.err;
    EXPECT_NE(result.err.find(c.option), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("settings store"), std::string::npos) << result.err;
    // Counts for the "sim matches" case alone, the one that names the -wal file: that file must be
    // absent or empty afterwards. For the other cases the name comparison is false, so the check
    // passes.
    EXPECT_FALSE(fs::exists(store + "-wal") && fs::file_size(store + "-wal") > 0 &&
                 std::string(c.what) == "sim matches");
  }
  // Compared before the next command opens the store, so that the bytes are those the refused
  // commands left.
  EXPECT_EQ(ReadWholeFile(store), before);
  EXPECT_EQ(Get("coins"), "120");
}

TEST_F(Hardening, AWriteThatFailsNeverEndsWithStatusZero) {
  // On Linux, writes to this device fail as if the disk were full, which gives a write error
  // without filling a real disk.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  Write("strokes.json", R"({"blueprint": "Prefabs/Players/PlayerCart_0", "carts": [
      {"name": "A", "strokes": [[[0, 0], [1, 0]]]}]})");
  const std::vector<std::string> run = {"--headless", "--scene",    "Match", "--seconds",
                                        "0.5",        "--data-dir", data};
  // Adds options to a copy of the base run, which therefore stays the same for each case.
  auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> args = run;
    args.insert(args.end(), more.begin(), more.end());
    return args;
  };
  struct Case {
    const char* what;
    std::vector<std::string> args;
    // Game runs and the help text end with 2, while the sim, author and prefs commands end with 3.
    int status;
    const char* said;
    // False unless a row says otherwise, so just the last two rows spell it out.
    bool toStdout = false;  // the command's standard output goes to /dev/full
  };
  const Case cases[] = {
      {"log", with({"--log", "/dev/full"}), 2, "--log"},
      {"analytics log", with({"--analytics-log", "/dev/full"}), 2, "--analytics-log"},
      {"recording", with({"--record", "/dev/full"}), 2, "recording"},
      {"frame log", with({"--frame-log", "/dev/full"}), 2, "--frame-log"},
      {"scene dump", with({"--dump-scene", "/dev/full"}), 2, "--dump-scene"},
      {"sim table", {"sim", "--opponents", "0", "--seeds", "1", "--csv", "/dev/full"}, 3, "--csv"},
      {"author log",
       {"author", dir.File("strokes.json"), "--out", dir.File("out"), "--log", "/dev/full"},
       3,
       "--log"},
      {"prefs list", {"prefs", "list", "--data-dir", data}, 3, "standard output", true},
      {"help", {"--help"}, 2, "standard output", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BinaryResult result;
    if (c.toStdout) {
      // Builds its own command line because standard output must go to the device here. The time
      // limit keeps a hang from blocking the test: timeout then exits with 124, which no case
      // expects.
      std::string command = "timeout 60 " + testing::ShellQuote(LANCERS_BINARY);
      for (const std::string& arg : c.args) command += " " + testing::ShellQuote(arg);
      command += " >/dev/full 2>" + testing::ShellQuote(dir.File("full.err"));
      const int raw = std::system(command.c_str());
      result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
      result.err = ReadWholeFile(dir.File("full.err"));
    } else {
      result = Run(c.args);
    }
    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_NE(result.err.find(c.said), std::string::npos) << result.err;
  }
  EXPECT_EQ(Get("coins"), "120");
}

// Inputs without end or beyond every range: a clear error and status 2, within a memory limit.
TEST_F(Hardening, AuthorAndSimInputsAreBoundedAndRangeChecked) {
  // 1e400 is valid JSON syntax, but the largest double is about 1.8e308.
  Write("huge.json", R"({"blueprint": "Prefabs/Players/PlayerCart_0", "carts": [
      {"name": "A", "strokes": [[[0, 0], [1e400, 0]]]}]})");
  Write("ink.json", R"({"blueprint": "Prefabs/Players/PlayerCart_0", "carts": [
      {"name": "A", "inkLevel": 18446744073709551615, "strokes": [[[0, 0], [1, 0]]]}]})");
  std::string many = R"({"blueprint": "Prefabs/Players/PlayerCart_0", "carts": [{"name": "A",
      "strokes": [[)";
  // 5000 points jump between two opposite corners, so each segment is about 255 units long (180
  // times the square root of 2). The first point gets no comma, which keeps the list valid JSON.
  for (int i = 0; i < 5000; ++i)
    many += (i ? "," : "") + std::string(i % 2 ? "[90,90]" : "[-90,-90]");
  Write("many.json", many + "]]}]}");
  struct Case {
    const char* what;
    std::vector<std::string> args;
    const char* said;
  };
  // /dev/zero never reaches an end, so that case passes only if reading stops at a limit. In the
  // last case the first seed is 2^64 - 1, and a second one would wrap round to 0.
  const Case cases[] = {
      {"a number beyond a double",
       {"author", dir.File("huge.json"), "--out", dir.File("out")},
       "beyond the range of a double"},
      {"an ink level beyond an int",
       {"author", dir.File("ink.json"), "--out", dir.File("out")},
       "ink level from 1 to 1000"},
      {"a stroke library without end", {"author", "/dev/zero", "--out", dir.File("out")}, "16 MiB"},
      {"strokes beyond any ink",
       {"author", dir.File("many.json"), "--out", dir.File("out")},
       "4096"},
      {"a negative first seed", {"sim", "--first-seed", "-1", "--opponents", "0"}, "--first-seed"},
      {"seeds past 2^64",
       {"sim", "--first-seed", "18446744073709551615", "--seeds", "2", "--opponents", "0"},
       "--first-seed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const BinaryResult result = Run(c.args, MemoryLimit());
    EXPECT_EQ(result.status, 2) << result.err;
    EXPECT_NE(result.err.find(c.said), std::string::npos) << result.err;
  }
  // The three stroke files all name their cart A and share this output folder, so one check shows
  // that none of them produced a cart.
  EXPECT_FALSE(fs::exists(dir.File("out/A.json")));
}

// A match that saves, killed at points spread over its saves: the stored record always reads,
// and no counter goes back.
TEST_F(Hardening, AMatchKilledWhileItSavesKeepsAReadableRecordAndNoCounterGoesBack) {
  std::string script;
  for (int round = 0; round < 40; ++round) {
    // Rounds are 2 s of game time apart: the first wins at 0.3 s and moves on at 1.8 s, the last
    // at 78.3 s and 79.8 s, before the quit at 81 s.
    const double t = 0.3 + 2.0 * round;
    script += "{\"t\": " + std::to_string(t) + ", \"call\": \"GameController.Win\"}\n";
    script += "{\"t\": " + std::to_string(t + 1.5) + ", \"call\": \"GameController.NextLevel\"}\n";
  }
  script += "{\"t\": 81, \"quit\": true}\n";
  Write("saves.jsonl", script);
  // The highest values read so far. The store is kept from one kill to the next, so each run
  // continues from the record the last one left.
  int64_t wins = 0, played = 0, coins = 0;
  // Fixed kill points (milliseconds of wall time), spread so that some land inside a save.
  for (int killAt : {150, 260, 340, 420, 510, 640, 777, 900, 1130, 1400, 1750}) {
    SCOPED_TRACE(killAt);
    // KILL cannot be caught, so the program gets no chance to finish a save or close the store.
    // The delay is passed in seconds: 150 becomes 0.150000.
    const std::string command = "timeout -s KILL " + std::to_string(killAt / 1000.0) + " " +
                                testing::ShellQuote(LANCERS_BINARY) +
                                " --headless --scene Match --script " +
                                testing::ShellQuote(dir.File("saves.jsonl")) + " --data-dir " +
                                testing::ShellQuote(data) + " >/dev/null 2>&1";
    // Checks just that a shell could be started. The status of the game is ignored, because being
    // killed is the expected end.
    EXPECT_NE(std::system(command.c_str()), -1);
    // The first look at the store after the kill: it must open and list its rows before single
    // values are worth checking.
    const BinaryResult list = Run({"prefs", "list", "--data-dir", data});
    ASSERT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(Get("coins"), "120");
    const BinaryResult got = Run({"prefs", "get", "MySettings", "--data-dir", data});
    if (got.status == 1) continue;  // killed before the first save
    ASSERT_EQ(got.status, 0) << got.err;
    const Json record = Json::parse(got.out, nullptr, false);
    ASSERT_TRUE(record.is_object()) << got.out;
    // Equal is allowed, since a run may be killed before it saves anything new; a lower value
    // would mean that a finished save was lost.
    EXPECT_GE(record["gamesWin"].get<int64_t>(), wins);
    EXPECT_GE(record["gamesPlayed"].get<int64_t>(), played);
    EXPECT_GE(record["Coins"].get<int64_t>(), coins);
    wins = record["gamesWin"].get<int64_t>();
    played = record["gamesPlayed"].get<int64_t>();
    coins = record["Coins"].get<int64_t>();
  }
  EXPECT_GT(wins, 0) << "no kill came after a save; the test saw nothing";
}

}  // namespace
}  // namespace lancers
