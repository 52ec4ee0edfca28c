#pragma once

#include "platform/core/FieldCodec.h"

namespace lancers {

// Which way a capsule's round ends point: up and down, or left and right.
enum class CapsuleDirection2D { Vertical, Horizontal };

inline const EnumTable<CapsuleDirection2D>& DescribeEnum(CapsuleDirection2D*) {
  static const EnumTable<CapsuleDirection2D> table{{"Vertical", CapsuleDirection2D::Vertical},
                                                   {"Horizontal", CapsuleDirection2D::Horizontal}};
  return table;
}

}  // namespace lancers
