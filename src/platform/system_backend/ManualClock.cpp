/*
 * Keeps the clock's time in UTC; SetLocal converts with the offset in force at that moment.
 */
#include "platform/system_backend/ManualClock.h"

namespace lancers {

ManualClock::ManualClock(DateTime utcNow, TimeSpan offset)
    : now_(utcNow.WithKind(DateTimeKind::Utc)), zone_(offset) {}

void ManualClock::SetLocal(DateTime localNow) {
  now_ = localNow.WithKind(DateTimeKind::Local).ToUtc(zone_);
}

}  // namespace lancers
