#pragma once

#include "platform/system_backend/WallClock.h"

namespace lancers {

// The real date and time of this machine, in its own zone.
class SystemClock final : public WallClock {
 public:
  DateTime NowUtc() const override;
  const TimeZone& Zone() const override { return TimeZone::System(); }
};

}  // namespace lancers
