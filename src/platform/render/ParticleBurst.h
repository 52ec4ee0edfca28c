#pragma once
#include "platform/core/FieldCodec.h"

namespace lancers {

// A number of particles emitted at once, `time` seconds into each cycle of a particle system.
struct ParticleBurst {
  float time = 0;
  int count = 10;

  static void DescribeFields(RecordBuilder<ParticleBurst>& b) {
    b.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
  }
};

}  // namespace lancers
