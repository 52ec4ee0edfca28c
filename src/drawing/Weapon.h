#pragma once
#include "drawing/Piece.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace lancers {

// Marks a piece as a weapon. A rider struck by it is moved to `stickPoint` and welded there.
class Weapon : public Behaviour {
 public:
  Ref<GameObject> stickPoint;
  bool poking = false;  // a poking weapon is never welded

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.template Requires<Piece>()
        .Field("stickPoint", &Weapon::stickPoint)
        .Field("poking", &Weapon::poking);
  }
};

}  // namespace lancers
