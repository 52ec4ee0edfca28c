/*
 * Checks the generated geometry and images that need no graphics context: built-in meshes, sprite
 * shapes and line strips. Each mesh is measured for bounds, surface area, unit normals and
 * winding, so a missing, doubled or flipped face shows up without a stored reference mesh. Shapes
 * are sampled at chosen pixels and for soft edges. Line strips are compared with hand-computed
 * corners, then given degenerate paths that must yield an empty or bounded result.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/render_backend/BuiltinMeshes.h"
#include "platform/render_backend/LineStrip.h"
#include "platform/render_backend/SpriteShapes.h"

namespace lancers::render_backend {
namespace {

constexpr float kPi = 3.14159265f;

struct MeshCase {
  const char* name;
  BuiltinMeshKind kind;
  glm::vec3 min, max;
  float area;   // of the ideal surface; the tessellation may fall short by a little
  bool closed;  // closed shapes are convex around the origin
};

TEST(GfxBuiltinMesh, SizesAreaAndOrientation) {
  // The cylinder has diameter 1 and height 2, so its side is 2 pi and its two caps add 0.5 pi. The
  // capsule is a side of height 1, giving pi, plus two half spheres that together give another pi.
  const MeshCase cases[] = {
      {"cube", BuiltinMeshKind::Cube, glm::vec3(-0.5f), glm::vec3(0.5f), 6.0f, true},
      {"cylinder",
       BuiltinMeshKind::Cylinder,
       {-0.5f, -1, -0.5f},
       {0.5f, 1, 0.5f},
       2.0f * kPi + 0.5f * kPi,
       true},
      {"sphere", BuiltinMeshKind::Sphere, glm::vec3(-0.5f), glm::vec3(0.5f), kPi, true},
      {"capsule", BuiltinMeshKind::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, 2.0f * kPi, true},
      {"quad", BuiltinMeshKind::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, 1.0f, false},
  };
  for (const MeshCase& c : cases) {
    SCOPED_TRACE(c.name);
    const MeshData mesh = MakeBuiltinMesh(c.kind);
    ASSERT_TRUE(mesh.IsValid());
    // The bounds start inverted and far outside any shape here, so the first vertex replaces both.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
      lo = glm::min(lo, mesh.positions[i]);
      hi = glm::max(hi, mesh.positions[i]);
      ASSERT_NEAR(glm::length(mesh.normals[i]), 1.0f, 1e-4f);
      if (c.closed) {
        // On a convex shape around the origin an outward normal leans the same way as the vertex
        // position, which makes the dot product positive.
        ASSERT_GT(glm::dot(mesh.normals[i], mesh.positions[i]), 0.0f) << "normal points inward";
      } else {
        // The flat quad passes through the origin, so the position test would give zero; its
        // normals must face -z instead.
        ASSERT_NEAR(mesh.normals[i].z, -1.0f, 1e-6f);
      }
      ASSERT_GE(mesh.uvs[i].x, 0.0f);
      ASSERT_LE(mesh.uvs[i].x, 1.0f);
      ASSERT_GE(mesh.uvs[i].y, 0.0f);
      ASSERT_LE(mesh.uvs[i].y, 1.0f);
    }
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(lo[axis], c.min[axis], 1e-4f) << "axis " << axis;
      EXPECT_NEAR(hi[axis], c.max[axis], 1e-4f) << "axis " << axis;
    }

    float area = 0.0f;
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
      ASSERT_LT(mesh.indices[t + 2], mesh.positions.size());
      const glm::vec3 a = mesh.positions[mesh.indices[t]];
      const glm::vec3 b = mesh.positions[mesh.indices[t + 1]];
      const glm::vec3 d = mesh.positions[mesh.indices[t + 2]];
      // The cross product carries both facts needed below: its length is twice the triangle's
      // area, and its direction follows the winding order.
      const glm::vec3 face = glm::cross(b - a, d - a);
      area += glm::length(face) * 0.5f;
      // Counter-clockwise seen from outside: the face normal points away from the centre.
      const glm::vec3 outward = c.closed ? (a + b + d) / 3.0f : glm::vec3(0, 0, -1);
      ASSERT_GT(glm::dot(face, outward), 0.0f) << "triangle " << t / 3 << " winds inward";
    }
    // Missing or doubled faces would be far outside this band.
    EXPECT_GT(area, c.area * 0.97f);
    // Flat triangles with their corners on a curved convex surface cover less than the surface
    // itself, so the upper limit only leaves room for rounding.
    EXPECT_LE(area, c.area * 1.0001f);
  }
}

TEST(GfxBuiltinMesh, QuadUvOriginIsBottomLeft) {
  const MeshData quad = MakeBuiltinMesh(BuiltinMeshKind::Quad);
  for (size_t i = 0; i < quad.positions.size(); ++i) {
    // Positions run from -0.5 to 0.5, so adding a half maps the bottom left corner to (0, 0) and
    // the top right to (1, 1).
    EXPECT_FLOAT_EQ(quad.uvs[i].x, quad.positions[i].x + 0.5f);
    EXPECT_FLOAT_EQ(quad.uvs[i].y, quad.positions[i].y + 0.5f);
  }
}

enum class Cover { Clear, Solid };

struct ShapeCase {
  const char* name;
  SpriteShape shape;
  int x, y;  // pixel in a 128 x 128 image, rows from the top
  Cover expected;
};

TEST(GfxSpriteShape, CoverageAtTellingPixels) {
  // Clear pixels lie well outside their shape. The circle's (5, 5), for example, is about 83
  // pixels from the centre, while half the image is only 64. The triangle's two upper corners are
  // clear and its lower ones solid, which fails if the rows are flipped.
  const ShapeCase cases[] = {
      {"square corner", SpriteShape::Square, 0, 0, Cover::Solid},
      {"square far corner", SpriteShape::Square, 127, 127, Cover::Solid},
      {"circle centre", SpriteShape::Circle, 64, 64, Cover::Solid},
      {"circle top edge", SpriteShape::Circle, 64, 3, Cover::Solid},
      {"circle corner", SpriteShape::Circle, 5, 5, Cover::Clear},
      {"circle right", SpriteShape::Circle, 125, 64, Cover::Solid},
      {"triangle near apex", SpriteShape::Triangle, 64, 10, Cover::Solid},
      {"triangle top left", SpriteShape::Triangle, 10, 10, Cover::Clear},
      {"triangle top right", SpriteShape::Triangle, 117, 10, Cover::Clear},
      {"triangle bottom left", SpriteShape::Triangle, 10, 120, Cover::Solid},
      {"triangle bottom right", SpriteShape::Triangle, 117, 120, Cover::Solid},
      {"rounded corner", SpriteShape::RoundedSquare, 3, 3, Cover::Clear},
      {"rounded top edge", SpriteShape::RoundedSquare, 64, 0, Cover::Solid},
      {"rounded centre", SpriteShape::RoundedSquare, 64, 64, Cover::Solid},
  };
  for (const ShapeCase& c : cases) {
    const ImageData image = MakeSpriteShape(c.shape, 128);
    ASSERT_TRUE(image.IsValid());
    const uint8_t* p = image.At(c.x, c.y);
    EXPECT_EQ(p[0], 255) << c.name;  // white, so the sprite colour tints it exactly
    // The match is exact, so a pixel added to the table must not sit on a softened edge.
    EXPECT_EQ(p[3], c.expected == Cover::Solid ? 255 : 0) << c.name;
  }
}

TEST(GfxSpriteShape, RoundEdgesAreAntialiased) {
  for (SpriteShape shape : {SpriteShape::Circle, SpriteShape::Triangle}) {
    const ImageData image = MakeSpriteShape(shape, 64);
    int partial = 0;
    // Starting at 3 and stepping by 4 visits just the alpha byte of each RGBA pixel.
    for (size_t i = 3; i < image.pixels.size(); i += 4) {
      if (image.pixels[i] > 0 && image.pixels[i] < 255) ++partial;
    }
    EXPECT_GT(partial, 40) << int(shape);
  }
}

TEST(GfxLineStrip, StraightLineHasItsWidth) {
  // Each point yields a left and a right vertex, half the width away: 0.25 to either side here,
  // with z carried over.
  const std::vector<glm::vec3> strip = BuildLineStrip({{0, 0, 1}, {2, 0, 1}}, 0.5f);
  const std::vector<glm::vec3> expected = {
      {0, 0.25f, 1}, {0, -0.25f, 1}, {2, 0.25f, 1}, {2, -0.25f, 1}};
  ASSERT_EQ(strip.size(), expected.size());
  for (size_t i = 0; i < strip.size(); ++i) {
    EXPECT_NEAR(glm::length(strip[i] - expected[i]), 0.0f, 1e-6f) << i;
  }
}

TEST(GfxLineStrip, RightAngleJointIsMitred) {
  // Half the width is 0.1. The left edges of the two segments, y = 0.1 and x = 0.9, meet at (0.9,
  // 0.1), so the joint's corners lie about 0.141 from the point rather than 0.1.
  const std::vector<glm::vec3> strip = BuildLineStrip({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 0.2f);
  ASSERT_EQ(strip.size(), 6u);
  // A left turn: the inner (left) corner and the outer (right) corner of the joint.
  EXPECT_NEAR(glm::length(strip[2] - glm::vec3(0.9f, 0.1f, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(strip[3] - glm::vec3(1.1f, -0.1f, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(strip[4] - glm::vec3(0.9f, 1.0f, 0)), 0.0f, 1e-5f);
}

TEST(GfxLineStrip, DegenerateInputsStayBounded) {
  EXPECT_TRUE(BuildLineStrip({}, 1.0f).empty());
  EXPECT_TRUE(BuildLineStrip({{1, 1, 0}}, 1.0f).empty());
  EXPECT_TRUE(BuildLineStrip({{1, 1, 0}, {1, 1, 0}}, 1.0f).empty());
  EXPECT_TRUE(BuildLineStrip({{0, 0, 0}, {1, 0, 0}}, 0.0f).empty());
  // The repeated first point is dropped, leaving two distinct points and thus four vertices.
  EXPECT_EQ(BuildLineStrip({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}}, 1.0f).size(), 4u);

  // Hairpins and reversals must not shoot spikes across the screen.
  const std::vector<glm::vec3> points = {{0, 0, 0}, {1, 0, 0}, {0, 0.001f, 0}, {1, 0.002f, 0}};
  const std::vector<glm::vec3> strip = BuildLineStrip(points, 0.2f);
  ASSERT_EQ(strip.size(), 8u);
  for (size_t i = 0; i < strip.size(); ++i) {
    // Vertices i and i + 1 of a pair share point i / 2. The limit is one full width, twice the
    // normal offset; an unlimited mitre at such a sharp turn would reach much further.
    EXPECT_LE(glm::length(strip[i] - points[i / 2]), 0.2f + 1e-5f) << i;
  }
}

}  // namespace
}  // namespace lancers::render_backend
