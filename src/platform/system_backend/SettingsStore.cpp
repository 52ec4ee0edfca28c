/*
 * Keeps settings in a map in memory and mirrors them in one SQLite table. Opening checks the file,
 * loads its rows and only then prepares it for writing; a damaged file is renamed and a new one
 * started, while a lock or a permission problem leaves it in place. Reads and writes touch the map
 * alone, and each write records its key. Save turns the recorded keys into upserts and deletes
 * inside one transaction and forgets them once it commits, so a failed save can be tried again.
 * Without an open file the map still works, but its changes cannot be saved.
 */
#include "platform/system_backend/SettingsStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <system_error>

#include "platform/system/Log.h"
#include "platform/system/StorageSync.h"
#include "platform/system_backend/SystemClock.h"

namespace lancers {
namespace {

// Stored in the file as user_version. CreateLayout spells the same number inside its SQL text, so
// the two must change together.
constexpr int kLayoutVersion = 1;
constexpr int kBusyTimeoutMs = 2000;

// These numbers are stored in the type column, so renumbering them would make rows in existing
// files read as another type.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

// Why opening stopped: the file itself is bad (move it aside and start again) or the problem is
// around it (missing folder, lock, permissions), where a new file would not help.
enum class OpenFailure { None, Unreadable, Failed };

struct OpenOutcome {
  OpenFailure failure = OpenFailure::None;
  std::string reason;
};

OpenOutcome Ok() {
  return {};
}
OpenOutcome Unreadable(std::string reason) {
  return {OpenFailure::Unreadable, std::move(reason)};
}
OpenOutcome Failed(std::string reason) {
  return {OpenFailure::Failed, std::move(reason)};
}

// Extended codes keep the primary code in their low byte, so the mask catches the whole family:
// SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff is 11, SQLITE_CORRUPT.
bool IsDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// Starts from the generic text for the code and adds the connection's own message in parentheses
// when it says something different. The handle may be null, in which case the generic text stands
// alone.
std::string Describe(sqlite3* db, int code) {
  std::string text = sqlite3_errstr(code);
  if (db != nullptr) {
    const char* message = sqlite3_errmsg(db);
    if (message != nullptr && text != message) text += std::string(" (") + message + ")";
  }
  return text;
}

// The same code can lead to two outcomes: SQLITE_CANTOPEN on a file that existed is Unreadable,
// which lets Open move it aside, but on a new path it is Failed, since there is nothing to move.
// Damage codes are Unreadable either way.
OpenOutcome FromCode(sqlite3* db, int code, bool fileExisted) {
  if (IsDamage(code)) return Unreadable(Describe(db, code));
  // A lock means someone else is using a good file; never move that aside.
  const int primary = code & 0xff;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return Failed(Describe(db, code));
  return fileExisted && primary == SQLITE_CANTOPEN ? Unreadable(Describe(db, code))
                                                   : Failed(Describe(db, code));
}

// Owns one prepared statement and finalizes it at the end of the scope, on early returns too.
// Copying is off because two owners would finalize the same handle. Check Prepared() before
// stepping.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    code_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
  }
  // After a failed prepare the handle is null, which sqlite3_finalize accepts as a no-op.
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Prepared() const { return code_ == SQLITE_OK; }
  int PrepareCode() const { return code_; }
  sqlite3_stmt* get() const { return stmt_; }
  int Step() { return sqlite3_step(stmt_); }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int code_ = SQLITE_OK;
};

