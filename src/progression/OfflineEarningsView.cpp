/*
 * Pays coins for the time between two sessions. CheckGetEarn reads the stored time first and only
 * then starts the coroutine that keeps overwriting it, so swapping those two steps would erase the
 * absence being measured. A long enough absence leaves its reward in rewardCoins and opens the
 * popup. From there ClaimBtn pays it once, or a fully watched video pays it three times; both
 * paths record the time again and hide the popup.
 */
#include "progression/OfflineEarningsView.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/system/Clock.h"
#include "platform/system/Log.h"
#include "platform/system/Prefs.h"
#include "services/MatchContext.h"
#include "services/MyAD.h"
#include "services/Quorvel.h"

namespace lancers {

namespace {

// checkGetEarn and RewardFor share this bound, so a popup that opens has at least one whole half
// hour to pay for.
const TimeSpan kLeastAway = TimeSpan::FromMinutes(30);

// Clamps before narrowing, so a large amount is pinned instead of wrapping: 4,800,000,000 becomes
// 2,147,483,647.
int Saturated(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

// The popup takes the place of any earlier one: the instance created last is the one asked.
void OfflineEarningsView::Awake() {
  Single<OfflineEarningsView>::Take(*this);
  if (view) view->SetActive(false);
}

// from_chars stops at the first character it can't use, so "12x" would yield 12; comparing the
// stop position with the end rejects it. A number too large for 64 bits comes back as an error and
// gives nullopt too.
std::optional<DateTime> OfflineEarningsView::ReadStoredTime(const std::string& text) {
  std::int64_t word = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, word);
  if (text.empty() || error != std::errc() || at != end) return std::nullopt;
  return Clock::FromBinary(word);
}

// Level 3 at 10 coins an hour, away for 95 minutes: the rate is 30, 3.17 half hours truncate to 3,
// and 15 * 3 pays 45, well under the cap of 48 * 30 = 1440. The halving is an integer division, so
// an odd rate of 15 pays 7 per half hour.
int OfflineEarningsView::RewardFor(int level, TimeSpan elapsed, int hourlyCoinsPerLevel) {
  if (level < 1 || elapsed < kLeastAway) return 0;
  const std::int64_t rate = Saturated(std::int64_t(level) * hourlyCoinsPerLevel);
  const std::int64_t cap = Saturated(48 * rate);
  const auto halfHours = static_cast<std::int64_t>(std::trunc(2 * elapsed.TotalHours()));
  return Saturated(std::min((rate / 2) * halfHours, cap));
}

void OfflineEarningsView::CheckGetEarn() {
  Log::Info("@@@@@@@@@@@ OfflineEarningsView OnDataLoaded ");
  checkGetEarn();
  Log::Info("@@@@@@@@@@@ OfflineEarningsView start save last time ");
  StartCoroutine(saveLastTime());
}

void OfflineEarningsView::checkGetEarn() {
  const MatchContext* match = MatchContext::Get();
  earningsLvl = match ? match->Record().lvlOffline : 0;
  Log::Info(fmt::format("@@@@@@@@@@@ OfflineEarningsView earningsLvl {}", earningsLvl));
  if (earningsLvl < 1) return;
  const std::string stored = Prefs::GetString(kLastTimeKey, "");
  if (!stored.empty()) {
    const std::optional<DateTime> read = ReadStoredTime(stored);
    if (!read) {
      // The periodic record that starts next writes a good one over it.
      Log::Warn(fmt::format("unreadable \"{}\" ({}): no offline earnings this time", kLastTimeKey,
                            stored));
      return;
    }
    lastTimeOpened = *read;
  }
  // With no stored time the absence counts as zero, so a first run shows no popup. A clock that
  // was set back gives a negative span, which the next check also turns away.
  const TimeSpan elapsed =
      lastTimeOpened == DateTime::MinValue() ? TimeSpan() : Clock::Now() - lastTimeOpened;
  Log::Info("@@@@@@@@@@@ OfflineEarningsView offline time " + elapsed.ToString());
  if (elapsed < kLeastAway) return;
  const std::int64_t rate = std::int64_t(earningsLvl) * hourlyCoinsPerLevel;
  // RewardFor works out its own cap, so changing this field does not change the payout.
  maxDailyCoins = Saturated(48 * rate);
  rewardCoins = RewardFor(earningsLvl, elapsed, hourlyCoinsPerLevel);
  // Shown as the single-precision value, which every reward below 2^24 keeps exactly.
  if (coinsText)
    coinsText->text = fmt::format("{}", static_cast<std::int64_t>(static_cast<float>(rewardCoins)));
  SetShown(view, true);
}

// Game time: no record is written while the simulation is stopped.
Coroutine OfflineEarningsView::saveLastTime() {
  for (;;) {
    SaveLastTimeOpened();
    co_await WaitSeconds{1};
  }
}

void OfflineEarningsView::SaveLastTimeOpened() {
  Prefs::SetString(kLastTimeKey, std::to_string(Clock::ToBinary(Clock::Now())));
}

void OfflineEarningsView::ClaimBtn() {
  if (MatchContext* match = MatchContext::Get()) match->AddCoins(rewardCoins);
  SaveLastTimeOpened();
  SetShown(coinsParticles, true);
  SetShown(view, false);
}

void OfflineEarningsView::TripleCoinRV() {
  MyAD::OpenVideo(MyAD::Names::Video_OfflineDoubleCoin, *this,
                  [this](bool watched) { TripleCoinCallback(watched); });
}

void OfflineEarningsView::TripleCoinCallback(bool rvWatched) {
  // An unfinished video leaves the popup open, and the plain claim can still be taken.
  if (!rvWatched) return;
  // Widened before multiplying: a saturated reward times three is 6,442,450,941, which does not
  // fit an int.
  if (MatchContext* match = MatchContext::Get()) match->AddCoins(3 * std::int64_t(rewardCoins));
  SaveLastTimeOpened();
  Quorvel::TrackCustomEvent("rvWatched", {{"type", "tripleCoinEarnings"}});
  SetShown(bigCoinsParticles, true);
  SetShown(view, false);
}

}  // namespace lancers
