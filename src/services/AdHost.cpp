/*
 * Supplies the three ways a request for an ad can be answered: ignore it, reward it, or let the
 * player decide on an overlay. The factory picks one from the configured answer, and the text
 * functions convert that answer to and from its name. The hosts that react do so just to the video
 * message.
 */
#include "services/AdHost.h"

#include "services/ADManager.h"
#include "services/AdOverlay.h"

namespace lancers {

namespace {

class DecliningAdHost : public AdHost {
 public:
  void Send(const std::string&, const std::string&) override {}
};

// Answers like a host whose every video is watched to the end: the reward message arrives
// between frames, as a real host's would, never inside the call that asked.
class RewardingAdHost : public AdHost {
 public:
  void Send(const std::string& message, const std::string&) override {
    if (message != ADManager::kShowVideo) return;
    if (Engine* engine = Engine::Current())
      engine->hostMessages().Post(ADManager::kObjectName, ADManager::kRewardCallBack);
  }
};

// Shows an overlay for each video request, so the outcome depends on what is chosen there.
class InteractiveAdHost : public AdHost {
 public:
  explicit InteractiveAdHost(ADManager& manager) : manager_(manager) {}
  void Send(const std::string& message, const std::string& placement) override {
    // The reference is tested because the manager may have been destroyed while this host still
    // exists.
    if (message != ADManager::kShowVideo || !manager_) return;
    AdOverlay* overlay = manager_->GetComponentInChildren<AdOverlay>(true);
    // Built on the first request and found again below the manager on later ones.
    if (!overlay) overlay = &AdOverlay::Build(manager_->gameObject());
    overlay->Show(placement);
  }

 private:
  Ref<ADManager> manager_;
};

}  // namespace

// Matches the exact lower-case words, so "Reward" or an empty text gives no value and the caller
// chooses the default.
std::optional<AdAnswer> ParseAdAnswer(std::string_view text) {
  if (text == "reward") return AdAnswer::Reward;
  if (text == "decline") return AdAnswer::Decline;
  if (text == "interactive") return AdAnswer::Interactive;
  return std::nullopt;
}

const char* AdAnswerName(AdAnswer answer) {
  switch (answer) {
    case AdAnswer::Reward:
      return "reward";
    case AdAnswer::Decline:
      return "decline";
    case AdAnswer::Interactive:
      return "interactive";
  }
  // Reached just by a value outside the enumeration, which is named like the declining answer that
  // MakeAdHost would give it.
  return "decline";
}

std::unique_ptr<AdHost> MakeAdHost(AdAnswer answer, ADManager& manager) {
  switch (answer) {
    case AdAnswer::Reward:
      return std::make_unique<RewardingAdHost>();
    case AdAnswer::Interactive:
      return std::make_unique<InteractiveAdHost>(manager);
    case AdAnswer::Decline:
      break;
  }
  // Declining is the fallback, so the caller gets a usable host and never null.
  return std::make_unique<DecliningAdHost>();
}

}  // namespace lancers