// Runs a statement that takes no parameters to completion; returns the first failing code.
int Execute(sqlite3* db, const char* sql) {
  Statement statement(db, sql);
  if (!statement.Prepared()) return statement.PrepareCode();
  int code = statement.Step();
  while (code == SQLITE_ROW) code = statement.Step();
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

// The single text or integer a pragma answers with.
std::optional<std::string> PragmaText(sqlite3* db, const char* sql, int* code) {
  // The code goes out separately from the text: on success it is SQLITE_OK, and on an empty result
  // it is whatever the step returned, SQLITE_DONE when there was no row. Callers pass it to
  // FromCode only when the result is empty.
  Statement statement(db, sql);
  if (!statement.Prepared()) {
    *code = statement.PrepareCode();
    return std::nullopt;
  }
  *code = statement.Step();
  if (*code != SQLITE_ROW) return std::nullopt;
  const unsigned char* text = sqlite3_column_text(statement.get(), 0);
  // Copied here because SQLite's pointer dies when the statement is finalized on return.
  std::string result = text != nullptr ? reinterpret_cast<const char*>(text) : "";
  *code = SQLITE_OK;
  return result;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const unsigned char* text = sqlite3_column_text(stmt, column);
  // Asked for after the text, so that the count is for the UTF-8 form just produced. Using the
  // count rather than a terminator keeps text with zero bytes inside it whole.
  const int bytes = sqlite3_column_bytes(stmt, column);
  return text != nullptr ? std::string(reinterpret_cast<const char*>(text), bytes) : "";
}

// The value a row holds, or why it cannot be one of ours.
std::optional<SettingValue> RowValue(sqlite3_stmt* stmt, std::string* problem) {
  // Column numbers follow the SELECT in LoadValues, counted from 0: key, type, int_value,
  // real_value, text_value. A break out of the switch below means that the column belonging to the
  // type holds something else.
  if (sqlite3_column_type(stmt, 1) != SQLITE_INTEGER) {
    *problem = "type is not a number";
    return std::nullopt;
  }
  const int type = sqlite3_column_int(stmt, 1);
  switch (type) {
    case kTypeInt: {
      if (sqlite3_column_type(stmt, 2) != SQLITE_INTEGER) break;
      const sqlite3_int64 value = sqlite3_column_int64(stmt, 2);
      // SQLite integers have 64 bits, so 2147483648 can be stored but does not fit a 32-bit int;
      // such a row is skipped rather than cut down to a wrong value.
      if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        *problem = "int value out of range";
        return std::nullopt;
      }
      return SettingValue(static_cast<int>(value));
    }
    case kTypeFloat: {
      const int columnType = sqlite3_column_type(stmt, 3);
      // BindValue stores a NaN as NULL, so NULL in this column is read back as NaN and is not a
      // missing value.
      if (columnType == SQLITE_NULL) {
        return SettingValue(std::numeric_limits<float>::quiet_NaN());
      }
      // Whole numbers stored as INTEGER are accepted too: 3 loads as 3.0f.
      if (columnType != SQLITE_FLOAT && columnType != SQLITE_INTEGER) break;
      return SettingValue(static_cast<float>(sqlite3_column_double(stmt, 3)));
    }
    case kTypeString:
      if (sqlite3_column_type(stmt, 4) != SQLITE_TEXT) break;
      return SettingValue(ColumnText(stmt, 4));
    default:
      *problem = "unknown type " + std::to_string(type);
      return std::nullopt;
  }
  *problem = "value missing or of the wrong column type";
  return std::nullopt;
}

// SQLite's check reports come as many lines; a log line must stay one line and short.
std::string OneLine(std::string text) {
  // The limit is in bytes and does not count the dots: a report of 200 bytes becomes 160 plus
  // "...", 163 in all.
  constexpr size_t kMaxLength = 160;
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  if (text.size() > kMaxLength) text = text.substr(0, kMaxLength) + "...";
  return text;
}

// Fixed-width fields make names sort by time: hour 7, minute 5 and second 2 give "070502". There
// are no separators such as a colon or slash, so the stamp can go into a file name.
std::string StampOf(const DateTime& time) {
  const DateTimeFields f = time.Fields();
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d%02d%02d-%02d%02d%02d", f.year, f.month, f.day, f.hour,
                f.minute, f.second);
  return buffer;
}

// Any file system error answers false, which leaves it to SQLite to report what is wrong with the
// path.
bool IsEmptyFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) &&
         std::filesystem::file_size(path, error) == 0 && !error;
}

