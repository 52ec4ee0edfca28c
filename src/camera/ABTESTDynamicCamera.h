#pragma once
#include "platform/core/Engine.h"

namespace lancers {

// Lets the camera on its object use dynamic resolution when the flag asks for it.
class ABTESTDynamicCamera : public Behaviour {
 public:
  void Start() override;
};

}  // namespace lancers
