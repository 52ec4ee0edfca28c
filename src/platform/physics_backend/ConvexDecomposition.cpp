#include "platform/physics_backend/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <utility>

#include <fmt/format.h>

namespace lancers::physics_backend {

namespace {

// The engine welds polygon points closer than half its linear slop (0.005); spacing points a
// whole slop apart keeps every point we hand over.
constexpr double kMinPointSpacing = 0.005;
constexpr double kWeldDistance = 0.5 * kMinPointSpacing;
constexpr double kMinPieceArea = kMinPointSpacing * kMinPointSpacing;
// Sine of the turn below which a point counts as lying on the line through its neighbours.
constexpr double kStraightSine = 1e-3;
// Relative tolerance for convexity, loose enough to accept exactly straight joins.
constexpr double kConvexTolerance = 1e-9;

struct Point {
  double x;
  double y;
};

using Pieces = std::vector<std::vector<glm::vec2>>;

double Cross(Point o, Point a, Point b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double Distance(Point a, Point b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

double SignedArea(const std::vector<Point>& points) {
  double twice = 0.0;
  for (size_t i = 0; i < points.size(); ++i) {
    const Point a = points[i];
    const Point b = points[(i + 1) % points.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return 0.5 * twice;
}

// Turn at b of the path a -> b -> c, scaled by the two edge lengths so it reads as a sine.
double TurnSine(Point a, Point b, Point c) {
  const double lengths = Distance(a, b) * Distance(b, c);
  return lengths > 0.0 ? Cross(a, b, c) / lengths : 0.0;
}

bool OnSegment(Point a, Point b, Point p) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

bool SegmentsTouch(Point a, Point b, Point c, Point d) {
  const double d1 = Cross(c, d, a);
  const double d2 = Cross(c, d, b);
  const double d3 = Cross(a, b, c);
  const double d4 = Cross(a, b, d);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) {
    return true;
  }
  return (d1 == 0 && OnSegment(c, d, a)) || (d2 == 0 && OnSegment(c, d, b)) ||
         (d3 == 0 && OnSegment(a, b, c)) || (d4 == 0 && OnSegment(a, b, d));
}

struct Outline {
  std::vector<Point> points;
  std::vector<size_t> source;  // index of each kept point in the caller's list

  void Erase(size_t i) {
    points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
    source.erase(source.begin() + static_cast<std::ptrdiff_t>(i));
  }
  size_t Prev(size_t i) const { return (i + points.size() - 1) % points.size(); }
  size_t Next(size_t i) const { return (i + 1) % points.size(); }
};

bool DropClosePoints(Outline& outline) {
  bool changed = false;
  for (size_t i = 0; outline.points.size() > 1 && i < outline.points.size();) {
    const size_t next = outline.Next(i);
    if (Distance(outline.points[i], outline.points[next]) < kMinPointSpacing) {
      outline.Erase(next);
      changed = true;
    } else {
      ++i;
    }
  }
  return changed;
}

// Drops points on a straight run and the tips of zero-width spikes; both add no area but would
// give the triangulation needle-thin pieces.
bool DropStraightPoints(Outline& outline) {
  bool changed = false;
  for (size_t i = 0; outline.points.size() >= 3 && i < outline.points.size();) {
    const Point a = outline.points[outline.Prev(i)];
    const Point b = outline.points[i];
    const Point c = outline.points[outline.Next(i)];
    if (std::abs(TurnSine(a, b, c)) <= kStraightSine) {
      outline.Erase(i);
      changed = true;
    } else {
      ++i;
    }
  }
  return changed;
}

PhysicsResult<Outline> CleanOutline(std::span<const glm::vec2> input) {
  if (input.size() < 3) {
    return PhysicsResult<Outline>::Error(
        fmt::format("polygon has {} points; at least 3 are needed", input.size()));
  }
  Outline outline;
  for (size_t i = 0; i < input.size(); ++i) {
    if (!std::isfinite(input[i].x) || !std::isfinite(input[i].y)) {
      return PhysicsResult<Outline>::Error(
          fmt::format("polygon point {} ({}, {}) is not finite", i, input[i].x, input[i].y));
    }
    outline.points.push_back({input[i].x, input[i].y});
    outline.source.push_back(i);
  }
  bool changed = true;
  while (changed && outline.points.size() >= 3) {
    changed = DropClosePoints(outline);
    changed = DropStraightPoints(outline) || changed;
  }
  if (outline.points.size() < 3) {
    return PhysicsResult<Outline>::Error(
        fmt::format("polygon has no area: its points lie on one line or closer together than {}",
                    kMinPointSpacing));
  }
  const size_t n = outline.points.size();
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // these two edges share point 0
      if (SegmentsTouch(outline.points[i], outline.points[i + 1], outline.points[j],
                        outline.points[(j + 1) % n])) {
        return PhysicsResult<Outline>::Error(
            fmt::format("polygon edges {}-{} and {}-{} cross or touch; the outline must be simple",
                        outline.source[i], outline.source[i + 1], outline.source[j],
                        outline.source[(j + 1) % n]));
      }
    }
  }
  const double area = SignedArea(outline.points);
  if (std::abs(area) < kMinPieceArea) {
    return PhysicsResult<Outline>::Error(fmt::format(
        "polygon area {} is below the smallest usable {}", std::abs(area), kMinPieceArea));
  }
  if (area < 0) {
    std::reverse(outline.points.begin(), outline.points.end());
    std::reverse(outline.source.begin(), outline.source.end());
  }
  return outline;
}

bool InsideTriangle(Point a, Point b, Point c, Point p) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping over a doubly linked ring. Each step clips the best-shaped ear so the triangles
// stay fat, which lets the merge step below build larger pieces. Clipping a vertex can only turn
// its two neighbours and the non-ears whose triangle held it into ears, so only those are
// re-examined.
class EarClipper {
 public:
  explicit EarClipper(const std::vector<Point>& points)
      : points(points), prev(points.size()), next(points.size()), quality(points.size()) {
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
      prev[i] = (i + n - 1) % n;
      next[i] = (i + 1) % n;
    }
    for (size_t i = 0; i < n; ++i) quality[i] = EarQuality(i);
  }

  // Triangles as counter-clockwise index triples, or empty when no ear could be found.
  std::vector<std::vector<int>> Run() {
    std::vector<std::vector<int>> triangles;
    size_t remaining = points.size();
    size_t start = 0;
    while (remaining > 3) {
      size_t best = start;
      double bestQuality = -1.0;
      size_t v = start;
      do {
        if (quality[v] > bestQuality) {
          bestQuality = quality[v];
          best = v;
        }
        v = next[v];
      } while (v != start);
      if (bestQuality < 0) return {};
      const size_t a = prev[best];
      const size_t c = next[best];
      triangles.push_back({static_cast<int>(a), static_cast<int>(best), static_cast<int>(c)});
      next[a] = c;
      prev[c] = a;
      --remaining;
      start = a;
      quality[a] = EarQuality(a);
      quality[c] = EarQuality(c);
      for (size_t w = next[c]; w != a; w = next[w]) {
        if (quality[w] < 0 &&
            InsideTriangle(points[prev[w]], points[w], points[next[w]], points[best])) {
          quality[w] = EarQuality(w);
        }
      }
    }
    triangles.push_back(
        {static_cast<int>(prev[start]), static_cast<int>(start), static_cast<int>(next[start])});
    return triangles;
  }

 private:
  // Negative when i is no ear; otherwise 1 for an equilateral triangle, towards 0 for slivers.
  double EarQuality(size_t i) const {
    const Point a = points[prev[i]];
    const Point b = points[i];
    const Point c = points[next[i]];
    const double twiceArea = Cross(a, b, c);
    if (twiceArea <= kConvexTolerance * Distance(a, b) * Distance(b, c)) return -1.0;
    for (size_t w = next[next[i]]; w != prev[i]; w = next[w]) {
      if (InsideTriangle(a, b, c, points[w])) return -1.0;
    }
    const double ab = Distance(a, b);
    const double bc = Distance(b, c);
    const double ca = Distance(c, a);
    return 2.0 * std::sqrt(3.0) * twiceArea / (ab * ab + bc * bc + ca * ca);
  }

  const std::vector<Point>& points;
  std::vector<size_t> prev;
  std::vector<size_t> next;
  std::vector<double> quality;
};

bool IsConvex(const std::vector<Point>& points, const std::vector<int>& piece) {
  const size_t m = piece.size();
  for (size_t i = 0; i < m; ++i) {
    const Point a = points[piece[(i + m - 1) % m]];
    const Point b = points[piece[i]];
    const Point c = points[piece[(i + 1) % m]];
    if (TurnSine(a, b, c) < -kConvexTolerance) return false;
  }
  return true;
}

// Joins piece j onto piece i across their shared edge, where i runs a -> b at position p and j
// runs b -> a at position q. The result keeps counter-clockwise order.
std::vector<int> Join(const std::vector<int>& i, size_t p, const std::vector<int>& j, size_t q) {
  std::vector<int> joined;
  for (size_t t = 0; t < i.size(); ++t) joined.push_back(i[(p + 1 + t) % i.size()]);
  for (size_t t = 2; t < j.size(); ++t) joined.push_back(j[(q + t) % j.size()]);
  return joined;
}

// Greedy merging of neighbouring pieces while the union stays convex and small enough; a
// triangulation merged this way has at most four times the minimum number of convex pieces.
std::vector<std::vector<int>> MergePieces(const std::vector<Point>& points,
                                          std::vector<std::vector<int>> pieces) {
  std::map<std::pair<int, int>, size_t> edgeOwner;
  auto addEdges = [&](size_t owner) {
    const auto& piece = pieces[owner];
    for (size_t t = 0; t < piece.size(); ++t) {
      edgeOwner[{piece[t], piece[(t + 1) % piece.size()]}] = owner;
    }
  };
  auto removeEdges = [&](size_t owner) {
    const auto& piece = pieces[owner];
    for (size_t t = 0; t < piece.size(); ++t) {
      edgeOwner.erase({piece[t], piece[(t + 1) % piece.size()]});
    }
  };
  std::vector<bool> alive(pieces.size(), true);
  for (size_t i = 0; i < pieces.size(); ++i) addEdges(i);

  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t i = 0; i < pieces.size(); ++i) {
      if (!alive[i]) continue;
      for (size_t p = 0; p < pieces[i].size(); ++p) {
        const int a = pieces[i][p];
        const int b = pieces[i][(p + 1) % pieces[i].size()];
        const auto found = edgeOwner.find({b, a});
        if (found == edgeOwner.end()) continue;
        const size_t j = found->second;
        if (pieces[i].size() + pieces[j].size() - 2 > kMaxConvexPieceVertices) continue;
        size_t q = 0;
        while (pieces[j][q] != b) ++q;
        std::vector<int> joined = Join(pieces[i], p, pieces[j], q);
        if (!IsConvex(points, joined)) continue;
        removeEdges(i);
        removeEdges(j);
        pieces[i] = std::move(joined);
        alive[j] = false;
        addEdges(i);
        merged = true;
        p = static_cast<size_t>(-1);  // restart the scan of the grown piece
      }
    }
  }
  std::vector<std::vector<int>> result;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (alive[i]) result.push_back(std::move(pieces[i]));
  }
  return result;
}

}  // namespace

