/*
 * Turns each analytics call into one JSON object and hands it to the run's AnalyticsLog. Call
 * starts the object with the operation's name, the public method adds its arguments, and WriteCall
 * looks up the engine and the log, dropping the line when either is absent.
 */
#include "services/Quorvel.h"

#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "services/AnalyticsLog.h"

namespace lancers {

namespace {

Json Call(const char* operation) {
  Json line = Json::object();
  line["op"] = operation;
  return line;
}

// The result is an object keyed by name, so if a key occurs twice the later value replaces the
// earlier one.
Json PropertiesJson(const EventProperties& properties) {
  Json out = Json::object();
  for (const auto& [key, value] : properties) {
    if (const int* i = std::get_if<int>(&value)) {
      out[key] = *i;
    } else {
      // EventValue has just two alternatives, so what is not an int is a string here; a third
      // alternative would need its own branch.
      out[key] = std::get<std::string>(value);
    }
  }
  return out;
}

void WriteCall(const Json& line) {
  Engine* engine = Engine::Current();
  if (!engine) return;
  // The log is looked up anew for each call, so one that is set up later in the run still receives
  // the calls that follow.
  if (AnalyticsLog* log = engine->FindService<AnalyticsLog>()) log->Write(line);
}

}  // namespace

void Quorvel::OnGameStarted() {
  WriteCall(Call("OnGameStarted"));
}

void Quorvel::OnGameFinished(float score) {
  Json line = Call("OnGameFinished");
  line["score"] = score;
  WriteCall(line);
}

void Quorvel::OnGameFinished(bool levelComplete, float score) {
  Json line = Call("OnGameFinished");
  line["levelComplete"] = levelComplete;
  line["score"] = score;
  WriteCall(line);
}

void Quorvel::OnGameFinished(bool levelComplete, float score,
                             const EventProperties& eventProperties) {
  Json line = Call("OnGameFinished");
  line["levelComplete"] = levelComplete;
  line["score"] = score;
  line["properties"] = PropertiesJson(eventProperties);
  WriteCall(line);
}

void Quorvel::TrackCustomEvent(const std::string& eventName) {
  Json line = Call("TrackCustomEvent");
  line["event"] = eventName;
  WriteCall(line);
}

void Quorvel::TrackCustomEvent(const std::string& eventName,
                               const EventProperties& eventProperties) {
  Json line = Call("TrackCustomEvent");
  line["event"] = eventName;
  line["properties"] = PropertiesJson(eventProperties);
  WriteCall(line);
}

void Quorvel::InvokeAppResumed() {
  WriteCall(Call("InvokeAppResumed"));
}

Event<>& Quorvel::SubscriptionsRefreshed() {
  static Event<> event;
  return event;
}

}  // namespace lancers
