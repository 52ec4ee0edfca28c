#pragma once
#include "platform/core/Engine.h"
#include "platform/core/FieldCodec.h"

namespace lancers {

enum class RotationAxis { up = 0, forward = 1, right = 2 };
inline const EnumTable<RotationAxis>& DescribeEnum(RotationAxis*) {
  static const EnumTable<RotationAxis> table{
      {"up", RotationAxis::up}, {"forward", RotationAxis::forward}, {"right", RotationAxis::right}};
  return table;
}

// One visual variant of a piece's look and how it turns to follow the drawn line.
class PieceVisual : public Behaviour {
 private:
  RotationAxis rotationAxis_ = RotationAxis::up;  // the axis it will rotate on

 public:
  bool followLine = false;  // if the object will follow the drawn line like a trail.
  // Offset to the rotation of the object when it follows the drawn line.
  Vector3 rotationOffset{0, 0, 0};
  Vector3 rotationRandomization{0, 0, 0};  // random angle span for each rotation (euler).

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("rotationAxis", &PieceVisual::rotationAxis_)
        .Field("followLine", &PieceVisual::followLine)
        .Field("rotationOffset", &PieceVisual::rotationOffset)
        .Field("rotationRandomization", &PieceVisual::rotationRandomization);
  }

  RotationAxis rotationAxis() const { return rotationAxis_; }
  Vector3 RotAxis() const;
};

}  // namespace lancers
