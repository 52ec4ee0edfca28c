#pragma once
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace lancers {

class EventSystem;

// Screen-UI state of one engine: which event system is the current one, and the enabled ones
// in the order they were enabled (the next current one when it goes).
class UiState : public EngineService {
 public:
  explicit UiState(Engine&) {}
  void StartOver() override {
    currentEventSystem = nullptr;
    enabledEventSystems.clear();
  }
  Ref<EventSystem> currentEventSystem;
  std::vector<Ref<EventSystem>> enabledEventSystems;
};

}  // namespace lancers
