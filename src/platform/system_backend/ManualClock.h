#pragma once

#include "platform/system/FixedTimeZone.h"
#include "platform/system_backend/WallClock.h"

namespace lancers {

// A clock that only moves when told to, in a zone with a fixed offset. For tests and for
// headless runs that must see the same dates every time.
class ManualClock final : public WallClock {
 public:
  // `utcNow` is taken as a UTC time whatever its kind.
  explicit ManualClock(DateTime utcNow = DateTime(), TimeSpan offset = TimeSpan());

  DateTime NowUtc() const override { return now_; }
  const TimeZone& Zone() const override { return zone_; }

  void SetUtc(DateTime utcNow) { now_ = utcNow.WithKind(DateTimeKind::Utc); }
  // Sets the clock so that NowLocal() gives `localNow` (taken as local whatever its kind).
  void SetLocal(DateTime localNow);
  void Advance(TimeSpan span) { now_ += span; }
  void SetOffset(TimeSpan offset) { zone_ = FixedTimeZone(offset); }

 private:
  DateTime now_;
  FixedTimeZone zone_;
};

}  // namespace lancers