// Repeats the engine's own clean-up (welding near points) and keeps the piece only if what
// survives still encloses some area; otherwise the engine would replace it by a stand-in box.
bool SurvivesWelding(std::span<const glm::vec2> piece) {
  std::vector<Point> kept;
  for (const glm::vec2& v : piece) {
    const Point p{v.x, v.y};
    bool unique = true;
    for (const Point& k : kept) {
      if (Distance(p, k) < kWeldDistance) unique = false;
    }
    if (unique) kept.push_back(p);
  }
  return kept.size() >= 3 && std::abs(SignedArea(kept)) >= kMinPieceArea;
}

std::string OutlineFault(std::span<const glm::vec2> points) {
  PhysicsResult<Outline> cleaned = CleanOutline(points);
  return cleaned ? std::string() : cleaned.Message();
}

PhysicsResult<Pieces> DecomposeIntoConvexPieces(std::span<const glm::vec2> input) {
  PhysicsResult<Outline> cleaned = CleanOutline(input);
  if (!cleaned) return PhysicsResult<Pieces>::Error(cleaned.Message());
  const std::vector<Point>& points = cleaned.Value().points;

  std::vector<std::vector<int>> indexPieces;
  std::vector<int> whole(points.size());
  for (size_t i = 0; i < points.size(); ++i) whole[i] = static_cast<int>(i);
  if (points.size() <= static_cast<size_t>(kMaxConvexPieceVertices) && IsConvex(points, whole)) {
    indexPieces.push_back(std::move(whole));
  } else {
    std::vector<std::vector<int>> triangles = EarClipper(points).Run();
    if (triangles.empty()) {
      return PhysicsResult<Pieces>::Error(
          "polygon could not be split into triangles; its outline nearly touches itself");
    }
    indexPieces = MergePieces(points, std::move(triangles));
  }

  Pieces pieces;
  for (const std::vector<int>& indexPiece : indexPieces) {
    std::vector<glm::vec2> piece;
    for (int index : indexPiece) {
      piece.push_back(
          glm::vec2(static_cast<float>(points[index].x), static_cast<float>(points[index].y)));
    }
    if (SurvivesWelding(piece)) pieces.push_back(std::move(piece));
  }
  if (pieces.empty()) {
    return PhysicsResult<Pieces>::Error("polygon is too thin everywhere to simulate");
  }
  return pieces;
}

}  // namespace lancers::physics_backend
