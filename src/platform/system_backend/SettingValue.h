#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace lancers {

enum class SettingType { Int, Float, String };

// A stored setting: the alternative held is its type.
using SettingValue = std::variant<int, float, std::string>;

SettingType TypeOf(const SettingValue& value);

// "int", "float", "string": the names the prefs command reads and prints.
std::string_view SettingTypeName(SettingType type);
std::optional<SettingType> ParseSettingType(std::string_view name);

// Text for people: ints in decimal, floats in the shortest form that reads back to the same
// float, strings as they are.
std::string FormatSettingValue(const SettingValue& value);

// The reverse of FormatSettingValue for one type. Ints must fit in int and floats be finite;
// the whole text must be the number (no spaces, no trailing characters).
std::optional<SettingValue> ParseSettingValue(SettingType type, std::string_view text);

}  // namespace lancers
