#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>

#include "platform/core/PointGrid.h"

namespace lancers {
namespace {

// Near must offer every point within reach (it may offer more): checked against a scan for
// scattered points, reaches smaller and larger than a cell, and points far out or not finite.
TEST(CorePointGrid, NearOffersEveryPointWithinReach) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> spread(-20, 20);
  std::vector<Vector2> points;
  for (int i = 0; i < 400; ++i) points.push_back({spread(random), spread(random)});
  points.push_back({1e30f, -1e30f});
  points.push_back({std::numeric_limits<float>::quiet_NaN(), 0});
  points.push_back({0, 1.6f});  // exactly on a cell edge
  PointGrid grid(1.6f);
  for (size_t i = 0; i < points.size(); ++i) grid.Insert(points[i], static_cast<int>(i));
  EXPECT_EQ(grid.size(), points.size());

  const float reaches[] = {0, 0.3f, 1.6f, 2.5f, 12, 1e6f};
  for (float reach : reaches) {
    for (int q = 0; q < 50; ++q) {
      const Vector2 at = q == 0 ? Vector2(0, 0) : Vector2(spread(random), spread(random));
      std::vector<int> near;
      grid.Near(at, reach, near);
      const std::set<int> offered(near.begin(), near.end());
      EXPECT_EQ(offered.size(), near.size()) << "an id offered twice";
      for (size_t i = 0; i < points.size(); ++i) {
        const bool finite = std::isfinite(points[i].x) && std::isfinite(points[i].y);
        if (finite && !(glm::distance(at, points[i]) <= reach)) continue;
        EXPECT_TRUE(offered.count(static_cast<int>(i)))
            << "point " << i << " at reach " << reach << " from (" << at.x << ", " << at.y << ")";
      }
    }
  }
  // A question that is not finite itself is offered everything.
  std::vector<Vector2> odd = {{std::numeric_limits<float>::infinity(), 0}};
  std::vector<int> all;
  grid.Near(odd[0], 1, all);
  EXPECT_EQ(all.size(), points.size());

  grid.Clear();
  std::vector<int> none;
  grid.Near({0, 0}, 100, none);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(grid.size(), 0u);
}

}  // namespace
}  // namespace lancers
