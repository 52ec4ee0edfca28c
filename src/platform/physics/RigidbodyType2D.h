#pragma once

#include "platform/core/FieldCodec.h"

namespace lancers {

// Dynamic bodies are simulated; kinematic ones move only as told and push dynamic ones; static
// ones never move.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

inline const EnumTable<RigidbodyType2D>& DescribeEnum(RigidbodyType2D*) {
  static const EnumTable<RigidbodyType2D> table{{"Dynamic", RigidbodyType2D::Dynamic},
                                                {"Kinematic", RigidbodyType2D::Kinematic},
                                                {"Static", RigidbodyType2D::Static}};
  return table;
}

}  // namespace lancers
