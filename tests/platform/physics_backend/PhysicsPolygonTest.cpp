/*
 * Checks the splitting of outlines into convex pieces, first on its own and then through a
 * PhysicsWorld. Small geometry helpers build the outlines and measure the pieces independently of
 * the code under test. One table holds outlines that must split, with a limit on the number of
 * pieces, and another holds faulty outlines with a word the error must contain. The world tests
 * then drop a ball on a concave shape, refuse a bad outline, and build a shape from pieces that
 * were split earlier and then transformed.
 */
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "platform/physics_backend/ConvexDecomposition.h"
#include "platform/physics_backend/PhysicsWorld.h"

namespace lancers::physics_backend {
namespace {

using testing::AddDynamicBody;
using testing::AddFloor;
using testing::StepFor;
using Outline = std::vector<glm::vec2>;

// Shoelace formula, positive for counter-clockwise outlines and negative for clockwise ones. For
// the unit square the four edges add 0, 1, 1 and 0, and half of that sum is 1.
double SignedArea(const Outline& points) {
  double twice = 0.0;
  for (size_t i = 0; i < points.size(); ++i) {
    const glm::vec2 a = points[i];
    const glm::vec2 b = points[(i + 1) % points.size()];
    twice += double(a.x) * b.y - double(b.x) * a.y;
  }
  return 0.5 * twice;
}

// Counts how many edges a ray from p towards +x crosses; an odd count means inside. An empty
// polygon gives false, as the loop never runs.
bool Contains(const Outline& polygon, glm::vec2 p) {
  bool inside = false;
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const glm::vec2 a = polygon[i];
    const glm::vec2 b = polygon[j];
    // The first half is true only when the edge's ends lie on different sides of p.y. That skips
    // horizontal edges, so the division never has a zero divisor, and a vertex level with p is not
    // counted twice.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
      inside = !inside;
    }
  }
  return inside;
}

// Works on its own copy, so constants such as kL can be passed; reversing the order turns a
// counter-clockwise outline clockwise.
Outline Reversed(Outline points) {
  std::reverse(points.begin(), points.end());
  return points;
}

// Gives 2 * tips points, counter-clockwise, with tips at even indices and inner corners at odd
// ones. Five tips make ten points 36 degrees apart, and each inner corner is reflex when inner is
// small enough.
Outline Star(int tips, float outer, float inner) {
  Outline points;
  for (int i = 0; i < 2 * tips; ++i) {
    const float angle = std::numbers::pi_v<float> * i / tips;
    const float r = i % 2 == 0 ? outer : inner;
    points.push_back({r * std::cos(angle), r * std::sin(angle)});
  }
  return points;
}

Outline Circle(int count, float radius) {
  Outline points;
  for (int i = 0; i < count; ++i) {
    const float angle = 2.0f * std::numbers::pi_v<float> * i / count;
    points.push_back({radius * std::cos(angle), radius * std::sin(angle)});
  }
  return points;
}

// The L has one reflex corner, at (1, 1), so it needs at least two convex pieces. The U has two,
// at (2, 1) and (1, 1), and needs three.
const Outline kL = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
const Outline kU = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};

struct DecompositionCase {
  std::string name;
  Outline outline;
  // An upper limit, not an exact count, so a split into fewer pieces passes too.
  size_t maxPieces;
};

void PrintTo(const DecompositionCase& c, std::ostream* out) {
  *out << c.name;
}

class PhysicsPolygonSplit : public ::testing::TestWithParam<DecompositionCase> {};

TEST_P(PhysicsPolygonSplit, GivesConvexCounterClockwisePiecesCoveringThePolygon) {
  const Outline& outline = GetParam().outline;
  const PhysicsResult<std::vector<Outline>> result = DecomposeIntoConvexPieces(outline);

  // Stops here on failure, since the checks below need real pieces.
  ASSERT_TRUE(result) << result.Message();
  const std::vector<Outline>& pieces = result.Value();
  ASSERT_GE(pieces.size(), 1u);
  EXPECT_LE(pieces.size(), GetParam().maxPieces);
  double area = 0.0;
  for (const Outline& piece : pieces) {
    ASSERT_GE(piece.size(), 3u);
    ASSERT_LE(piece.size(), static_cast<size_t>(kMaxConvexPieceVertices));
    // The indices wrap round, so the corners at the last and first points are checked as well.
    for (size_t i = 0; i < piece.size(); ++i) {
      const glm::vec2 a = piece[i];
      const glm::vec2 b = piece[(i + 1) % piece.size()];
      const glm::vec2 c = piece[(i + 2) % piece.size()];
      // Cross product of two successive edges: positive for a left turn, zero for a straight run.
      // The small negative allowance absorbs rounding on nearly straight corners.
      const float turn = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
      EXPECT_GE(turn, -1e-5f) << "piece turns right at a vertex: not convex or not CCW";
    }
    // The area is signed, so a clockwise piece would lower the sum and fail the comparison after
    // the loop.
    area += SignedArea(piece);
    // Each piece lies inside the outline: its centroid must.
    glm::vec2 centroid(0.0f);
    // This is the mean of the vertices rather than the centre of area; for a convex piece it lies
    // inside either way.
    for (glm::vec2 p : piece) centroid += p / static_cast<float>(piece.size());
    EXPECT_TRUE(Contains(outline, centroid));
  }
  // Positive areas inside the outline that add up to its area cover it without overlap.
  EXPECT_NEAR(area, std::abs(SignedArea(outline)), 1e-4 * std::abs(SignedArea(outline)));
}

