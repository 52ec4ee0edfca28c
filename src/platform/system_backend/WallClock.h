#pragma once

#include "platform/system/DateTime.h"
#include "platform/system/TimeZone.h"

namespace lancers {

// Where the game asks for the date and time of day (daily rewards, offline earnings, file stamps).
// Passed in rather than read from a global so tests and replays can fix the date.
class WallClock {
 public:
  virtual ~WallClock() = default;

  // Kind Utc.
  virtual DateTime NowUtc() const = 0;

  // Kind Local: NowUtc() moved by Zone()'s offset at that instant.
  virtual DateTime NowLocal() const;

  virtual const TimeZone& Zone() const = 0;
};

}  // namespace lancers
