#include "platform/system_backend/SystemTimeZone.h"

#include <ctime>

namespace lancers {
namespace {

// Seconds from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochSeconds = 62'135'596'800;

std::int64_t FloorDivide(std::int64_t value, std::int64_t divisor) {
  const std::int64_t quotient = value / divisor;
  return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

}  // namespace

TimeSpan SystemTimeZone::OffsetAtUtc(std::int64_t utcTicks) const {
  const std::time_t seconds = static_cast<std::time_t>(
      FloorDivide(utcTicks, TimeSpan::kTicksPerSecond) - kUnixEpochSeconds);
  std::tm local{};
  // glibc's localtime_r reads TZ only once per process; tzset first so a changed TZ is seen.
  tzset();
  if (localtime_r(&seconds, &local) == nullptr) return TimeSpan();
  return TimeSpan::FromTicks(static_cast<std::int64_t>(local.tm_gmtoff) *
                             TimeSpan::kTicksPerSecond);
}

}  // namespace lancers
