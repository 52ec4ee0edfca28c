#include "app/PrefsCommand.h"

#include <filesystem>
#include <ostream>
#include <system_error>

#include "platform/system/DataDir.h"
#include "platform/system_backend/SettingValue.h"
#include "platform/system_backend/SettingsStore.h"

namespace lancers {
namespace {

constexpr const char* kStoreFileName = "prefs.sqlite";

bool NeedsKey(const std::string& action) {
  return action != "list";
}

bool ChangesStore(const std::string& action) {
  return action == "set" || action == "delete";
}

int OpenStore(SettingsStore& store, const std::string& path, std::ostream& err) {
  const SettingsOpenResult opened = store.Open(path);
  if (!opened.ok) {
    err << "prefs: " << opened.error << "\n";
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
    out << entry.key << ' ' << SettingTypeName(TypeOf(entry.value)) << ' '
        << FormatSettingValue(entry.value) << "\n";
  }
  return kPrefsOk;
}

int Get(const SettingsStore& store, const std::string& key, std::ostream& out, std::ostream& err) {
  const std::optional<SettingValue> value = store.Find(key);
  if (!value) {
    err << "prefs: no key '" << key << "' in '" << store.Path() << "'\n";
    return kPrefsNoSuchKey;
  }
  out << FormatSettingValue(*value) << "\n";
  return kPrefsOk;
}

int Set(SettingsStore& store, const PrefsCommandArgs& args, std::ostream& err) {
  const std::optional<SettingType> type = ParseSettingType(args.type);
  if (!type) {
    err << "prefs: unknown type '" << args.type << "' for key '" << args.key
        << "' (expected int, float or string)\n";
    return kPrefsBadArguments;
  }
  const std::optional<SettingValue> value = ParseSettingValue(*type, args.value);
  if (!value) {
    err << "prefs: '" << args.value << "' is not a valid " << args.type << " value for key '"
        << args.key << "'\n";
    return kPrefsBadArguments;
  }
  store.Set(args.key, *value);
  return Save(store, err);
}

int Delete(SettingsStore& store, const std::string& key, std::ostream& err) {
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
  if (action != "list" && action != "get" && action != "set" && action != "delete") {
    err << "prefs: unknown action '" << action << "' (expected list, get, set or delete)\n";
    return kPrefsBadArguments;
  }
  if (NeedsKey(action) && args.key.empty()) {
    err << "prefs: " << action << " needs a KEY\n";
    return kPrefsBadArguments;
  }

  const std::string dataDir = args.dataDir.empty() ? DefaultDataDir() : args.dataDir;
  const std::string path = (std::filesystem::path(dataDir) / kStoreFileName).string();

  if (ChangesStore(action)) {
    const std::string problem = EnsureDirectory(dataDir);
    if (!problem.empty()) {
      err << "prefs: " << problem << "\n";
      return kPrefsStoreFailed;
    }
  } else {
    // Looking must not leave an empty store behind in a folder the game never used.
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
      if (action == "list") return kPrefsOk;
      err << "prefs: no key '" << args.key << "' in '" << path << "' (the file does not exist)\n";
      return kPrefsNoSuchKey;
    }
  }

  SettingsStore store;
  if (const int code = OpenStore(store, path, err); code != kPrefsOk) return code;

  if (action == "list") return List(store, out);
  if (action == "get") return Get(store, args.key, out, err);
  if (action == "set") return Set(store, args, err);
  return Delete(store, args.key, err);
}

}  // namespace lancers
