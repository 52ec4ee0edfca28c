#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace lancers {

// The current engine's settings store, as the game code calls it: typed keys (int, float,
// string) with defaults, kept in memory until Save() writes them to disk. A key stored with
// another type reads as the default. Without a current engine every read gives the default and
// every write does nothing.
class Prefs {
 public:
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});

  // Replaces the key whatever type it had.
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);

  enum class Type { Int, Float, String };
  // The type the key is stored with; empty when it is not stored.
  static std::optional<Type> TypeOf(std::string_view key);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes every change since the last save at once; false (with an engine error line) when the
  // store has no file or the write fails. A store that cannot be written (a read-only folder)
  // said so once when it opened and returns false without another line. The engine also saves
  // when it shuts down.
  static bool Save();

  Prefs() = delete;
};

}  // namespace lancers
