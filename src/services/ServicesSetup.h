#pragma once
#include <optional>
#include <string>

#include "services/AdHost.h"

namespace lancers {

class Engine;

// What the command line chooses for the ads and analytics of a run.
struct ServicesOptions {
  AdAnswer ads = AdAnswer::Decline;
  std::string analyticsLogFile;  // empty: the analytics calls go nowhere
};

// `--ads` when given, else decline headless and the simulated ad in a window.
AdAnswer ChooseAdAnswer(const std::optional<std::string>& ads, bool headless);

// Hangs the choices on `engine` before its first scene loads. Returns "" or the problem,
// naming the option.
std::string SetUpServices(Engine& engine, const ServicesOptions& options);

}  // namespace lancers
