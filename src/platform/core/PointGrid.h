#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/MathTypes.h"

namespace lancers {

// Points in the x-y plane bucketed in square cells, for "what lies within r of here" questions
// whose cost follows the points near the question rather than all of them. It only narrows the
// candidates: the caller measures each one (in 2D or 3D, a 3D distance is never shorter) and
// picks, so the answer is the one a scan over every point would give.
class PointGrid {
 public:
  explicit PointGrid(float cellSize);

  // Files `id` under the cell of `at`. A point that is not finite is offered to every query.
  void Insert(Vector2 at, int id);
  void Clear();
  size_t size() const { return count_; }

  // The ids of every point whose cell meets the square of half-side `reach` around `at` (a
  // superset of the points within `reach`), appended to `out` in no particular order.
  void Near(Vector2 at, float reach, std::vector<int>& out) const;

 private:
  static uint64_t Key(int64_t cx, int64_t cy);
  int64_t Cell(float v) const;

  float cellSize_;
  size_t count_ = 0;
  std::unordered_map<uint64_t, std::vector<int>> cells_;
  std::vector<int> everywhere_;  // not finite: no cell holds them
};

}  // namespace lancers
