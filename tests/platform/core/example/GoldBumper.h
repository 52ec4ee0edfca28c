#pragma once
#include "tests/platform/core/example/Bumper.h"

namespace lancers {

// A bumper worth more: it has every field of a bumper and one of its own.
class GoldBumper : public Bumper {
 public:
  using Base = Bumper;
  int bonus = 10;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("bonus", &GoldBumper::bonus);
  }
};

}  // namespace lancers
