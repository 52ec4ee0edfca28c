#pragma once
#include <cstdint>
#include <optional>

#include "platform/system/DateTime.h"

namespace lancers {

// The date and time of day on the current engine's wall clock (a fixed clock in tests and
// replays). Without a current engine it falls back to the system clock and zone.
class Clock {
 public:
  // Local time (kind Local) in the clock's zone.
  static DateTime Now();
  // Kind Utc.
  static DateTime UtcNow();
  // The saved 64-bit word of `moment` (DateTime::ToBinary) and back, in the clock's zone, so a
  // fixed clock gives the same words on every machine.
  static std::int64_t ToBinary(DateTime moment);
  static std::optional<DateTime> FromBinary(std::int64_t word);

  Clock() = delete;
};

}  // namespace lancers
