/*
 * Derives local time from whichever clock and zone the subclass supplies.
 */
#include "platform/system_backend/WallClock.h"

namespace lancers {

DateTime WallClock::NowLocal() const {
  return NowUtc().ToLocal(Zone());
}

}  // namespace lancers
