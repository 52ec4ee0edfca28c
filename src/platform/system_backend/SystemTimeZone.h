#pragma once

#include "platform/system/TimeZone.h"

namespace lancers {

// The machine's local time rules as the C library knows them (TZ, /etc/localtime).
class SystemTimeZone final : public TimeZone {
 public:
  // Zero when the C library cannot convert the instant.
  TimeSpan OffsetAtUtc(std::int64_t utcTicks) const override;
};

}  // namespace lancers
