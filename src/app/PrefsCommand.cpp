/*
 * Carries out `lancers prefs` on the settings store without starting the engine. RunPrefsCommand
 * checks the action, the key and, for `set`, the value before it touches the disk, then opens the
 * store in a way that suits the action. `list` and `get` open it for reading and create nothing,
 * while `set` and `delete` may create the folder, need a writable store and save at the end. The
 * helpers print their own messages and return an exit code that is passed straight on.
 */
#include "app/PrefsCommand.h"

#include <filesystem>
#include <ostream>
#include <system_error>

#include "platform/system/DataDir.h"
#include "platform/system/OneLineText.h"
#include "platform/system_backend/SettingValue.h"
#include "platform/system_backend/SettingsStore.h"

namespace lancers {
namespace {

// Must stay equal to the constant of the same name in GameRunner.cpp, or this command and the
// run's check on output paths would mean different files.
constexpr const char* kStoreFileName = "prefs.sqlite";

bool NeedsKey(const std::string& action) {
  return action != "list";
}

bool ChangesStore(const std::string& action) {
  return action == "set" || action == "delete";
}

// Looking never changes the store: a damaged file is reported and left for the game (or for set
// and delete) to move aside.
int OpenStoreForReading(SettingsStore& store, const std::string& path, std::ostream& err) {
  const SettingsOpenResult opened = store.OpenForReading(path);
  if (opened.ok) return kPrefsOk;
  err << "prefs: " << opened.error << "\n";
  if (opened.unreadable)
    err << "prefs: it was left as it is; the game, prefs set or prefs delete will move it aside\n";
  return kPrefsStoreFailed;
}

// Opens the store for a change. A store that was moved aside is reported but still counts as
// success, so the change goes into the store that replaces it.
int OpenStore(SettingsStore& store, const std::string& path, std::ostream& err) {
  const SettingsOpenResult opened = store.Open(path);
  if (!opened.ok) {
    err << "prefs: " << opened.error << "\n";
    return kPrefsStoreFailed;
  }
  // A store that opens read-only is no use for a change, so it fails here, before Set or Delete
  // runs.
  if (opened.readOnly) {
    err << "prefs: cannot change '" << path << "': the file or its folder is read-only\n";
    return kPrefsStoreFailed;
  }
  if (!opened.movedAsideTo.empty()) {
    err << "prefs: '" << path << "' was unreadable and has been moved to '" << opened.movedAsideTo
        << "'\n";
  }
  return kPrefsOk;
}

int Save(SettingsStore& store, std::ostream& err) {
  if (store.Save()) return kPrefsOk;
  err << "prefs: could not save '" << store.Path() << "'\n";
  return kPrefsStoreFailed;
}

int List(const SettingsStore& store, std::ostream& out) {
  for (const SettingEntry& entry : store.Keys()) {
    // Keys and values written by the game may hold a newline; the listing stays a line each.
    out << EscapeToOneLine(entry.key) << ' ' << SettingTypeName(TypeOf(entry.value)) << ' '
        << EscapeToOneLine(FormatSettingValue(entry.value)) << "\n";
  }
  return kPrefsOk;
}

int Get(const SettingsStore& store, const std::string& key, std::ostream& out, std::ostream& err) {
  const std::optional<SettingValue> value = store.Find(key);
  if (!value) {
    err << "prefs: no key '" << key << "' in '" << store.Path() << "'\n";
    return kPrefsNoSuchKey;
  }
  out << EscapeToOneLine(FormatSettingValue(*value)) << "\n";
  return kPrefsOk;
}

// The value `set` is to store, checked before the store is opened so that a typing mistake
// changes nothing, not even a damaged file.
int ParseSetArguments(const PrefsCommandArgs& args, std::optional<SettingValue>& value,
                      std::ostream& err) {
  const std::optional<SettingType> type = ParseSettingType(args.type);
  if (!type) {
    err << "prefs: unknown type '" << args.type << "' for key '" << EscapeToOneLine(args.key)
        << "' (expected int, float or string)\n";
    return kPrefsBadArguments;
  }
  // The escaped forms are printed because the text may hold newlines or bytes that are not UTF-8.
  if (!IsOneLineText(args.key) || !IsOneLineText(args.value)) {
    err << "prefs: the key and the value must be one line of UTF-8 text (key '"
        << EscapeToOneLine(args.key) << "', value '" << EscapeToOneLine(args.value) << "')\n";
    return kPrefsBadArguments;
  }
  value = ParseSettingValue(*type, args.value);
  if (!value) {
    // Key and value have passed the one-line test by now, so they can be printed without escaping.
    err << "prefs: '" << args.value << "' is not a valid " << args.type << " value for key '"
        << args.key << "'\n";
    return kPrefsBadArguments;
  }
  return kPrefsOk;
}

// The result is that of the save, so a change that did not reach the disk is not reported as done.
int Set(SettingsStore& store, const std::string& key, const SettingValue& value,
        std::ostream& err) {
  store.Set(key, value);
  return Save(store, err);
}

int Delete(SettingsStore& store, const std::string& key, std::ostream& err) {
  // Deleting a missing key is an error with its own status, and it returns before anything is
  // saved.
  if (!store.HasKey(key)) {
    err << "prefs: no key '" << key << "' in '" << store.Path() << "'\n";
    return kPrefsNoSuchKey;
  }
  store.DeleteKey(key);
  return Save(store, err);
}

}  // namespace

int RunPrefsCommand(const PrefsCommandArgs& args, std::ostream& out, std::ostream& err) {
  const std::string& action = args.action;
  // Later code relies on this check: NeedsKey and the final `return Delete` treat an action they
  // do not recognise as one of the remaining valid ones.
  if (action != "list" && action != "get" && action != "set" && action != "delete") {
    err << "prefs: unknown action '" << action << "' (expected list, get, set or delete)\n";
    return kPrefsBadArguments;
  }
  if (NeedsKey(action) && args.key.empty()) {
    err << "prefs: " << action << " needs a KEY\n";
    return kPrefsBadArguments;
  }

  // Filled only for `set`. ParseSetArguments returns kPrefsOk only with a value present, which is
  // what allows the dereference near the end.
  std::optional<SettingValue> newValue;
  if (action == "set") {
    if (const int code = ParseSetArguments(args, newValue, err); code != kPrefsOk) return code;
  }

  const std::string dataDir = args.dataDir.empty() ? DefaultDataDir() : args.dataDir;
  const std::string path = (std::filesystem::path(dataDir) / kStoreFileName).string();

  // Only a change may create the data folder. For `list` and `get` a missing file is an ordinary
  // case: an empty listing with status 0, or no such key.
  if (ChangesStore(action)) {
    const std::string problem = EnsureDirectory(dataDir);
    if (!problem.empty()) {
      err << "prefs: " << problem << "\n";
      return kPrefsStoreFailed;
    }
  } else {
    // Looking must not leave an empty store behind in a folder the game never used.
    std::error_code error;
    // With an error code passed in, `exists` returns false instead of throwing, so a path that
    // cannot be examined is treated as a missing file.
    if (!std::filesystem::exists(path, error)) {
      if (action == "list") return kPrefsOk;
      err << "prefs: no key '" << args.key << "' in '" << path << "' (the file does not exist)\n";
      return kPrefsNoSuchKey;
    }
  }

  SettingsStore store;
  const int opened =
      ChangesStore(action) ? OpenStore(store, path, err) : OpenStoreForReading(store, path, err);
  if (opened != kPrefsOk) return opened;

  if (action == "list") return List(store, out);
  if (action == "get") return Get(store, args.key, out, err);
  if (action == "set") return Set(store, args.key, *newValue, err);
  return Delete(store, args.key, err);
}

}  // namespace lancers
