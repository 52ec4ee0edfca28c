#pragma once
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace lancers {

class EventSystem;

// Screen-UI state of one engine: which event system is the current one.
class UiState : public EngineService {
 public:
  explicit UiState(Engine&) {}
  Ref<EventSystem> currentEventSystem;
};

}  // namespace lancers
