#pragma once

#include <cstdint>

#include "platform/system/TimeSpan.h"

namespace lancers {

// A rule for local time: how far local time is ahead of UTC at a given moment. Offsets change
// over the year where daylight saving applies, so they are always asked for one instant.
class TimeZone {
 public:
  virtual ~TimeZone() = default;

  // local = utc + offset, at the UTC instant `utcTicks` (100 ns ticks since 0001-01-01).
  virtual TimeSpan OffsetAtUtc(std::int64_t utcTicks) const = 0;

  // The offset in effect at the local time `localTicks`. A local time that happens twice (clocks
  // turned back) takes the earlier instant; one that never happens (clocks jumped forward) takes
  // the offset from before the jump.
  TimeSpan OffsetAtLocal(std::int64_t localTicks) const;

  // The zone of this machine (see SystemTimeZone). Lives for the whole process.
  static const TimeZone& System();
};

}  // namespace lancers
