#pragma once

#include "platform/system/TimeZone.h"

namespace lancers {

// A zone with one offset all year, for tests and for machines that must not depend on TZ.
class FixedTimeZone final : public TimeZone {
 public:
  explicit FixedTimeZone(TimeSpan offset) : offset_(offset) {}

  TimeSpan OffsetAtUtc(std::int64_t) const override { return offset_; }

  TimeSpan Offset() const { return offset_; }

 private:
  TimeSpan offset_;
};

}  // namespace lancers
