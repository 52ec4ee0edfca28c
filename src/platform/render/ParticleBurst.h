#pragma once
#include <vector>

#include "platform/core/FieldCodec.h"
#include "platform/render/ValidatedRecordList.h"

namespace lancers {

// A number of particles emitted at once, `time` seconds into each cycle of a particle system.
struct ParticleBurst {
  float time = 0;
  int count = 10;

  static void DescribeFields(RecordBuilder<ParticleBurst>& b) {
    b.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
  }

  // Refuses a negative time or count.
  static void Validate(const std::vector<ParticleBurst>& bursts, size_t index, LoadContext& ctx);
};

template <>
struct FieldCodec<std::vector<ParticleBurst>> : ValidatedRecordList<ParticleBurst> {};

}  // namespace lancers