// Whether the file (when it exists) and its folder may be written by this process.
bool Writable(const std::string& path, bool fileExisted) {
  // The folder counts as well as the file because SQLite creates its journal or -wal file beside
  // the database. A bare file name has no parent path, so the current folder is tested instead.
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  const std::string dir = folder.empty() ? "." : folder.string();
  if (::access(dir.c_str(), W_OK) != 0) return false;
  return !fileExisted || ::access(path.c_str(), W_OK) == 0;
}

// A file path as an SQLite URI path: characters with a meaning in URIs are escaped.
std::string UriPath(const std::string& path) {
  std::string out;
  for (char c : path) {
    // In a URI a raw '?' would start the parameters and '#' the fragment, and '%' would start an
    // escape, so "a?b" becomes "a%3Fb". The buffer holds those three characters and the
    // terminator.
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      out += escaped;
    } else {
      out += c;
    }
  }
  return out;
}

// symlink_status does not follow links, so a dangling link also counts as taken. The -wal name is
// tested too because MoveAside may rename the log to it, and a rename can replace what is there.
bool PathTaken(const std::string& path) {
  std::error_code error;
  const bool taken = std::filesystem::exists(std::filesystem::symlink_status(path, error)) ||
                     std::filesystem::exists(std::filesystem::symlink_status(path + "-wal", error));
  return taken;
}

}  // namespace

// The state behind SettingsStore. values is what reads see; changedKeys and clearedAll together
// describe how the table differs from it, and they are dropped only after a commit or when another
// file is opened.
struct SettingsStore::Impl {
  // Borrowed and possibly null; it is used for the stamps in names of things moved aside, with the
  // system clock as the fallback.
  const WallClock* clock = nullptr;
  sqlite3* db = nullptr;
  std::string path;
  // std::less<> lets a string_view be looked up without building a std::string first.
  std::map<std::string, SettingValue, std::less<>> values;
  // Names keys and not operations: at save time a key found in values is written, and one that is
  // absent is deleted.
  std::set<std::string, std::less<>> changedKeys;
  // Rows skipped at load: a write to one of these keys first moves the old row aside.
  std::set<std::string, std::less<>> skippedKeys;
  // Set by DeleteAll: the next save empties the table before it writes the changed keys.
  bool clearedAll = false;
  bool readOnly = false;

  ~Impl() { Close(); }

  // Needed after a failed open as well, since SQLite usually hands out a handle even then. It
  // writes nothing, so changes not yet saved are not stored by closing. The null handle is what
  // IsOpen tests.
  void Close() {
    if (db != nullptr) sqlite3_close_v2(db);
    db = nullptr;
  }

  void MarkChanged(std::string_view key) { changedKeys.emplace(key); }

  // The pointer leads into the map and is good until that key is erased or the map is cleared;
  // null means the key is not there.
  const SettingValue* Find(std::string_view key) const {
    const auto found = values.find(key);
    return found != values.end() ? &found->second : nullptr;
  }

  OpenOutcome OpenFile(bool fileExisted) {
    // Checked before opening, because SQLite takes a zero-byte file for a new database and would
    // quietly start afresh in it.
    if (fileExisted && IsEmptyFile(path)) return Unreadable("the file is empty");
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int code = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (code != SQLITE_OK) return FromCode(db, code, fileExisted);
    sqlite3_extended_result_codes(db, 1);
    // Lets a statement wait up to two seconds for another connection's lock before it gives
    // SQLITE_BUSY.
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // A read-write open can fall back to read-only without an error, so this asks what was really
    // granted instead of letting the first write find out.
    if (sqlite3_db_readonly(db, "main") == 1) return Failed("the file is read-only");
    return CheckAndLoad(fileExisted, true);
  }

