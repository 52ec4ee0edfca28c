/*
 * Parses text with simdjson, then rebuilds the resulting document recursively as a tree of
 * nlohmann values. ParseJsonFast first turns away text that the two libraries would read
 * differently, and a failed parse ends the same way, so the caller gets either a complete tree or
 * nullopt.
 */
#include "platform/core/FastJson.h"

#include <simdjson.h>

#include <utility>

namespace lancers {

namespace {

// nlohmann reads "-0" as the integer 0, simdjson as the double -0.0: leave such text to nlohmann.
bool HasIntegerMinusZero(const std::string& text) {
  // A plain text scan that ignores context, so "-0" inside a string, or ending an exponent as in
  // 1e-0, declines too; that costs only the slower parse. "-0.5" and "1e-05" pass because of the
  // character that follows, while "[-0]" and a "-0" ending the text are caught.
  for (size_t at = text.find("-0"); at != std::string::npos; at = text.find("-0", at + 2)) {
    const char next = at + 2 < text.size() ? text[at + 2] : ' ';
    if (next != '.' && next != 'e' && next != 'E' && !(next >= '0' && next <= '9')) return true;
  }
  return false;
}

Json Convert(simdjson::dom::element e) {
  using simdjson::dom::element_type;
  switch (e.type()) {
    case element_type::OBJECT: {
      Json out = Json::object();
      auto& members = out.get_ref<Json::object_t&>();
      for (auto field : simdjson::dom::object(e)) {
        Json value = Convert(field.value);
        auto [it, inserted] = members.emplace(std::string(field.key), std::move(value));
        // The failed emplace may already have moved from value, so the field is converted again.
        // {"a":1,"a":2} ends with a = 2.
        if (!inserted) it->second = Convert(field.value);
      }
      return out;
    }
    case element_type::ARRAY: {
      Json out = Json::array();
      auto& items = out.get_ref<Json::array_t&>();
      simdjson::dom::array array(e);
      items.reserve(array.size());
      for (auto item : array) items.push_back(Convert(item));
      return out;
    }
    case element_type::STRING:
      return std::string(std::string_view(e));
    case element_type::INT64: {
      const int64_t v = int64_t(e);
      if (v >= 0) return static_cast<uint64_t>(v);
      return v;
    }
    case element_type::UINT64:
      return uint64_t(e);
    case element_type::DOUBLE:
      return double(e);
    case element_type::BOOL:
      return bool(e);
    case element_type::NULL_VALUE:
    default:
      return nullptr;
  }
}

}  // namespace

std::optional<Json> ParseJsonFast(const std::string& text) {
  if (HasIntegerMinusZero(text)) return std::nullopt;
  // One parser per thread: scenes load on a worker thread too, and it keeps its buffers.
  thread_local simdjson::dom::parser parser;
  simdjson::dom::element root;
  if (parser.parse(text).get(root) != simdjson::SUCCESS) return std::nullopt;
  // The element points into the parser's buffers, which the next parse on this thread reuses, so
  // everything is copied out before returning.
  return Convert(root);
}

}  // namespace lancers
