/*
 * Reaches the settings store through SystemServices::Current() at each call and keeps no pointer
 * between calls, so installing other services redirects the very next call.
 */
#include "platform/system/Prefs.h"

#include "platform/system/SystemServices.h"
#include "platform/system_backend/SettingsStore.h"

namespace lancers {

namespace {
SettingsStore* Store() {
  SystemServices* services = SystemServices::Current();
  return services ? &services->settings() : nullptr;
}
}  // namespace

int Prefs::GetInt(std::string_view key, int defaultValue) {
  SettingsStore* s = Store();
  return s ? s->GetInt(key, defaultValue) : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
  SettingsStore* s = Store();
  return s ? s->GetFloat(key, defaultValue) : defaultValue;
}

// The result owns its text, so it stays valid after a later write to the key or the end of the
// caller's view.
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  SettingsStore* s = Store();
  return s ? s->GetString(key, defaultValue) : std::string(defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) {
  if (SettingsStore* s = Store()) s->SetInt(key, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
  if (SettingsStore* s = Store()) s->SetFloat(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  if (SettingsStore* s = Store()) s->SetString(key, value);
}

std::optional<Prefs::Type> Prefs::TypeOf(std::string_view key) {
  SettingsStore* s = Store();
  std::optional<SettingValue> value = s ? s->Find(key) : std::nullopt;
  if (!value) return std::nullopt;
  // The qualified name reaches the free function that takes a SettingValue; a plain TypeOf here
  // would find this member, which takes a key.
  switch (lancers::TypeOf(*value)) {
    case SettingType::Int:
      return Type::Int;
    case SettingType::Float:
      return Type::Float;
    // Leaves the switch for the shared return below, so the function ends in a return on each
    // path.
    case SettingType::String:
      break;
  }
  return Type::String;
}

bool Prefs::HasKey(std::string_view key) {
  SettingsStore* s = Store();
  return s && s->HasKey(key);
}

void Prefs::DeleteKey(std::string_view key) {
  if (SettingsStore* s = Store()) s->DeleteKey(key);
}

void Prefs::DeleteAll() {
  if (SettingsStore* s = Store()) s->DeleteAll();
}

// Also false when no services are installed, so a dropped write is not reported as saved.
bool Prefs::Save() {
  SettingsStore* s = Store();
  return s && s->Save();
}

}  // namespace lancers
