/*
 * Reads and writes options in the settings store under prefixed keys, and keeps a separate cache
 * of values by name. The two meet only when Datas first builds the cache and copies the shake and
 * sound options in. After that, SetBool leaves the cached value alone and SetData leaves the store
 * alone.
 */
#include "services/GameData.h"

#include <memory>

#include "platform/system/Log.h"
#include "platform/system/Prefs.h"

namespace lancers {

namespace {
// A null pointer means the cache is not set up yet, which differs from an empty map.
std::unique_ptr<std::map<std::string, std::any, std::less<>>>& CacheSlot() {
  static std::unique_ptr<std::map<std::string, std::any, std::less<>>> cache;
  return cache;
}
}  // namespace

std::string GameData::Key(std::string_view name) {
  return std::string(DATA_NAME_PREF) + std::string(name);
}

int GameData::GetInt(std::string_view name, int defaultValue) {
  return Prefs::GetInt(Key(name), defaultValue);
}
void GameData::SetInt(std::string_view name, int value) {
  Prefs::SetInt(Key(name), value);
}

float GameData::GetFloat(std::string_view name, float defaultValue) {
  return Prefs::GetFloat(Key(name), defaultValue);
}
void GameData::SetFloat(std::string_view name, float value) {
  Prefs::SetFloat(Key(name), value);
}

std::string GameData::GetString(std::string_view name, std::string_view defaultValue) {
  return Prefs::GetString(Key(name), defaultValue);
}
void GameData::SetString(std::string_view name, std::string_view value) {
  Prefs::SetString(Key(name), value);
}

bool GameData::GetBool(std::string_view name, bool defaultValue) {
  // The default takes the same path as a stored number: true goes in as 1 and compares equal,
  // while a stored 2 reads as false.
  return GetInt(name, defaultValue ? 1 : 0) == 1;
}
void GameData::SetBool(std::string_view name, bool value) {
  SetInt(name, value ? 1 : 0);
}

std::map<std::string, std::any, std::less<>>& GameData::Datas() {
  auto& cache = CacheSlot();
  if (!cache) {
    // The map must be in the slot before SetData runs, because SetData calls Datas again and would
    // recurse without end on a null slot.
    cache = std::make_unique<std::map<std::string, std::any, std::less<>>>();
    SetData<bool>(OPT_SHAKE, GetBool(OPT_SHAKE, true));
    SetData<bool>(OPT_SOUND, GetBool(OPT_SOUND, true));
  }
  return *cache;
}

void GameData::ResetCache() {
  CacheSlot().reset();
}

void GameData::ReportWrongType(std::string_view name) {
  Log::Warn("GameData: \"" + std::string(name) +
            "\" holds a value of another type than the one asked for");
}

}  // namespace lancers
