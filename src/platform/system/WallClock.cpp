/*
 * Derives local time from the clock's UTC time and zone.
 */
#include "platform/system/WallClock.h"

namespace lancers {

DateTime WallClock::NowLocal() const {
  return NowUtc().ToLocal(Zone());
}

}  // namespace lancers
