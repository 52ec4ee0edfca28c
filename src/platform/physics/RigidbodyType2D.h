#pragma once

#include "platform/core/FieldCodec.h"
#include "platform/physics_backend/BodyType.h"

namespace lancers {

// Dynamic bodies are simulated; kinematic ones move only as told and push dynamic ones; static
// ones never move. The component's name for the back-end's one body type.
using RigidbodyType2D = physics_backend::BodyType;

}  // namespace lancers

namespace lancers::physics_backend {

// The names scenes give the body types; found by argument-dependent lookup, so it lives beside
// the type.
inline const EnumTable<BodyType>& DescribeEnum(BodyType*) {
  static const EnumTable<BodyType> table{{"Dynamic", BodyType::Dynamic},
                                         {"Kinematic", BodyType::Kinematic},
                                         {"Static", BodyType::Static}};
  return table;
}

}  // namespace lancers::physics_backend