// A convex outline may still need several pieces, because each piece has a vertex limit; hence the
// allowances for the 16-gon and the fine circle. The untidy L gets the same limit as the plain
// one, so repeated and collinear points must not cost extra pieces.
INSTANTIATE_TEST_SUITE_P(
    Outlines, PhysicsPolygonSplit,
    ::testing::Values(
        DecompositionCase{"Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        DecompositionCase{"ClockwiseSquare", Reversed({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), 1},
        DecompositionCase{"L", kL, 2}, DecompositionCase{"ClockwiseL", Reversed(kL), 2},
        DecompositionCase{"U", kU, 3}, DecompositionCase{"Star", Star(5, 2.0f, 0.8f), 6},
        DecompositionCase{"SixteenGon", Circle(16, 1.0f), 3},
        DecompositionCase{"FineCircle", Circle(200, 0.5f), 40},
        // Repeated points, points on straight runs and a point within welding distance.
        DecompositionCase{"UntidyL",
                          {{0, 0},
                           {1, 0},
                           {2, 0},
                           {3, 0},
                           {3, 0},
                           {3, 1},
                           {2, 1},
                           {1, 1},
                           {1, 1.001f},
                           {1, 3},
                           {0, 3},
                           {0, 1.5f}},
                          2}),
    [](const auto& info) { return info.param.name; });

struct RejectCase {
  std::string name;
  Outline outline;
  // Text looked for anywhere in the message, so the rest of the wording can change.
  std::string mentions;
};

void PrintTo(const RejectCase& c, std::ostream* out) {
  *out << c.name;
}

class PhysicsPolygonReject : public ::testing::TestWithParam<RejectCase> {};

TEST_P(PhysicsPolygonReject, NamesTheFault) {
  const PhysicsResult<std::vector<Outline>> result = DecomposeIntoConvexPieces(GetParam().outline);

  ASSERT_FALSE(result);
  EXPECT_NE(result.Message().find(GetParam().mentions), std::string::npos) << result.Message();
  // The value can still be read after a failure, and is then an empty list.
  EXPECT_TRUE(result.Value().empty());
}

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

// "point 2" counts from zero. The bowtie's edges cross at (0.5, 0.5), while in "TouchesItself" the
// vertex (2, 0) merely lies on the first edge, which is refused with the same word.
INSTANTIATE_TEST_SUITE_P(
    Outlines, PhysicsPolygonReject,
    ::testing::Values(
        RejectCase{"TwoPoints", {{0, 0}, {1, 0}}, "at least 3"},
        RejectCase{"OnOneLine", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, "no area"},
        RejectCase{"AllTheSamePoint", {{1, 1}, {1, 1}, {1, 1.001f}}, "no area"},
        RejectCase{"NotFinite", {{0, 0}, {1, 0}, {kNan, 1}}, "point 2"},
        RejectCase{"Bowtie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, "cross"},
        RejectCase{"TouchesItself", {{0, 0}, {4, 0}, {4, 4}, {2, 0}, {0, 4}}, "cross"},
        RejectCase{"TinySquare", {{0, 0}, {0.004f, 0}, {0.004f, 0.004f}, {0, 0.004f}}, "no area"}),
    [](const auto& info) { return info.param.name; });

TEST(PhysicsPolygon, ABallFallsIntoTheNotchOfAnLShapedBody) {
  PhysicsWorld world;
  const BodyId bracket =
      world.CreateBody(BodyDef{.type = BodyType::Static, .position = glm::vec2(-1.0f, 0.0f)})
          .Value();
  // The clockwise order also checks that a world accepts either winding. With the body at x = -1
  // the foot covers x from -1 to 2 with its top at y = 1, and the upright ends at x = 0.
  const ShapeId l = world.AddPolygon(bracket, ShapeDef{}, Reversed(kL)).Value();
  EXPECT_GE(world.GetShapePieceCount(l), 2);
  // Over the notch, where the L's convex hull would catch it at y = 2.
  const BodyId ball = AddDynamicBody(world, glm::vec2(1.0f, 5.0f));
  (void)world.AddCircle(ball, ShapeDef{}, glm::vec2(0.0f), 0.25f);

  const std::vector<ContactEvent> events = StepFor(world, 100);

  // Top of the foot at 1 plus the ball's radius of 0.25.
  EXPECT_NEAR(world.GetPosition(ball).y, 1.25f, 0.05f) << "rests on the foot";
  ASSERT_EQ(events.size(), 1u);
  // Events name the whole shape, not one of its pieces, and either side may come first.
  EXPECT_TRUE(events[0].shapeA == l || events[0].shapeB == l);
}

TEST(PhysicsPolygon, AWorldRejectsABadPolygonAndNamesTheBody) {
  PhysicsWorld world;
  AddFloor(world);
  const BodyId body = AddDynamicBody(world, glm::vec2(0.0f, 2.0f));
  const Outline bowtie = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};

  const PhysicsResult<ShapeId> result = world.AddPolygon(body, ShapeDef{}, bowtie);

  ASSERT_FALSE(result);
  EXPECT_NE(result.Message().find("AddPolygon"), std::string::npos) << result.Message();
  EXPECT_NE(result.Message().find("body " + std::to_string(body.index)), std::string::npos)
      << result.Message();
  // A refused polygon must leave nothing behind, neither on the body nor in the world's count.
  EXPECT_TRUE(world.GetBodyShapes(body).empty());
  EXPECT_EQ(world.ShapeCount(), 1u) << "only the floor";
}

// Pieces split once and mapped (here mirrored in x and scaled) build the same outline as the
// mapped outline would; pieces squeezed to nothing are left out, none left is an error.
TEST(PhysicsPolygon, MappedPiecesBuildTheMappedOutline) {
  const Outline l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
  const auto split = DecomposeIntoConvexPieces(l);
  ASSERT_TRUE(split);
  PhysicsWorld world;
  const BodyId body = world.CreateBody(BodyDef{.type = BodyType::Static}).Value();
  std::vector<Outline> mirrored = split.Value();
  // Negating x also reverses the winding, so the pieces handed over are now clockwise and must
  // still be accepted.
  for (Outline& piece : mirrored)
    for (glm::vec2& p : piece) p = glm::vec2(-2.0f * p.x, p.y);
  const ShapeId shape = world.AddConvexPieces(body, ShapeDef{}, mirrored).Value();
  EXPECT_EQ(world.GetShapePieceCount(shape), static_cast<int>(split.Value().size()));
  // Undoing the mapping, x = -1 comes from 0.5, inside the upright, and x = -3 from 1.5, beside
  // it. The hit counts once per shape, however many pieces it has.
  EXPECT_EQ(world.QueryPoint({-1.0f, 2.5f}).size(), 1u);
  EXPECT_TRUE(world.QueryPoint({-3.0f, 2.5f}).empty()) << "the notch";
  const PhysicsBounds b = world.GetShapeBounds(shape);
  EXPECT_NEAR(b.min.x, -4.0f, 0.02f);
  EXPECT_NEAR(b.max.y, 3.0f, 0.02f);

  // Starts again from the unmapped split; the heights shrink to at most 3e-6, too thin for any
  // piece to survive.
  std::vector<Outline> flattened = split.Value();
  for (Outline& piece : flattened)
    for (glm::vec2& p : piece) p.y *= 1e-6f;
  std::vector<std::string> reported;
  world.SetErrorReporter([&](const std::string& m) { reported.push_back(m); });
  EXPECT_FALSE(world.AddConvexPieces(body, ShapeDef{}, flattened));
  EXPECT_FALSE(world.AddConvexPieces(body, ShapeDef{}, std::vector<Outline>{{{0, 0}, {1, 0}}}));
  // One report for each failed call, the flattened pieces and the two-point piece; the reporter
  // was set after the successful call.
  EXPECT_EQ(reported.size(), 2u);
}

TEST(PhysicsPolygon, OutlineFaultChecksWithoutSplitting) {
  EXPECT_EQ(OutlineFault(Outline{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}), "");
  // The fault carries the same word that a failed split reports for this outline.
  EXPECT_NE(OutlineFault(Outline{{0, 0}, {1, 1}, {1, 0}, {0, 1}}).find("cross"), std::string::npos);
  EXPECT_NE(OutlineFault(Outline{{0, 0}, {1, 0}}), "");
}

}  // namespace
}  // namespace lancers::physics_backend
