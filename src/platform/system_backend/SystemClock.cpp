/*
 * Turns the system clock's count since 1970 into a Utc DateTime by adding it to a fixed epoch.
 */
#include "platform/system_backend/SystemClock.h"

#include <chrono>

namespace lancers {

DateTime SystemClock::NowUtc() const {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, TimeSpan::kTicksPerSecond>>;
  // The cast drops any fraction smaller than one tick.
  const auto sinceUnixEpoch =
      std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
  const DateTime epoch = *DateTime::FromTicks(DateTime::kUnixEpochTicks, DateTimeKind::Utc);
  return epoch + TimeSpan::FromTicks(sinceUnixEpoch.count());
}

}  // namespace lancers
