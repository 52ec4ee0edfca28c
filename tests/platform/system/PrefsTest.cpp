/*
 * Checks the Prefs facade over the engine's settings store, both in memory and in the file under
 * the data directory. Values are set through Prefs and then read back through the same engine, a
 * later engine on the same directory, or a separate reader of the file. Without a data directory
 * the values live in memory alone.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/system/Prefs.h"
#include "platform/system_backend/SettingsStore.h"
#include "tests/support/TempDir.h"

namespace lancers {
namespace {

EngineOptions WithDataDir(const testing::TempDir& dir) {
  EngineOptions o;
  o.dataDir = dir.path().string();
  return o;
}

TEST(PrefsTest, ValuesSavedThroughTheFacadeAreThereInTheNextRun) {
  testing::TempDir dir;
  ASSERT_TRUE(dir.ok());
  {
    // The inner block destroys this engine before the second one opens the same directory, so the
    // values read later must come from disk.
    Engine engine(WithDataDir(dir));
    Prefs::SetString("MySettings", R"({"Coins":50})");
    Prefs::SetInt("MOLVENTA_sound", 0);
    Prefs::SetFloat("volume", 0.25f);
    Prefs::SetInt("scratch", 7);
    Prefs::DeleteKey("scratch");
    EXPECT_TRUE(Prefs::Save());
  }
  Engine engine(WithDataDir(dir));
  EXPECT_EQ(Prefs::GetString("MySettings"), R"({"Coins":50})");
  // The default differs from the stored 0, so a lost value would show up as 1.
  EXPECT_EQ(Prefs::GetInt("MOLVENTA_sound", 1), 0);
  EXPECT_EQ(Prefs::GetFloat("volume"), 0.25f);
  EXPECT_FALSE(Prefs::HasKey("scratch"));
  EXPECT_EQ(Prefs::GetInt("scratch", -1), -1);
}

// A phone or a browser may end a backgrounded game without a quit: what the game set by then
// (the time offline earnings count from) must already be in the file.
TEST(PrefsTest, GoingToTheBackgroundSavesWhatWasSetAndComingBackDoesNot) {
  testing::TempDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string file = (dir.path() / "prefs.sqlite").string();
  // Opens the file with its own store on every call, so it sees what was written to disk and not
  // what the running engine holds in memory.
  auto stored = [&file](const char* key) {
    SettingsStore reader;
    EXPECT_TRUE(reader.OpenForReading(file).ok);
    return reader.GetString(key, "");
  };
  Engine engine(WithDataDir(dir));
  Prefs::SetString("lastTimeOpened", "638000000000000000");
  EXPECT_FALSE(engine.applicationPaused());
  engine.SetApplicationPaused(true);
  EXPECT_TRUE(engine.applicationPaused());
  EXPECT_EQ(stored("lastTimeOpened"), "638000000000000000");

  Prefs::SetString("whilePaused", "1");
  engine.SetApplicationPaused(true);  // already there: no second save
  engine.SetApplicationPaused(false);
  EXPECT_FALSE(engine.applicationPaused());
  // Neither the repeated pause nor the resume wrote the file, so the new key is still missing
  // there. The next real change to paused saves it.
  EXPECT_EQ(stored("whilePaused"), "");
  engine.SetApplicationPaused(true);
  EXPECT_EQ(stored("whilePaused"), "1");
}

TEST(PrefsTest, MissingKeysAndKeysOfAnotherTypeReadAsTheDefault) {
  Engine engine;
  Prefs::SetString("lastTimeOpened", "-8585");
  EXPECT_TRUE(Prefs::HasKey("lastTimeOpened"));
  // The stored string looks like a number but is not converted: asking for an int gives the
  // default 3, not -8585.
  EXPECT_EQ(Prefs::GetInt("lastTimeOpened", 3), 3);
  EXPECT_EQ(Prefs::GetString("absent"), "");
  EXPECT_EQ(Prefs::GetString("absent", "x"), "x");
  EXPECT_EQ(Prefs::GetFloat("absent", 1.5f), 1.5f);
  EXPECT_EQ(Prefs::TypeOf("lastTimeOpened"), Prefs::Type::String);
  EXPECT_EQ(Prefs::TypeOf("absent"), std::nullopt);
  Prefs::SetInt("lastTimeOpened", 2);  // a set replaces the type
  EXPECT_EQ(Prefs::GetInt("lastTimeOpened", 0), 2);
  EXPECT_EQ(Prefs::TypeOf("lastTimeOpened"), Prefs::Type::Int);
  Prefs::SetFloat("lastTimeOpened", 0.5f);
  EXPECT_EQ(Prefs::TypeOf("lastTimeOpened"), Prefs::Type::Float);
  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::HasKey("lastTimeOpened"));
}

TEST(PrefsTest, WithoutAFileSaveFailsAndTheValuesStayInMemory) {
  Engine engine;  // no data directory: an in-memory store
  Prefs::SetInt("enterFlag", 1);
  // Save reports false when there is no file to write to, and the failure must not drop the value
  // already set.
  EXPECT_FALSE(Prefs::Save());
  EXPECT_EQ(Prefs::GetInt("enterFlag", 0), 1);
}

}  // namespace
}  // namespace lancers
