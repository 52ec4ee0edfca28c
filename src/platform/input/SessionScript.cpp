/*
 * Turns a session script, one JSON value per line, into a SessionScript in memory. Load gets the
 * text under a size limit and hands it to Read, which checks the lines in order and stops at the
 * first bad one, so a caller gets a whole script or an error. CheckCalls is a separate pass over
 * the parsed events, because it needs the type registry; its empty result means no problem.
 */
#include "platform/input/SessionScript.h"

#include <sstream>

#include "platform/core/TypeRegistry.h"
#include "platform/input/SessionJson.h"
#include "platform/system/FileText.h"

namespace lancers {
namespace {

std::string At(const std::string& file, int line, const std::string& problem) {
  return file + ":" + std::to_string(line) + ": " + problem;
}

bool IsBlank(const std::string& text) {
  return text.find_first_not_of(" \t\r") == std::string::npos;
}

}  // namespace

std::optional<SessionScript> SessionScript::Load(const std::string& path, std::string& error) {
  std::string problem;
  std::optional<std::string> text = ReadFileText(path, kMaxInputFileBytes, problem);
  if (!text) {
    error = path + ": cannot open the session script: it " + problem;
    return std::nullopt;
  }
  std::istringstream in(std::move(*text));
  return Read(in, path, error);
}

std::optional<SessionScript> SessionScript::Read(std::istream& in, const std::string& file,
                                                 std::string& error) {
  SessionScript script;
  script.file = file;
  std::string text;
  int number = 0;
  // Stays true across blank lines, so the header may follow them. A header or an event clears it,
  // which also rules out a second header.
  bool first = true;
  double lastT = 0;
  while (std::getline(in, text)) {
    // Blank lines count too, so the number in a message matches the file.
    ++number;
    if (IsBlank(text)) continue;
    // With exceptions off, bad text gives a discarded value instead of a throw.
    Json line = Json::parse(text, nullptr, false);
    if (line.is_discarded()) {
      error = At(file, number, "not valid JSON");
      return std::nullopt;
    }
    if (line.is_object() && line.contains("session")) {
      if (!first) {
        error = At(file, number, "the \"session\" line may only be the first line");
        return std::nullopt;
      }
      if (line.size() != 1) {
        error = At(file, number, "the \"session\" line holds nothing but \"session\"");
        return std::nullopt;
      }
      SessionHeader header;
      if (std::string problem = SessionJson::ReadHeader(line["session"], header);
          !problem.empty()) {
        error = At(file, number, problem);
        return std::nullopt;
      }
      script.header = header;
      first = false;
      continue;
    }
    first = false;
    SessionEvent event;
    if (std::string problem = SessionJson::ReadEvent(line, event); !problem.empty()) {
      error = At(file, number, problem);
      return std::nullopt;
    }
    // Equal times pass: 1.5 after 1.5 is kept, 1.2 after 1.5 is refused. As lastT starts at 0, a
    // negative first time is refused too.
    if (event.t < lastT) {
      error =
          At(file, number,
             "time goes backwards (" + Json(event.t).dump() + " after " + Json(lastT).dump() + ")");
      return std::nullopt;
    }
    lastT = event.t;
    event.line = number;
    script.events.push_back(std::move(event));
  }
  return script;
}

std::string SessionScript::CheckCalls(const TypeRegistry& registry) const {
  for (const SessionEvent& event : events) {
    if (event.kind != SessionEventKind::Call) continue;
    // Splits at the first dot: "Door.Open" gives "Door" and "Open".
    const size_t dot = event.text.find('.');
    const std::string typeName = event.text.substr(0, dot), opName = event.text.substr(dot + 1);
    const TypeInfo* type = registry.Find(typeName);
    if (!type) return At(file, event.line, "no component type \"" + typeName + "\"");
    const OpInfo* op = type->FindOp(opName);
    if (!op) return At(file, event.line, typeName + " has no operation \"" + opName + "\"");
    // Only whether the conversion succeeds matters here; the converted value is dropped.
    OpArg converted;
    if (!ConvertOpArg(event.arg, op->argKind, converted))
      return At(file, event.line, "the \"arg\" does not suit " + event.text);
  }
  return {};
}

bool SessionScript::HasQuit() const {
  for (const SessionEvent& event : events)
    if (event.kind == SessionEventKind::Quit) return true;
  return false;
}

}  // namespace lancers