  // Reads without writing anything: no journal switch, no layout, no -wal or -shm files. With
  // no write-ahead log beside it (no writer is active) the file alone holds every value and is
  // read as immutable, which creates nothing; otherwise the log and its index already exist.
  OpenOutcome OpenFileForReading() {
    if (IsEmptyFile(path)) return Unreadable("the file is empty");
    std::error_code error;
    // The URI depends on the log: "/d/s.db" alone opens as "file:/d/s.db?immutable=1". With a log
    // present that parameter must go, because SQLite would then ignore the log and miss values
    // that are still only there.
    const bool hasLog = std::filesystem::exists(path + "-wal", error);
    const std::string uri = "file:" + UriPath(path) + (hasLog ? "" : "?immutable=1");
    const int code =
        sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (code != SQLITE_OK) return FromCode(db, code, true);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return CheckAndLoad(true, false);
  }

  // Runs from the least to the most trusting step: integrity, then layout version, then rows, then
  // changes to the file. sqlite3_open_v2 reads the file lazily, so content that is no database at
  // all first shows up here as an error from quick_check.
  OpenOutcome CheckAndLoad(bool fileExisted, bool prepareForWriting) {
    int code = SQLITE_OK;
    const std::optional<std::string> check = PragmaText(db, "PRAGMA quick_check", &code);
    if (!check) return FromCode(db, code, fileExisted);
    if (*check != "ok") return Unreadable("integrity check failed: " + OneLine(*check));

    const std::optional<std::string> tables =
        PragmaText(db, "SELECT count(*) FROM sqlite_master", &code);
    if (!tables) return FromCode(db, code, fileExisted);
    // No tables, indexes or other schema objects means a new database. Its user_version is still
    // 0, so the version test has to be skipped and the layout created at the end.
    const bool fresh = *tables == "0";
    if (!fresh) {
      const std::optional<std::string> version = PragmaText(db, "PRAGMA user_version", &code);
      if (!version) return FromCode(db, code, fileExisted);
      if (*version != std::to_string(kLayoutVersion)) {
        return Unreadable("not a settings store (layout version " + *version + ")");
      }
      OpenOutcome loaded = LoadValues(fileExisted);
      if (loaded.failure != OpenFailure::None) return loaded;
    }
    if (!prepareForWriting) return Ok();

    // Only now that the file is known to be ours may it be changed: a file moved aside should
    // stay byte for byte as it was found.
    const std::string journal = StorageSync::JournalMode();
    const std::optional<std::string> mode =
        PragmaText(db, ("PRAGMA journal_mode=" + journal).c_str(), &code);
    if (!mode) return FromCode(db, code, fileExisted);
    if (*mode != journal)
      return Failed("cannot switch to " + journal + " journaling (mode " + *mode + ")");
    // This setting belongs to the connection and is not stored in the file, so it is made at each
    // open.
    code = Execute(db, "PRAGMA synchronous=FULL");
    if (code != SQLITE_OK) return FromCode(db, code, fileExisted);
    return fresh ? CreateLayout() : Ok();
  }

  // The table and its version number are committed together. A file holding the table but still at
  // version 0 would be refused as unreadable at the next open. The value columns have no declared
  // type, so SQLite keeps each value's own storage class, which RowValue checks.
  OpenOutcome CreateLayout() {
    const char* sql =
        "BEGIN IMMEDIATE;"
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
        " int_value, real_value, text_value);"
        "PRAGMA user_version=1;"
        "COMMIT;";
    char* message = nullptr;
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    std::string reason = message != nullptr ? message : "";
    sqlite3_free(message);
    if (code != SQLITE_OK) {
      // sqlite3_exec stops at the first failing statement and can leave the transaction open.
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      return Failed("cannot create the prefs table: " + reason);
    }
    return Ok();
  }

  // One bad row costs only its own key: it is logged and remembered in skippedKeys while the rest
  // load. An error from the stepping itself rejects the whole load.
  OpenOutcome LoadValues(bool fileExisted) {
    Statement select(db, "SELECT key, type, int_value, real_value, text_value FROM prefs");
    if (!select.Prepared()) {
      return Unreadable("no prefs table with the expected columns (" +
                        std::string(sqlite3_errmsg(db)) + ")");
    }
    int code = select.Step();
    for (; code == SQLITE_ROW; code = select.Step()) {
      const std::string key = ColumnText(select.get(), 0);
      std::string problem;
      std::optional<SettingValue> value = RowValue(select.get(), &problem);
      if (!value) {
        Log::EngineWarn("settings store '" + path + "': skipped key '" + key + "': " + problem);
        // To readers the key now looks absent, but its row is still in the table; a later write
        // must know this so that it does not replace the row.
        skippedKeys.insert(key);
        continue;
      }
      values.insert_or_assign(key, std::move(*value));
    }
    if (code != SQLITE_DONE) {
      // Drops the rows read before the error, so that a partial set is not taken for the full
      // settings.
      values.clear();
      return FromCode(db, code, fileExisted);
    }
    return Ok();
  }

