/*
 * Names setting types and converts setting values to and from text. Formatting follows the
 * alternative held, while parsing needs the type from the caller, since "5" could be any of the
 * three. Numbers other than formatted ints go through to_chars and from_chars, which ignore the
 * locale.
 */
#include "platform/system_backend/SettingValue.h"

#include <charconv>
#include <cmath>

namespace lancers {

SettingType TypeOf(const SettingValue& value) {
  // The case numbers are positions in the SettingValue variant, so reordering its alternatives
  // would change the reported types.
  switch (value.index()) {
    case 0:
      return SettingType::Int;
    case 1:
      return SettingType::Float;
    default:
      return SettingType::String;
  }
}

std::string_view SettingTypeName(SettingType type) {
  switch (type) {
    case SettingType::Int:
      return "int";
    case SettingType::Float:
      return "float";
    case SettingType::String:
      return "string";
  }
  return "?";
}

std::optional<SettingType> ParseSettingType(std::string_view name) {
  for (SettingType type : {SettingType::Int, SettingType::Float, SettingType::String}) {
    if (name == SettingTypeName(type)) return type;
  }
  return std::nullopt;
}

std::string FormatSettingValue(const SettingValue& value) {
  if (const int* number = std::get_if<int>(&value)) return std::to_string(*number);
  if (const float* number = std::get_if<float>(&value)) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, *number);
    return std::string(buffer, result.ptr);
  }
  return std::get<std::string>(value);
}

std::optional<SettingValue> ParseSettingValue(SettingType type, std::string_view text) {
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  switch (type) {
    case SettingType::Int: {
      int number = 0;
      const auto [stop, error] = std::from_chars(begin, end, number);
      // from_chars stops at the first character it cannot use, so the end is checked too: "12x"
      // reads 12 but is refused. Empty text is an error.
      if (error != std::errc() || stop != end) return std::nullopt;
      return SettingValue(number);
    }
    case SettingType::Float: {
      float number = 0;
      const auto [stop, error] = std::from_chars(begin, end, number);
      // from_chars accepts "inf" and "nan", hence the separate test for finite values.
      if (error != std::errc() || stop != end || !std::isfinite(number)) return std::nullopt;
      return SettingValue(number);
    }
    case SettingType::String:
      return SettingValue(std::string(text));
  }
  return std::nullopt;
}

}  // namespace lancers
