#pragma once
#include "platform/core/MathTypes.h"

namespace lancers {

// An axis-aligned box in world units, given by its centre and half size.
struct Bounds {
  Vector3 center{0, 0, 0};
  Vector3 extents{0, 0, 0};

  // A box of the given full size around center (zero: a point to Encapsulate from).
  static Bounds FromCenterSize(Vector3 center, Vector3 size = {0, 0, 0}) {
    return {center, size * 0.5f};
  }

  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  void SetMinMax(Vector3 lo, Vector3 hi);
  // Grows the box to hold the point.
  void Encapsulate(Vector3 point);
  bool Contains(Vector3 point) const;
  bool Intersects(const Bounds& other) const;

  // The world box around a local box carried by a transform matrix (rotations widen it).
  static Bounds Transformed(const Matrix4& localToWorld, Vector3 localMin, Vector3 localMax);
  bool operator==(const Bounds&) const = default;
};

}  // namespace lancers
