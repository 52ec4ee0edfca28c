#pragma once
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/SessionEvent.h"
#include "platform/input/SessionHeader.h"

namespace lancers {

class TypeRegistry;

// A session script read whole before the run starts, so that every bad line is reported up
// front as "FILE:LINE: problem" rather than halfway through a run.
struct SessionScript {
  std::string file;                     // as named on the command line, for messages
  std::optional<SessionHeader> header;  // from a first {"session": {...}} line
  std::vector<SessionEvent> events;     // in file order; times never go backwards

  // Reads `path`; on failure returns nullopt and sets `error`.
  static std::optional<SessionScript> Load(const std::string& path, std::string& error);
  // Reads lines from `in`; `file` names them in messages.
  static std::optional<SessionScript> Read(std::istream& in, const std::string& file,
                                           std::string& error);

  // Checks every "call" line against the registered types and their operations.
  std::string CheckCalls(const TypeRegistry& registry) const;
  bool HasQuit() const;
};

}  // namespace lancers
