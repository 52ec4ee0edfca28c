#pragma once
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Event.h"

namespace lancers {

// A property value of a custom event: a 32-bit integer or a string.
using EventValue = std::variant<int, std::string>;
// Custom-event properties in the order they were added.
using EventProperties = std::vector<std::pair<std::string, EventValue>>;

// The publisher's analytics hook. It takes the calls and does nothing else, unless the run
// writes them to an analytics log (`--analytics-log`).
class Quorvel {
 public:
  static void OnGameStarted();
  static void OnGameFinished(float score);
  static void OnGameFinished(bool levelComplete, float score);
  static void OnGameFinished(bool levelComplete, float score,
                             const EventProperties& eventProperties);
  static void TrackCustomEvent(const std::string& eventName);
  static void TrackCustomEvent(const std::string& eventName,
                               const EventProperties& eventProperties);
  static void InvokeAppResumed();

  // Raised when the publisher refreshes its subscriptions; the game does not listen.
  static Event<>& SubscriptionsRefreshed();

  Quorvel() = delete;
};

}  // namespace lancers