  // Renames the damaged file (and its write-ahead log) out of the way; returns the new name.
  std::optional<std::string> MoveAside(std::string* reason) {
    static const SystemClock systemClock;
    const WallClock& wallClock = clock != nullptr ? *clock : systemClock;
    const std::string base = path + ".corrupt-" + StampOf(wallClock.NowLocal());
    std::string target = base;
    // The first try has no number and the next ones count from 2: base, base-2, base-3 and so on
    // up to base-1000, after which it gives up. The connection must be closed before this runs, as
    // Open does.
    for (int attempt = 2; PathTaken(target); ++attempt) {
      if (attempt > 1000) {
        *reason = "no free name like '" + base + "'";
        return std::nullopt;
      }
      target = base + "-" + std::to_string(attempt);
    }

    std::error_code error;
    std::filesystem::rename(path, target, error);
    if (error) {
      *reason = "cannot rename it to '" + target + "': " + error.message();
      return std::nullopt;
    }
    // A log left beside the old file must not be replayed into the new one.
    if (std::filesystem::exists(path + "-wal", error)) {
      // The log takes the same new name plus "-wal", so SQLite still finds it when the moved file
      // is opened. If the rename fails, the log is removed instead.
      std::filesystem::rename(path + "-wal", target + "-wal", error);
      if (error) std::filesystem::remove(path + "-wal", error);
    }
    // The -shm file is just an index of the log that SQLite can rebuild, so nothing is lost with
    // it.
    std::filesystem::remove(path + "-shm", error);
    return target;
  }

  bool WriteChanges(std::string* reason) {
    // IMMEDIATE takes the write lock at the start, so a store locked by another writer fails here,
    // before any row has changed.
    if (Execute(db, "BEGIN IMMEDIATE") != SQLITE_OK) {
      *reason = sqlite3_errmsg(db);
      return false;
    }
    // The work sits in its own function so that its statements are finalized before COMMIT or
    // ROLLBACK runs.
    const bool written = WriteChangesInTransaction();
    if (written && Execute(db, "COMMIT") == SQLITE_OK) return true;
    *reason = sqlite3_errmsg(db);
    // Runs after the message has been copied, since a further call on the connection would replace
    // it.
    Execute(db, "ROLLBACK");
    return false;
  }

  bool WriteChangesInTransaction() {
    // Must come before the keys are written: after DeleteAll and then SetInt("a", 1), the table is
    // emptied and then gets the one row for "a". The other order would delete that row again.
    if (clearedAll && Execute(db, "DELETE FROM prefs") != SQLITE_OK) return false;
    Statement upsert(db,
                     "INSERT OR REPLACE INTO prefs(key, type, int_value, real_value, text_value)"
                     " VALUES(?1, ?2, ?3, ?4, ?5)");
    Statement remove(db, "DELETE FROM prefs WHERE key = ?1");
    if (!upsert.Prepared() || !remove.Prepared()) return false;

    for (const std::string& key : changedKeys) {
      // After a full clear the old rows are gone and there is nothing to move. Otherwise this
      // applies to deletes as well as writes, so deleting a skipped key also keeps its row under a
      // new name.
      if (!clearedAll && skippedKeys.count(key) != 0 && !MoveRowAside(key)) return false;
      const SettingValue* value = Find(key);
      // A key that is not in values was deleted. Deleting one that has no row still ends in
      // SQLITE_DONE, so setting and deleting a new key between two saves is no error.
      Statement& statement = value != nullptr ? upsert : remove;
      sqlite3_stmt* stmt = statement.get();
      sqlite3_reset(stmt);
      // BindValue fills a single value column and leaves the others alone. Without this an int
      // written after a string would carry the earlier key's text in text_value.
      sqlite3_clear_bindings(stmt);
      sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      if (value != nullptr) BindValue(stmt, *value);
      if (statement.Step() != SQLITE_DONE) return false;
    }
    return true;
  }

