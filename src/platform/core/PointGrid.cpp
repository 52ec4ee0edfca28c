/*
 * Turns coordinates into clamped cell numbers, packs each pair into one 64-bit key, and files ids
 * in a hash map under it. Insert and Near both go through Cell and Key, so a point and a query
 * agree on cell numbers. Near either looks up each cell of its square or walks the filled ones,
 * whichever is fewer.
 */
#include "platform/core/PointGrid.h"

#include <algorithm>
#include <cmath>

namespace lancers {

namespace {
// Cells are counted in 32 bits; beyond that every point far out shares the edge cell, which
// only makes queries out there see more candidates.
constexpr int64_t kCellLimit = (int64_t{1} << 31) - 1;
}  // namespace

PointGrid::PointGrid(float cellSize) : cellSize_(cellSize > 0 ? cellSize : 1) {}

int64_t PointGrid::Cell(float v) const {
  // Floor rather than truncation keeps negative cells full width: with size 2, -0.5 gives cell -1
  // and 0.5 gives cell 0. The clamp must come before the integer cast, which is undefined for a
  // value out of range.
  const double c = std::floor(static_cast<double>(v) / cellSize_);
  return static_cast<int64_t>(std::clamp(c, -double(kCellLimit), double(kCellLimit)));
}

uint64_t PointGrid::Key(int64_t cx, int64_t cy) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32) | static_cast<uint32_t>(cy);
}

void PointGrid::Insert(Vector2 at, int id) {
  ++count_;
  if (!std::isfinite(at.x) || !std::isfinite(at.y)) {
    everywhere_.push_back(id);
    return;
  }
  cells_[Key(Cell(at.x), Cell(at.y))].push_back(id);
}

void PointGrid::Clear() {
  cells_.clear();
  everywhere_.clear();
  count_ = 0;
}

void PointGrid::Near(Vector2 at, float reach, std::vector<int>& out) const {
  out.insert(out.end(), everywhere_.begin(), everywhere_.end());
  if (cells_.empty()) return;
  if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(reach)) {
    for (const auto& [key, ids] : cells_) out.insert(out.end(), ids.begin(), ids.end());
    return;
  }
  reach = std::max(reach, 0.0f);
  const int64_t x0 = Cell(at.x - reach), x1 = Cell(at.x + reach);
  const int64_t y0 = Cell(at.y - reach), y1 = Cell(at.y + reach);
  // A reach wider than the points are many: walking the filled cells is cheaper.
  const double span = double(x1 - x0 + 1) * double(y1 - y0 + 1);
  // With size 1, a reach of 10 around (0, 0) spans 21 by 21 cells, or 441 lookups; walking 50
  // filled cells costs less.
  if (span > double(cells_.size())) {
    for (const auto& [key, ids] : cells_) {
      // Going through int32_t restores the sign that Key packed away: 0xffffffff reads as -1
      // again.
      const auto cx = static_cast<int64_t>(static_cast<int32_t>(key >> 32));
      const auto cy = static_cast<int64_t>(static_cast<int32_t>(key & 0xffffffffu));
      if (cx >= x0 && cx <= x1 && cy >= y0 && cy <= y1)
        out.insert(out.end(), ids.begin(), ids.end());
    }
    return;
  }
  for (int64_t cx = x0; cx <= x1; ++cx)
    for (int64_t cy = y0; cy <= y1; ++cy)
      if (auto it = cells_.find(Key(cx, cy)); it != cells_.end())
        out.insert(out.end(), it->second.begin(), it->second.end());
}

}  // namespace lancers
