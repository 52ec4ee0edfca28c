/*
 * Each call looks up the clock afresh and takes the time or the zone from it, so a change of
 * current engine shows on the next call.
 */
#include "platform/system/Clock.h"

#include "platform/system/SystemServices.h"
#include "platform/system_backend/SystemClock.h"
#include "platform/system_backend/WallClock.h"

namespace lancers {

namespace {
const WallClock& CurrentClock() {
  if (SystemServices* services = SystemServices::Current()) return services->clock();
  // Static, so the reference returned here stays valid after the call.
  static const SystemClock system;
  return system;
}
}  // namespace

DateTime Clock::Now() {
  return CurrentClock().NowLocal();
}

DateTime Clock::UtcNow() {
  return CurrentClock().NowUtc();
}

std::int64_t Clock::ToBinary(DateTime moment) {
  return moment.ToBinary(CurrentClock().Zone());
}

std::optional<DateTime> Clock::FromBinary(std::int64_t word) {
  return DateTime::FromBinary(word, CurrentClock().Zone());
}

}  // namespace lancers
