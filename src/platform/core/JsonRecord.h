#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/FieldCodec.h"
#include "platform/core/Json.h"
#include "platform/core/LoadContext.h"

namespace lancers {

// Plain records (structs with DescribeFields) to and from JSON text, for saved progress and other
// data kept outside scenes. The text is one object whose members are the described fields in
// their declared order; nested records are objects, lists are arrays, an empty std::optional is
// null. References to live objects are written as the object's path from its root (a component
// reference as {"object": path, "component": type}); they mean nothing once the scene is gone, so
// reading never turns them back into objects: they read as null.
namespace JsonRecord {

// The context that names referenced objects while writing.
const SaveContext& WriteContext();
// The engine's asset cache for asset fields, or null without an engine.
AssetCache* Assets();

template <Record R>
std::string ToJson(const R& record) {
  return FieldCodec<R>::Write(record, WriteContext()).dump();
}

// Reads `text` over `record`: members missing from the text keep the values `record` holds.
// Members the record does not have are skipped, so a save from another version still reads.
// Returns the problem — bad JSON syntax, a value of the wrong type — as
// "<source>: <JSON path>: <message>", and then leaves `record` partly read; empty on success.
template <Record R>
std::optional<std::string> FromJsonOverwrite(std::string_view text, R& record,
                                             std::string_view source = "record") {
  // The parser stops at a NUL byte as at the end of the text; what follows would be lost unseen.
  if (text.find('\0') != std::string_view::npos)
    return std::string(source) + ": /: not valid JSON (a NUL byte in the text)";
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded()) return std::string(source) + ": /: not valid JSON";
  try {
    LoadContext ctx{std::string(source), nullptr, Assets()};
    ctx.skipUnknownRecordMembers = true;
    FieldCodec<R>::Read(doc, record, ctx);
  } catch (const LoadError& e) {
    return std::string(e.what());
  }
  return std::nullopt;
}

// A new record read from `text`, starting from the record's defaults; empty (with the problem in
// `error`, when given) when the text does not hold one.
template <Record R>
std::optional<R> FromJson(std::string_view text, std::string* error = nullptr,
                          std::string_view source = "record") {
  R record{};
  if (auto problem = FromJsonOverwrite(text, record, source)) {
    if (error) *error = *problem;
    return std::nullopt;
  }
  return record;
}

}  // namespace JsonRecord
}  // namespace lancers
