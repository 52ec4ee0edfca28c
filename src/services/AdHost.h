#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"

namespace lancers {

class ADManager;

// How the host application answers rewarded videos in this run.
enum class AdAnswer {
  Reward,       // every rewarded request is rewarded on the next frame
  Decline,      // never rewarded (headless default)
  Interactive,  // a simulated ad with a countdown and "Close" (window default)
};
std::optional<AdAnswer> ParseAdAnswer(std::string_view text);
const char* AdAnswerName(AdAnswer answer);

// The answer chosen for the run, read by ADManager when the entry object is created.
class AdHostChoice : public EngineService {
 public:
  explicit AdHostChoice(Engine&) {}
  AdAnswer answer = AdAnswer::Decline;
};

// The host application around the game, as the advertising SDK sees it: every call is a
// method of the host's main object by name, without arguments. The placement of a rewarded
// video travels along only for the simulated host's caption; real hosts never see it.
class AdHost {
 public:
  virtual ~AdHost() = default;
  virtual void Send(const std::string& message, const std::string& placement) = 0;
};

std::unique_ptr<AdHost> MakeAdHost(AdAnswer answer, ADManager& manager);

}  // namespace lancers