  // A row we could not read is someone's data: it keeps its bytes under
  // "<key>.unreadable.YYYYMMDD-HHMMSS" (".2", ".3", ... when taken) rather than being replaced.
  bool MoveRowAside(const std::string& key) {
    static const SystemClock systemClock;
    const WallClock& wallClock = clock != nullptr ? *clock : systemClock;
    const std::string base = key + ".unreadable." + StampOf(wallClock.NowLocal());
    Statement taken(db, "SELECT 1 FROM prefs WHERE key = ?1");
    Statement rename(db, "UPDATE prefs SET key = ?2 WHERE key = ?1");
    if (!taken.Prepared() || !rename.Prepared()) return false;
    std::string target = base;
    for (int n = 2;; ++n) {
      sqlite3_reset(taken.get());
      sqlite3_bind_text(taken.get(), 1, target.data(), static_cast<int>(target.size()),
                        SQLITE_TRANSIENT);
      const int code = taken.Step();
      // The name must be free in the table and in memory. A value set under it but not yet saved
      // has no row so far, and its upsert would later replace the row moved there.
      if (code == SQLITE_DONE && values.count(target) == 0) break;
      if (code != SQLITE_ROW && code != SQLITE_DONE) return false;
      target = base + "." + std::to_string(n);
    }
    sqlite3_bind_text(rename.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(rename.get(), 2, target.data(), static_cast<int>(target.size()),
                      SQLITE_TRANSIENT);
    // Only the key changes, so the type and value columns stay as they were found and the old name
    // becomes free for the upsert.
    if (rename.Step() != SQLITE_DONE) return false;
    Log::EngineWarn("settings store '" + path + "': the unreadable row of key '" + key +
                    "' is kept as '" + target + "'");
    return true;
  }

  // Parameters count from 1, while RowValue's columns count from 0, so each number here is one
  // higher than there. Parameter 1, the key, is already bound by the caller.
  static void BindValue(sqlite3_stmt* stmt, const SettingValue& value) {
    if (const int* number = std::get_if<int>(&value)) {
      sqlite3_bind_int(stmt, 2, kTypeInt);
      sqlite3_bind_int(stmt, 3, *number);
    } else if (const float* number = std::get_if<float>(&value)) {
      sqlite3_bind_int(stmt, 2, kTypeFloat);
      // SQLite turns a NaN REAL into NULL anyway; say so explicitly.
      if (std::isnan(*number)) {
        sqlite3_bind_null(stmt, 4);
      } else {
        // A double holds each float exactly, so the cast back in RowValue returns the same value.
        sqlite3_bind_double(stmt, 4, static_cast<double>(*number));
      }
    } else {
      const std::string& text = std::get<std::string>(value);
      sqlite3_bind_int(stmt, 2, kTypeString);
      // SQLITE_TRANSIENT makes SQLite take its own copy, so the binding does not depend on how
      // long this string lives.
      sqlite3_bind_text(stmt, 5, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
  }
};

// The clock is not owned: it must live as long as the store may still need a stamp, or be null.
SettingsStore::SettingsStore(const WallClock* clock) : impl_(std::make_unique<Impl>()) {
  impl_->clock = clock;
}

// Defined here, where Impl is complete, because destroying the owned Impl needs its full
// definition.
SettingsStore::~SettingsStore() = default;
SettingsStore::SettingsStore(SettingsStore&&) noexcept = default;
SettingsStore& SettingsStore::operator=(SettingsStore&&) noexcept = default;

// Starts from a clean state, so unsaved changes from an earlier file are dropped; call Save first
// to keep them. There are three ways on: a read-only place is loaded without write access, a good
// or new file is opened for writing, and a damaged one is moved aside before a second try. After a
// failure the store is empty with no connection, but still takes values in memory.
SettingsOpenResult SettingsStore::Open(const std::string& path) {
  Impl& impl = *impl_;
  impl.Close();
  impl.values.clear();
  impl.changedKeys.clear();
  impl.skippedKeys.clear();
  impl.clearedAll = false;
  impl.readOnly = false;
  impl.path = path;

  std::error_code error;
  const bool fileExisted = std::filesystem::exists(std::filesystem::symlink_status(path, error));

  SettingsOpenResult result;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // A missing folder does not enter this branch; it goes on to OpenFile, whose error gives the
  // reason.
  if (std::filesystem::is_directory(folder.empty() ? "." : folder, error) &&
      !Writable(path, fileExisted)) {
    // A read-only folder or file: show what was saved, and say once that nothing new will be.
    impl.readOnly = true;
    result.readOnly = true;
    // With no file yet there is nothing to load, so the open succeeds with empty settings and no
    // connection.
    if (fileExisted) {
      const OpenOutcome outcome = impl.OpenFileForReading();
      if (outcome.failure != OpenFailure::None) {
        impl.Close();
        impl.values.clear();
        result.error = "settings store '" + path + "' cannot be read (" + outcome.reason +
                       ") nor moved aside (it is read-only)";
        Log::EngineError(result.error + "; progress will not be saved");
        return result;
      }
    }
    Log::EngineWarn("settings store '" + path +
                    "' cannot be written (the file or its folder is read-only); progress will "
                    "not be saved");
    result.ok = true;
    return result;
  }
  OpenOutcome outcome = impl.OpenFile(fileExisted);
  if (outcome.failure == OpenFailure::Unreadable) {
    // The handle has to be released before the file and its log are renamed.
    impl.Close();
    impl.values.clear();
    std::string moveProblem;
    const std::optional<std::string> movedTo = impl.MoveAside(&moveProblem);
    if (!movedTo) {
      result.error = "settings store '" + path + "' is unreadable (" + outcome.reason +
                     ") and could not be moved aside: " + moveProblem;
      Log::EngineError(result.error + "; settings will not be saved");
      return result;
    }
    Log::EngineWarn("settings store '" + path + "' is unreadable (" + outcome.reason +
                    "); moved it to '" + *movedTo + "' and started with empty settings");
    result.movedAsideTo = *movedTo;
    // Passing false marks the path as new, so the second try creates the layout, and a
    // SQLITE_CANTOPEN now counts as Failed. There is no third try.
    outcome = impl.OpenFile(false);
  }
  if (outcome.failure != OpenFailure::None) {
    impl.Close();
    impl.values.clear();
    result.error = "cannot open settings store '" + path + "': " + outcome.reason;
    Log::EngineError(result.error + "; settings will not be saved");
    return result;
  }
  result.ok = true;
  return result;
}

// Unlike Open, it leaves a damaged file where it is and returns the error without logging it, so
// the caller decides what to show.
SettingsOpenResult SettingsStore::OpenForReading(const std::string& path) {
  Impl& impl = *impl_;
  impl.Close();
  impl.values.clear();
  impl.changedKeys.clear();
  impl.skippedKeys.clear();
  impl.clearedAll = false;
  impl.readOnly = true;
  impl.path = path;

  SettingsOpenResult result;
  result.readOnly = true;
  const OpenOutcome outcome = impl.OpenFileForReading();
  if (outcome.failure != OpenFailure::None) {
    impl.Close();
    impl.values.clear();
    result.unreadable = outcome.failure == OpenFailure::Unreadable;
    result.error = (result.unreadable ? "settings store '" + path + "' is unreadable ("
                                      : "cannot read settings store '" + path + "' (") +
                   outcome.reason + ")";
    return result;
  }
  result.ok = true;
  return result;
}

// Tells whether there is a connection, not whether Open succeeded: a read-only folder without a
// file gives ok and still no connection.
bool SettingsStore::IsOpen() const {
  return impl_->db != nullptr;
}

bool SettingsStore::IsReadOnly() const {
  return impl_->readOnly;
}

const std::string& SettingsStore::Path() const {
  return impl_->path;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
  const SettingValue* value = impl_->Find(key);
  // get_if gives null for another type, and nothing is converted: a key holding the float 2.0
  // reads as the default here.
  const int* number = value != nullptr ? std::get_if<int>(value) : nullptr;
  return number != nullptr ? *number : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  const SettingValue* value = impl_->Find(key);
  const float* number = value != nullptr ? std::get_if<float>(value) : nullptr;
  return number != nullptr ? *number : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const SettingValue* value = impl_->Find(key);
  const std::string* text = value != nullptr ? std::get_if<std::string>(value) : nullptr;
  return text != nullptr ? *text : std::string(defaultValue);
}

void SettingsStore::SetInt(std::string_view key, int value) {
  Set(key, SettingValue(value));
}

void SettingsStore::SetFloat(std::string_view key, float value) {
  Set(key, SettingValue(value));
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
  Set(key, SettingValue(std::string(value)));
}

std::optional<SettingValue> SettingsStore::Find(std::string_view key) const {
  const SettingValue* value = impl_->Find(key);
  if (value == nullptr) return std::nullopt;
  return *value;
}

// Marks the key even when the value is the same as before, so it is written again at the next
// save. In a read-only store the new value is visible to reads but stays unsaved.
void SettingsStore::Set(std::string_view key, SettingValue value) {
  impl_->values.insert_or_assign(std::string(key), std::move(value));
  impl_->MarkChanged(key);
}

bool SettingsStore::HasKey(std::string_view key) const {
  return impl_->Find(key) != nullptr;
}

void SettingsStore::DeleteKey(std::string_view key) {
  const auto found = impl_->values.find(key);
  if (found != impl_->values.end()) impl_->values.erase(found);
  // Marks the key even if it was not in memory, because its row may have been skipped at load and
  // still be in the table.
  impl_->MarkChanged(key);
}

void SettingsStore::DeleteAll() {
  impl_->values.clear();
  // Earlier single changes are covered by clearing the table; keys set after this call are
  // collected anew. skippedKeys stays until the save succeeds, since those rows remain on disk
  // until then.
  impl_->changedKeys.clear();
  impl_->clearedAll = true;
}

bool SettingsStore::Save() {
  Impl& impl = *impl_;
  // Comes first, so with nothing to write the answer is true even for a read-only store or one
  // without a file.
  if (!HasUnsavedChanges()) return true;
  if (impl.readOnly) return false;  // said once, when the store was opened
  if (impl.db == nullptr) {
    Log::EngineError("settings not saved: no store file is open (" + impl.path + ")");
    return false;
  }
  std::string reason;
  if (!impl.WriteChanges(&reason)) {
    Log::EngineError("settings not saved to '" + impl.path + "': " + reason);
    return false;
  }
  // From here on the commit has succeeded. Rows of changed keys have been moved aside or cleared,
  // so a second write to such a key must not move its new row. On failure these sets stay as they
  // are and the next Save repeats the work.
  if (impl.clearedAll) impl.skippedKeys.clear();
  for (const std::string& key : impl.changedKeys) impl.skippedKeys.erase(key);
  impl.changedKeys.clear();
  impl.clearedAll = false;
  // Comes after the commit, so that what is made lasting includes these changes.
  StorageSync::Persist();
  return true;
}

bool SettingsStore::HasUnsavedChanges() const {
  return impl_->clearedAll || !impl_->changedKeys.empty();
}

// Returns copies in ascending key order, as the map keeps them, including changes not yet saved;
// skipped rows are not listed.
std::vector<SettingEntry> SettingsStore::Keys() const {
  std::vector<SettingEntry> entries;
  entries.reserve(impl_->values.size());
  for (const auto& [key, value] : impl_->values) entries.push_back({key, value});
  return entries;
}

}  // namespace lancers
