#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system_backend/SettingValue.h"

namespace lancers {

class WallClock;

struct SettingsOpenResult {
  bool ok = false;           // the values are loaded (or the store is new); see readOnly
  std::string error;         // when !ok: what failed, naming the file (also logged)
  std::string movedAsideTo;  // set when an unreadable file was renamed to make room for a new one
  bool readOnly = false;     // the file or its folder cannot be written: Save() will not write
  bool unreadable = false;   // OpenForReading: the file is damaged (and was left as it is)
};

struct SettingEntry {
  std::string key;
  SettingValue value;

  bool operator==(const SettingEntry&) const = default;
};

// The player's settings: typed keys (int, float, string) kept in memory and written to an SQLite
// file only by Save(). Reads and writes never touch the disk, so they are cheap in the frame.
//
// Durability: Save() writes every change since the last Save() (sets, deletes, DeleteAll) in one
// transaction with journal_mode=WAL (a rollback journal in a browser, see StorageSync) and
// synchronous=FULL, so after a crash the file holds either
// all of a save or none of it. Nothing is saved implicitly, not even by the destructor: a
// process that dies keeps only what was saved. Saving on quit is the engine's job.
//
// Damage: a file that is empty, is not a database (or not a file), fails SQLite's quick check,
// or does not have our layout is renamed to "<file>.corrupt-YYYYMMDD-HHMMSS" (with "-2", "-3", ...
// when that name is taken), an engine warning names both files, and the store starts empty on a
// fresh file. Rows with an unknown type or a value that does not fit it are skipped with a warning;
// a later write of such a key first renames the old row to "<key>.unreadable.YYYYMMDD-HHMMSS",
// so that a write never destroys data the store could not read.
//
// File layout (PRAGMA user_version = 1):
//   CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,
//                      int_value, real_value, text_value)
// type 0 = int (int_value), 1 = float (real_value, a REAL; NULL stands for NaN), 2 = string
// (text_value). The value columns have no declared type on purpose: with REAL affinity SQLite
// writes whole-number floats as integers and -0.0 would come back as 0.0.
//
// Not thread-safe; one store per file per process.
class SettingsStore {
 public:
  // The clock stamps the names of moved-aside files; null means the system clock. Not owned.
  explicit SettingsStore(const WallClock* clock = nullptr);
  ~SettingsStore();

  // A moved-from store may only be destroyed or assigned to.
  SettingsStore(SettingsStore&&) noexcept;
  SettingsStore& operator=(SettingsStore&&) noexcept;
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // Opens (or creates) the file and loads every value, dropping whatever was in memory. When the
  // file cannot be opened at all the store still works in memory, but Save() fails. When the
  // file or its folder cannot be written, the values are read all the same, one warning says
  // that they will not be saved, and Save() returns false without another word.
  SettingsOpenResult Open(const std::string& path);
  // Opens an existing file only to read it (tools that look): nothing on disk changes, not even
  // a damaged file, which is reported (`unreadable`) rather than moved aside. Save() fails.
  SettingsOpenResult OpenForReading(const std::string& path);

  bool IsOpen() const;
  // Opened by OpenForReading, or Open found the file or folder read-only.
  bool IsReadOnly() const;
  const std::string& Path() const;

  // A key stored with another type reads as the default.
  int GetInt(std::string_view key, int defaultValue) const;
  float GetFloat(std::string_view key, float defaultValue) const;
  std::string GetString(std::string_view key, std::string_view defaultValue) const;

  // Replaces the key whatever type it had.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  // The value under `key` whatever its type; for tools that do not know the type up front.
  std::optional<SettingValue> Find(std::string_view key) const;
  void Set(std::string_view key, SettingValue value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the changes since the last Save(). Returns false (and logs an engine error) when no
  // file is open or the write fails; the changes then stay pending for the next try.
  bool Save();
  bool HasUnsavedChanges() const;

  // Every key in key order with its value.
  std::vector<SettingEntry> Keys() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace lancers
