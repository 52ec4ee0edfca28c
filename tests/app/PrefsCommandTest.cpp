/*
 * Runs the prefs command in-process against throwaway data folders and checks its exit code,
 * output and error text. One test plays a long session in which later steps build on what earlier
 * ones stored; the others start from an unusable data folder and from a damaged store. Stored
 * values are then read back, by opening the store directly or by a second command.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/PrefsCommand.h"
#include "platform/system/Log.h"
#include "platform/system_backend/SettingsStore.h"
#include "tests/support/TempDir.h"

namespace lancers {
namespace {

PrefsCommandArgs Args(std::string action, std::string key = "", std::string type = "",
                      std::string value = "") {
  PrefsCommandArgs args;
  args.action = std::move(action);
  args.key = std::move(key);
  args.type = std::move(type);
  args.value = std::move(value);
  return args;
}

PrefsCommandArgs WithDir(const std::filesystem::path& dataDir, PrefsCommandArgs args) {
  args.dataDir = dataDir.string();
  return args;
}

// One command and what it must give. An empty errContains is a demand too: nothing at all may
// reach the error stream.
struct Step {
  PrefsCommandArgs args;  // dataDir is filled in by the test
  int code;
  std::string out;          // exact
  std::string errContains;  // all of these words, separated by '|'
};

// Looks for each word by itself, so their order in the message is free: "'12.5'|int|coins" passes
// when all three appear anywhere. Empty words would check nothing, so the caller handles that case
// itself.
void ExpectErrContains(const std::string& err, const std::string& words) {
  std::istringstream parts(words);
  std::string word;
  while (std::getline(parts, word, '|')) {
    EXPECT_NE(err.find(word), std::string::npos) << "'" << word << "' not in: " << err;
  }
}

TEST(SystemPrefsCommand, SessionOfCommandsOnOneDataDir) {
  testing::TempDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string dataDir = dir.File("data/nested");

  // Order matters, as all steps share one folder. The refused sets of coins must leave 120 in
  // place for the later get; 99999999999 is beyond a 32-bit int and 1e39 beyond a float. Setting
  // coins as a string then replaces its int entry, and list goes by key, not by time of setting.
  const Step steps[] = {
      {Args("list"), 0, "", ""},
      {Args("get", "volume"), 1, "", "volume"},
      {Args("set", "volume", "float", "0.75"), 0, "", ""},
      {Args("set", "coins", "int", "120"), 0, "", ""},
      {Args("set", "rider", "string", "Sir Doodle"), 0, "", ""},
      {Args("set", "coins", "int", "12.5"), 2, "", "'12.5'|int|coins"},
      {Args("set", "coins", "int", "99999999999"), 2, "", "'99999999999'|int"},
      {Args("set", "coins", "int", ""), 2, "", "''|int"},
      {Args("set", "volume", "float", "loud"), 2, "", "'loud'|float"},
      {Args("set", "volume", "float", "nan"), 2, "", "'nan'|float"},
      {Args("set", "volume", "float", "1e39"), 2, "", "'1e39'|float"},
      {Args("set", "flag", "bool", "1"), 2, "", "'bool'"},
      {Args("get", "coins"), 0, "120\n", ""},
      {Args("get", "volume"), 0, "0.75\n", ""},
      {Args("get", "rider"), 0, "Sir Doodle\n", ""},
      {Args("list"), 0, "coins int 120\nrider string Sir Doodle\nvolume float 0.75\n", ""},
      {Args("set", "coins", "string", "many"), 0, "", ""},
      {Args("delete", "rider"), 0, "", ""},
      {Args("delete", "rider"), 1, "", "rider"},
      {Args("get", "rider"), 1, "", "rider"},
      {Args("list"), 0, "coins string many\nvolume float 0.75\n", ""},
      {Args("frobnicate", "x"), 2, "", "'frobnicate'"},
      {Args("get"), 2, "", "KEY"},
      {Args("set", "", "int", "1"), 2, "", "KEY"},
  };
  int index = 0;
  for (const Step& step : steps) {
    PrefsCommandArgs args = step.args;
    args.dataDir = dataDir;
    SCOPED_TRACE(::testing::Message() << "step " << index++ << ": " << args.action << " "
                                      << args.key << " " << args.type << " " << args.value);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunPrefsCommand(args, out, err), step.code) << err.str();
    EXPECT_EQ(out.str(), step.out);
    if (step.errContains.empty()) {
      EXPECT_EQ(err.str(), "");
    } else {
      ExpectErrContains(err.str(), step.errContains);
    }
    // The trace above has already counted this step, so 2 means that the second one, the get, has
    // just run; the next step is the first to write.
    if (index == 2) {
      EXPECT_FALSE(std::filesystem::exists(dataDir)) << "looking must not create the folder";
    }
  }

  // What the command saved is what the game reads.
  SettingsStore store;
  ASSERT_TRUE(store.Open(dataDir + "/prefs.sqlite").ok);
  EXPECT_EQ(store.GetFloat("volume", 0), 0.75f);
  EXPECT_EQ(store.GetString("coins", ""), "many");
}

TEST(SystemPrefsCommand, UnusableDataDirIsReportedNotCrashedOn) {
  testing::TempDir dir;
  ASSERT_TRUE(dir.ok());
  // A plain file takes the place of the data folder, so no store can be opened inside it.
  const std::string blocker = dir.File("not-a-folder");
  std::ofstream(blocker) << "x";

  Log::SetStderrEnabled(false);
  std::ostringstream out;
  std::ostringstream err;
  const int code = RunPrefsCommand(WithDir(blocker, Args("set", "coins", "int", "1")), out, err);
  Log::SetStderrEnabled(true);
  EXPECT_EQ(code, kPrefsStoreFailed);
  EXPECT_NE(err.str().find(blocker), std::string::npos) << err.str();
}

TEST(SystemPrefsCommand, DamagedStoreIsMovedAsideAndTheCommandCarriesOn) {
  testing::TempDir dir;
  ASSERT_TRUE(dir.ok());
  // Question marks are no SQLite header. The temporary stream closes at the end of this statement,
  // so the bytes are written out before the command opens the file.
  std::ofstream(dir.File("prefs.sqlite")) << std::string(2048, '?');

  Log::SetStderrEnabled(false);
  std::ostringstream out;
  std::ostringstream err;
  const int code = RunPrefsCommand(WithDir(dir.path(), Args("set", "coins", "int", "1")), out, err);
  Log::SetStderrEnabled(true);
  EXPECT_EQ(code, kPrefsOk) << err.str();
  EXPECT_NE(err.str().find(".corrupt-"), std::string::npos) << err.str();

  std::ostringstream listed;
  EXPECT_EQ(RunPrefsCommand(WithDir(dir.path(), Args("list")), listed, err), kPrefsOk);
  EXPECT_EQ(listed.str(), "coins int 1\n");
}

}  // namespace
}  // namespace lancers
