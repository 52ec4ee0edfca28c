#pragma once
#include "platform/core/FieldCodec.h"

namespace lancers {

// Where live particles are kept. Local particles move with the object; world particles stay
// where they were emitted when the object moves on (smoke behind a wheel).
enum class ParticleSimulationSpace { Local = 0, World = 1 };

inline const EnumTable<ParticleSimulationSpace>& DescribeEnum(ParticleSimulationSpace*) {
  static const EnumTable<ParticleSimulationSpace> table{{"Local", ParticleSimulationSpace::Local},
                                                        {"World", ParticleSimulationSpace::World}};
  return table;
}

// The axis of the emission cone, in the object's own frame. Up suits the side view of the game
// (the cone opens in and out of the screen too); Fan keeps every direction in the object's x-y
// plane, so a 2D burst never leaves the screen plane; Forward points along the object's z.
enum class ParticleEmitAxis { Up = 0, Fan = 1, Forward = 2 };

inline const EnumTable<ParticleEmitAxis>& DescribeEnum(ParticleEmitAxis*) {
  static const EnumTable<ParticleEmitAxis> table{{"Up", ParticleEmitAxis::Up},
                                                 {"Fan", ParticleEmitAxis::Fan},
                                                 {"Forward", ParticleEmitAxis::Forward}};
  return table;
}

}  // namespace lancers
