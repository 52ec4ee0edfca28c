/*
 * Checks SettingsStore, a typed key-value store kept in an SQLite file, through its public calls
 * and by reading or damaging the file directly. A typical test sets values, calls Save, drops the
 * store and opens another on the same path, so that what it then reads can only have come from
 * disk. The fixture gives each test a fresh folder and silences stderr logging, while LogCapture
 * picks up the expected warnings. Other tests put a file in place first, through WriteBytes or
 * WriteDatabase, and check what Open makes of it. Where names carry a time stamp, a ManualClock
 * passed to the store fixes the expected text.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "platform/system/Log.h"
#include "platform/system/LogCapture.h"
#include "platform/system_backend/ManualClock.h"
#include "platform/system_backend/SettingsStore.h"
#include "tests/support/TempDir.h"

namespace lancers {
namespace {

// Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on literal + std::string.
std::string NumberedKey(std::string prefix, size_t i) {
  return prefix.append(std::to_string(i));
}

// Returns an empty string for a missing file as well as for an empty one, so a test that must tell
// the two apart also has to look at the folder, as OpeningForReadingChangesNothingOnDisk does.
std::string ReadBytes(const std::string& path) {
  std::ifstream stream(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << stream.rdbuf();
  return bytes.str();
}

// Replaces the whole content. The stream closes on return, so the bytes are in the file before a
// store opens it.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream stream(path, std::ios::binary | std::ios::trunc);
  stream << bytes;
}

// Builds a database file by hand, the way some other program (or an older build) might have.
void WriteDatabase(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  // ASSERT_ macros leave only the function they stand in, which must return void. After a failure
  // here the calling test still runs on.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  const int code = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  // The message belongs to SQLite, so it is copied before sqlite3_free. The result code is checked
  // last, so that a failed statement still closes the database.
  const std::string error = message != nullptr ? message : "";
  sqlite3_free(message);
  sqlite3_close(db);
  ASSERT_EQ(code, SQLITE_OK) << error;
}

std::string JournalMode(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_stmt* stmt = nullptr;
  // Write-ahead logging is recorded in the database file itself, so a fresh connection reports the
  // mode that the store left behind.
  sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr);
  std::string mode;
  if (sqlite3_step(stmt) == SQLITE_ROW) {
    mode = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return mode;
}

class SystemSettingsStore : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test works on a path in a
    // folder that was not created.
    ASSERT_TRUE(dir_.ok());
    path_ = dir_.File("prefs.sqlite");
    // The warnings these tests provoke are checked through LogCapture; keep the output clean.
    Log::SetStderrEnabled(false);
  }
  void TearDown() override { Log::SetStderrEnabled(true); }

  // A store opened on the test file; fails the test if it does not open cleanly.
  SettingsStore OpenStore(const WallClock* clock = nullptr) {
    SettingsStore store(clock);
    const SettingsOpenResult result = store.Open(path_);
    // EXPECT_ is used because ASSERT_ does not compile in a function that returns a value. A test
    // therefore carries on with the store even when the open failed.
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.movedAsideTo, "");
    return store;
  }

  testing::TempDir dir_;
  std::string path_;
};

TEST_F(SystemSettingsStore, TypedValuesSurviveSaveAndReopen) {
  {
    // The inner scope destroys this store before the second one opens, so the values read below
    // come from the file and not from memory.
    SettingsStore store = OpenStore();
    store.SetInt("coins", 1250);
    store.SetFloat("volume", 0.35f);
    store.SetString("rider.name", "Sir Doodle");
    store.SetInt("coins", 1300);  // the last set wins
    EXPECT_TRUE(store.HasUnsavedChanges());
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());
  }
  EXPECT_EQ(JournalMode(path_), "wal");

  SettingsStore store = OpenStore();
  EXPECT_EQ(store.GetInt("coins", 0), 1300);
  EXPECT_EQ(store.GetFloat("volume", 0), 0.35f);
  EXPECT_EQ(store.GetString("rider.name", ""), "Sir Doodle");
  EXPECT_EQ(store.GetInt("missing", -7), -7);
  EXPECT_FALSE(store.HasKey("missing"));
  // Keys lists the entries sorted by key and not in the order they were set: rider.name was set
  // after volume but comes before it.
  const std::vector<SettingEntry> expected = {
      {"coins", 1300}, {"rider.name", std::string("Sir Doodle")}, {"volume", 0.35f}};
  EXPECT_EQ(store.Keys(), expected);
}

TEST_F(SystemSettingsStore, ReadingAsAnotherTypeGivesTheDefault) {
  {
    SettingsStore store = OpenStore();
    store.SetInt("level", 3);
    store.SetFloat("speed", 2.5f);
    // Text that looks like a number must stay text: GetInt on this key gives the default -1 below,
    // not 7.
    store.SetString("name", "7");
    ASSERT_TRUE(store.Save());
  }
  SettingsStore store = OpenStore();  // types must come back from the file, not be guessed
  EXPECT_EQ(store.GetFloat("level", -1.0f), -1.0f);
  EXPECT_EQ(store.GetString("level", "none"), "none");
  EXPECT_EQ(store.GetInt("speed", -1), -1);
  EXPECT_EQ(store.GetString("speed", "none"), "none");
  EXPECT_EQ(store.GetInt("name", -1), -1);
  EXPECT_EQ(store.GetFloat("name", -1.0f), -1.0f);
  EXPECT_TRUE(store.HasKey("name"));

  store.SetString("level", "three");  // a set replaces the type too
  EXPECT_EQ(store.GetInt("level", -1), -1);
  EXPECT_EQ(store.GetString("level", ""), "three");
}

// Opens further stores on the same file while the first is still alive with pending changes, so
// nothing has had a chance to flush them. Only what the last Save wrote may be visible: coins is
// 10 and not 99, stars is still there and gems is not.
TEST_F(SystemSettingsStore, UnsavedChangesAreLostWhenTheProcessDies) {
  SettingsStore first = OpenStore();
  first.SetInt("coins", 10);
  first.SetInt("stars", 2);
  ASSERT_TRUE(first.Save());
  first.SetInt("coins", 99);
  first.SetInt("gems", 5);
  first.DeleteKey("stars");

  {
    SettingsStore second = OpenStore();
    EXPECT_EQ(second.GetInt("coins", 0), 10);
    EXPECT_EQ(second.GetInt("stars", 0), 2);
    EXPECT_FALSE(second.HasKey("gems"));
  }
  {
    // Dropping a store with pending changes must not write them.
    SettingsStore dropped = OpenStore();
    dropped.SetInt("dropped", 1);
  }
  SettingsStore third = OpenStore();
  EXPECT_FALSE(third.HasKey("dropped"));
  EXPECT_EQ(third.GetInt("coins", 0), 10);
}

TEST_F(SystemSettingsStore, AKilledProcessKeepsExactlyItsLastSave) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SettingsStore store;
    // The child reports through exit codes, because a gtest failure recorded there would stay in
    // the child's copy of memory. 2 means the open failed and 3 the save, and the parent expects
    // 0.
    if (!store.Open(path_).ok) _exit(2);
    store.SetInt("coins", 10);
    if (!store.Save()) _exit(3);
    store.SetInt("coins", 99);
    store.SetInt("gems", 5);
    _exit(0);  // no destructors, no cleanup: as if killed
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The exit code has a meaning only if the child exited by itself, so this is checked before
  // WEXITSTATUS is read.
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);

  SettingsStore store = OpenStore();
  EXPECT_EQ(store.GetInt("coins", 0), 10);
  EXPECT_FALSE(store.HasKey("gems"));
}

TEST_F(SystemSettingsStore, DeletesAreSavedLikeSets) {
  {
    SettingsStore store = OpenStore();
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetInt("c", 3);
    ASSERT_TRUE(store.Save());
    store.DeleteKey("a");
    // Deleting a key that does not exist must neither fail nor upset the Save that follows.
    store.DeleteKey("never-there");
    EXPECT_FALSE(store.HasKey("a"));
    ASSERT_TRUE(store.Save());
  }
  {
    SettingsStore store = OpenStore();
    EXPECT_EQ(store.Keys(), (std::vector<SettingEntry>{{"b", 2}, {"c", 3}}));
    // DeleteAll and a later set go out in one Save, and their order counts: b and c must disappear
    // from the file while d, set after the wipe, stays.
    store.DeleteAll();
    store.SetInt("d", 4);
    EXPECT_EQ(store.Keys(), (std::vector<SettingEntry>{{"d", 4}}));
    ASSERT_TRUE(store.Save());
  }
  {
    SettingsStore store = OpenStore();
    EXPECT_EQ(store.Keys(), (std::vector<SettingEntry>{{"d", 4}}));
    store.DeleteAll();  // not saved
  }
  EXPECT_EQ(OpenStore().Keys(), (std::vector<SettingEntry>{{"d", 4}}));
}

TEST_F(SystemSettingsStore, SaveWritesOnlyWhatChanged) {
  SettingsStore first = OpenStore();
  // Both stores open before either saves, so the second never sees from.first. If Save rewrote the
  // whole table from memory, the second Save would drop that key.
  SettingsStore second = OpenStore();
  first.SetInt("from.first", 1);
  ASSERT_TRUE(first.Save());
  second.SetInt("from.second", 2);
  ASSERT_TRUE(second.Save());  // must not erase what the first store saved

  SettingsStore reader = OpenStore();
  EXPECT_EQ(reader.GetInt("from.first", 0), 1);
  EXPECT_EQ(reader.GetInt("from.second", 0), 2);
}

TEST_F(SystemSettingsStore, FloatsComeBackBitForBit) {
  // Values that a detour through decimal text or a careless conversion could change. 16777217 is
  // 2^24 + 1, which a float cannot hold, so the literal itself is already rounded to 16777216 and
  // that is what must come back.
  const float cases[] = {
      0.1f,
      1.0f / 3.0f,
      -0.0f,
      16777217.0f,
      std::numeric_limits<float>::denorm_min(),
      std::numeric_limits<float>::min(),
      std::numeric_limits<float>::max(),
      std::numeric_limits<float>::lowest(),
      std::numeric_limits<float>::infinity(),
      -std::numeric_limits<float>::infinity(),
  };
  {
    SettingsStore store = OpenStore();
    for (size_t i = 0; i < std::size(cases); ++i) store.SetFloat(NumberedKey("f", i), cases[i]);
    // NaN needs a case of its own because SQLite stores a bound NaN as NULL. It is checked with
    // isnan, as NaN equals nothing, and the default of 0 would show a lost value.
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(store.Save());
  }
  SettingsStore store = OpenStore();
  for (size_t i = 0; i < std::size(cases); ++i) {
    // The default is a number that is not among the cases, so a missing key cannot pass for a
    // stored value.
    const float value = store.GetFloat(NumberedKey("f", i), 12345.0f);
    // Compares bits because == treats -0.0f and 0.0f as equal and would miss a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(value), std::bit_cast<std::uint32_t>(cases[i]))
        << "case " << i << ": " << cases[i] << " came back as " << value;
  }
  EXPECT_TRUE(std::isnan(store.GetFloat("nan", 0.0f)));
}

TEST_F(SystemSettingsStore, KeysAndStringsAreStoredAsDataNeverAsSql) {
  // Pasted into an SQL statement, this text would end the string literal and drop the table. It
  // comes back unchanged only if it is handled as plain data.
  const std::string nasty = "x'); DROP TABLE prefs; --";
  // The explicit length keeps the embedded zero byte. Without it the string would end after "a".
  const std::string withNul("a\0b", 3);
  const std::string cases[] = {"", "Ritter Kritzel \xC3\xBC \xE6\xBC\xA2\xE5\xAD\x97", nasty,
                               withNul, std::string(100000, 'z')};
  {
    SettingsStore store = OpenStore();
    // Each text serves as key and as value, so empty, non-ASCII, zero-holding and very long
    // strings are tried in both places.
    for (size_t i = 0; i < std::size(cases); ++i) store.SetString(cases[i], cases[i]);
    ASSERT_TRUE(store.Save());
  }
  SettingsStore store = OpenStore();
  ASSERT_EQ(store.Keys().size(), std::size(cases));
  for (const std::string& text : cases) {
    // The message is cut to 40 characters so that a failure of the 100000-character case stays
    // readable.
    EXPECT_EQ(store.GetString(text, "<absent>"), text) << text.substr(0, 40);
  }
}

TEST_F(SystemSettingsStore, UnreadableFilesAreMovedAsideAndTheStoreStartsEmpty) {
  struct Case {
    const char* name;
    void (*make)(const std::string& path);
  };
  const Case cases[] = {
      {"garbage bytes",
       [](const std::string& path) { WriteBytes(path, std::string(3000, '\x5A') + "lance"); }},
      {"database header then garbage",
       [](const std::string& path) {
         // The length of 16 takes in the zero byte that ends the SQLite header string. The file
         // thus passes for a database at first sight and fails only when more of it is read.
         WriteBytes(path, std::string("SQLite format 3\0", 16) + std::string(5000, '\xEE'));
       }},
      {"a store with a damaged page",
       [](const std::string& path) {
         {
           SettingsStore store;
           ASSERT_TRUE(store.Open(path).ok);
           // 400 rows make the file larger than three 4096-byte pages, which the damage below
           // relies on.
           for (int i = 0; i < 400; ++i) store.SetString(NumberedKey("key", i), "value");
           ASSERT_TRUE(store.Save());
         }
         std::string bytes = ReadBytes(path);
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // With 4096-byte pages the third one starts at offset 8192. Writing 512 bytes from 8200
         // on spares its first 8 bytes and the whole first page, so the header and schema still
         // look right and the damage sits among the data.
         bytes.replace(2 * 4096 + 8, 512, std::string(512, '\x7F'));
         WriteBytes(path, bytes);
       }},
      {"another program's database",
       [](const std::string& path) {
         // This is a sound SQLite database without a prefs table. It must be kept for its owner
         // and not be filled with settings.
         WriteDatabase(path, "CREATE TABLE scores(name TEXT, points INTEGER);");
       }},
      {"prefs table with other columns",
       [](const std::string& path) {
         // Here the layout version is one the store accepts, as
         // RowsThatDoNotFitTheirTypeAreSkipped shows, and only the columns differ. The next case
         // is the reverse, with the right columns and version 7.
         WriteDatabase(path, "CREATE TABLE prefs(k TEXT, v TEXT); PRAGMA user_version=1;");
       }},
      {"unknown layout version",
       [](const std::string& path) {
         WriteDatabase(path,
                       "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
                       " int_value INTEGER, real_value REAL, text_value TEXT);"
                       "PRAGMA user_version=7;");
       }},
  };
  // The stamp in the new name is local time: 11:45:30 with an offset of two hours gives 134530.
  ManualClock clock(*DateTime::FromCalendar(2024, 6, 1, 11, 45, 30), TimeSpan::FromHours(2));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder for each case keeps the names apart. The clock stands still, so in a shared folder
    // the second moved file would find its name taken.
    testing::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.File("prefs.sqlite");
    c.make(path);
    const std::string original = ReadBytes(path);

    // Starts after the damaged file has been made and before Open, so that the single line counted
    // below is the warning from Open.
    LogCapture capture;
    SettingsStore store(&clock);
    const SettingsOpenResult result = store.Open(path);
    EXPECT_TRUE(result.ok) << result.error;
    const std::string movedTo = path + ".corrupt-20240601-134530";
    EXPECT_EQ(result.movedAsideTo, movedTo);
    EXPECT_EQ(ReadBytes(movedTo), original) << "the damaged file must be kept as it was";

    // Fatal on a mismatch, because the next line reads the first element.
    ASSERT_EQ(capture.lines().size(), 1u);
    const LogLine line = capture.lines()[0];
    EXPECT_EQ(line.level, LogLevel::Warn);
    EXPECT_EQ(line.text.rfind("[engine] ", 0), 0u) << line.text;
    EXPECT_NE(line.text.find("'" + path + "'"), std::string::npos) << line.text;
    EXPECT_NE(line.text.find("'" + movedTo + "'"), std::string::npos) << line.text;

    EXPECT_TRUE(store.Keys().empty());
    // After the move the store must be fully usable at the old path, so a new value is saved and
    // read back through another store.
    store.SetInt("fresh", 1);
    ASSERT_TRUE(store.Save());
    SettingsStore reopened;
    ASSERT_TRUE(reopened.Open(path).ok);
    EXPECT_EQ(reopened.GetInt("fresh", 0), 1);
  }
}

TEST_F(SystemSettingsStore, MovedAsideNamesNeverOverwriteEachOther) {
  ManualClock clock(*DateTime::FromCalendar(2024, 6, 1, 11, 45, 30), TimeSpan());
  std::vector<std::string> names;
  // The clock is not advanced, so all three files get the same time stamp. The first takes the
  // plain name and the next two get -2 and -3. The number in each file's content shows afterwards
  // which one ended up where.
  for (int i = 0; i < 3; ++i) {
    WriteBytes(path_, "not a database " + std::to_string(i) + std::string(600, '#'));
    SettingsStore store(&clock);
    names.push_back(store.Open(path_).movedAsideTo);
  }
  const std::string base = path_ + ".corrupt-20240601-114530";
  EXPECT_EQ(names, (std::vector<std::string>{base, base + "-2", base + "-3"}));
  EXPECT_NE(ReadBytes(base).find("database 0"), std::string::npos);
  EXPECT_NE(ReadBytes(base + "-3").find("database 2"), std::string::npos);
}

// A store emptied by something else (another program writing over it) is kept as evidence,
// like any other damaged one, and the game starts on a new file.
TEST_F(SystemSettingsStore, AnEmptyFileIsMovedAsideLikeAnyDamagedOne) {
  // SQLite itself takes a file of zero bytes for a new, valid database, so this case is not
  // covered by SQLite reporting an error.
  WriteBytes(path_, "");
  LogCapture capture;
  SettingsStore store;
  const SettingsOpenResult result = store.Open(path_);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_NE(result.movedAsideTo, "");
  EXPECT_TRUE(std::filesystem::exists(result.movedAsideTo));
  EXPECT_TRUE(capture.Contains("the file is empty"));
  store.SetInt("x", 1);
  EXPECT_TRUE(store.Save());
}

// Tools that only look open the file for reading: a good store is read without a trace on disk
// and a damaged one is reported and left exactly as it was.
TEST_F(SystemSettingsStore, OpeningForReadingChangesNothingOnDisk) {
  {
    SettingsStore store = OpenStore();
    store.SetString("rider", "Sir Doodle");
    ASSERT_TRUE(store.Save());
  }
  // Lists the whole folder, so side files such as SQLite's -wal and -shm would be noticed as well
  // as a moved file. Directory order is unspecified, hence the sort.
  const auto files = [&] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> before = files();
  const std::string bytes = ReadBytes(path_);
  {
    SettingsStore reader;
    const SettingsOpenResult result = reader.OpenForReading(path_);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(reader.GetString("rider", ""), "Sir Doodle");
    EXPECT_TRUE(reader.IsReadOnly());
    // Setting is allowed on a read-only store and changes memory only. It is Save that refuses.
    reader.SetInt("coins", 1);
    EXPECT_FALSE(reader.Save());
  }
  EXPECT_EQ(files(), before);
  EXPECT_EQ(ReadBytes(path_), bytes);

  // Tries an empty file and one that is no database. Where Open would move them aside and start
  // anew, OpenForReading fails, sets unreadable and names the path in its error.
  for (const std::string& damage : {std::string(), std::string("not a database")}) {
    WriteBytes(path_, damage);
    SettingsStore reader;
    const SettingsOpenResult result = reader.OpenForReading(path_);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.unreadable);
    EXPECT_NE(result.error.find(path_), std::string::npos) << result.error;
    EXPECT_EQ(files(), before);
    EXPECT_EQ(ReadBytes(path_), damage);
  }
}

TEST_F(SystemSettingsStore, RowsThatDoNotFitTheirTypeAreSkipped) {
  // Only good and whole.float fit. 1099511627776 is 2^40, too big for a 32-bit int; type 9 is
  // unknown; no.text has a text type but no text; and 'int' stays text, since SQLite cannot turn
  // it into an integer. The 3 becomes 3.0 through the REAL column.
  WriteDatabase(path_,
                "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
                " int_value INTEGER, real_value REAL, text_value TEXT);"
                "PRAGMA user_version=1;"
                "INSERT INTO prefs VALUES('good', 0, 5, NULL, NULL);"
                "INSERT INTO prefs VALUES('too.big', 0, 1099511627776, NULL, NULL);"
                "INSERT INTO prefs VALUES('odd.type', 9, 1, NULL, NULL);"
                "INSERT INTO prefs VALUES('no.text', 2, NULL, NULL, NULL);"
                "INSERT INTO prefs VALUES('text.type', 'int', 1, NULL, NULL);"
                "INSERT INTO prefs VALUES('whole.float', 1, NULL, 3, NULL);");
  LogCapture capture;
  // OpenStore also expects that nothing was moved aside: bad rows cost only themselves and not the
  // file.
  SettingsStore store = OpenStore();
  EXPECT_EQ(store.Keys(), (std::vector<SettingEntry>{{"good", 5}, {"whole.float", 3.0f}}));
  for (const char* key : {"'too.big'", "'odd.type'", "'no.text'", "'text.type'"}) {
    EXPECT_TRUE(capture.Contains(key)) << key;
  }
}

// A skipped row is still someone's data: writing its key moves the old row aside first, bytes
// and all, and the other rows stay as they were.
TEST_F(SystemSettingsStore, WritingTheKeyOfASkippedRowKeepsTheOldRowAside) {
  // The value columns have no declared type here, and the store must accept the table all the
  // same. The second row takes the very name that the clock below leads to, which forces a
  // numbered one.
  WriteDatabase(path_,
                "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
                " int_value, real_value, text_value);"
                "PRAGMA user_version=1;"
                "INSERT INTO prefs VALUES('MySettings', 2, NULL, NULL, X'7B2243223A357D');"
                "INSERT INTO prefs VALUES('MySettings.unreadable.20240310-000507', 2, NULL, NULL,"
                " 'taken');"
                "INSERT INTO prefs VALUES('coins', 0, 120, NULL, NULL);");
  // 22:05:07 UTC plus two hours is 00:05:07 on the next day, so the stamp reads 20240310-000507.
  const ManualClock clock(*DateTime::FromCalendar(2024, 3, 9, 22, 5, 7, DateTimeKind::Utc),
                          TimeSpan::FromHours(2));
  LogCapture capture;
  {
    SettingsStore store = OpenStore(&clock);
    EXPECT_FALSE(store.HasKey("MySettings"));
    store.SetString("MySettings", "{}");
    ASSERT_TRUE(store.Save());
    store.SetString("MySettings", "{\"C\":1}");  // the row moved once is not moved again
    ASSERT_TRUE(store.Save());
  }
  EXPECT_TRUE(capture.Contains("'MySettings.unreadable.20240310-000507.2'"));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  // Reads the table directly, because the store does not show rows it skips. typeof tells a blob
  // from text, and hex gives an empty string for NULL, which is why the coins row ends in a blank.
  // Keys sort by byte value, so capital M comes before c.
  sqlite3_prepare_v2(db, "SELECT key, typeof(text_value), hex(text_value) FROM prefs ORDER BY key",
                     -1, &stmt, nullptr);
  std::vector<std::string> rows;
  while (sqlite3_step(stmt) == SQLITE_ROW)
    rows.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) + " " +
                   reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)) + " " +
                   reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)));
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "MySettings text 7B2243223A317D",
                      "MySettings.unreadable.20240310-000507 text 74616B656E",
                      "MySettings.unreadable.20240310-000507.2 blob 7B2243223A357D",
                      "coins null ",
                  }));
}

TEST_F(SystemSettingsStore, AStoreThatCannotOpenStillWorksInMemory) {
  // SQLite creates a missing file but not a missing folder, so this open fails.
  const std::string path = dir_.File("no-such-folder/prefs.sqlite");
  LogCapture capture;
  SettingsStore store;
  const SettingsOpenResult result = store.Open(path);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find(path), std::string::npos) << result.error;
  EXPECT_FALSE(store.IsOpen());
  EXPECT_TRUE(capture.Contains(path));

  store.SetInt("coins", 3);
  EXPECT_EQ(store.GetInt("coins", 0), 3);
  EXPECT_FALSE(store.Save());
  // A failed Save must leave the changes marked as pending.
  EXPECT_TRUE(store.HasUnsavedChanges());
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace lancers
