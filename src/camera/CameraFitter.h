#pragma once
#include "platform/core/Engine.h"

namespace lancers {

// Widens the main camera's view on screens narrower than 9 : 16.
class CameraFitter : public Behaviour {
 public:
  void Start() override;
};

}  // namespace lancers
