/*
 * Checks one burst of a list during loading and reports a negative time before a negative count;
 * zero is accepted for both.
 */
#include "platform/render/ParticleBurst.h"

namespace lancers {

void ParticleBurst::Validate(const std::vector<ParticleBurst>& bursts, size_t index,
                             LoadContext& ctx) {
  const ParticleBurst& burst = bursts[index];
  if (burst.time < 0) {
    LoadContext::Segment seg(ctx, "time");
    ctx.Fail("a burst's time must not be negative");
  }
  if (burst.count < 0) {
    LoadContext::Segment seg(ctx, "count");
    ctx.Fail("a burst's count must not be negative");
  }
}

}  // namespace lancers
