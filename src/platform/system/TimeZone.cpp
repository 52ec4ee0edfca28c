#include "platform/system/TimeZone.h"

#include "platform/system_backend/SystemTimeZone.h"

namespace lancers {

TimeSpan TimeZone::OffsetAtLocal(std::int64_t localTicks) const {
  // Offsets seen a day either side of the local time; real zones never change twice in two days.
  const TimeSpan before = OffsetAtUtc(localTicks - TimeSpan::kTicksPerDay);
  const TimeSpan after = OffsetAtUtc(localTicks + TimeSpan::kTicksPerDay);
  const auto fits = [&](TimeSpan offset) {
    return OffsetAtUtc(localTicks - offset.Ticks()) == offset;
  };
  const bool beforeFits = fits(before);
  const bool afterFits = fits(after);
  if (beforeFits && afterFits) return before > after ? before : after;
  if (afterFits) return after;
  return before;
}

const TimeZone& TimeZone::System() {
  static const SystemTimeZone zone;
  return zone;
}

}  // namespace lancers
