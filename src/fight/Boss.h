#pragma once
#include "platform/core/Engine.h"

namespace lancers {

// Marks a boss cart and names the boss arena it fights in.
class Boss : public Behaviour {
 public:
  int arenaID = 0;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("arenaID", &Boss::arenaID);
  }
};

}  // namespace lancers
