#pragma once
#include <any>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace lancers {

// Named player options in the settings store, each under the key "MOLVENTA_" + name, and a small
// in-memory cache of values by name. The setters do not write to disk; the next save of the
// store does (the progress save, or the engine's own at exit).
class GameData {
 public:
  static constexpr std::string_view OPT_SOUND = "opt_sound";
  static constexpr std::string_view OPT_SHAKE = "opt_shake";
  static constexpr std::string_view OPT_LANGUAGE = "opt_language";
  static constexpr std::string_view DATA_NAME_PREF = "MOLVENTA_";

  static int GetInt(std::string_view name, int defaultValue);
  static void SetInt(std::string_view name, int value);
  static float GetFloat(std::string_view name, float defaultValue);
  static void SetFloat(std::string_view name, float value);
  static std::string GetString(std::string_view name, std::string_view defaultValue);
  static void SetString(std::string_view name, std::string_view value);
  // Stored as 1 or 0; only a stored 1 reads as true.
  static bool GetBool(std::string_view name, bool defaultValue);
  static void SetBool(std::string_view name, bool value);

  // The cache. An empty name, or an absent value (an empty optional or a null pointer), changes
  // nothing.
  template <class T>
  static void SetData(std::string_view name, T value) {
    if (name.empty() || IsAbsent(value)) return;
    Datas()[std::string(name)] = std::move(value);
  }
  // The cached value; nothing when there is none. A value of another type is the caller's
  // mistake: nothing, with a log line naming the entry and the type it holds.
  template <class T>
  static std::optional<T> GetData(std::string_view name) {
    auto& datas = Datas();
    auto it = datas.find(name);
    if (it == datas.end()) return std::nullopt;
    if (const T* value = std::any_cast<T>(&it->second)) return *value;
    ReportWrongType(name);
    return std::nullopt;
  }

  // Forgets the cache; the next use sets it up again from the store (tools and tests).
  static void ResetCache();

  GameData() = delete;

 private:
  template <class T>
  static bool IsAbsent(const T& value) {
    if constexpr (requires { value == nullptr; })
      return value == nullptr;
    else if constexpr (requires { value.has_value(); })
      return !value.has_value();
    else
      return false;
  }
  static std::string Key(std::string_view name);
  static std::map<std::string, std::any, std::less<>>& Datas();
  static void ReportWrongType(std::string_view name);
};

}  // namespace lancers
