/*
 * Settles the ad answer and applies the run's options to the engine's services.
 */
#include "services/ServicesSetup.h"

#include "platform/core/Engine.h"
#include "services/AnalyticsLog.h"

namespace lancers {

AdAnswer ChooseAdAnswer(const std::optional<std::string>& ads, bool headless) {
  // A text that ParseAdAnswer does not recognise ends up at the same default as an absent option.
  if (ads)
    if (std::optional<AdAnswer> answer = ParseAdAnswer(*ads)) return *answer;
  return headless ? AdAnswer::Decline : AdAnswer::Interactive;
}

std::string SetUpServices(Engine& engine, const ServicesOptions& options) {
  engine.Service<AdHostChoice>().answer = options.ads;
  if (!options.analyticsLogFile.empty()) {
    std::string error;
    if (!engine.Service<AnalyticsLog>().Open(options.analyticsLogFile, error))
      return "--analytics-log: " + error;
  }
  return {};
}

}  // namespace lancers
