#include "platform/render_backend/BuiltinMeshes.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

namespace lancers::render_backend {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 32;  // around the y axis
constexpr int kRings = 16;     // pole to pole on round shapes

uint32_t AddVertex(MeshData& mesh, glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
  mesh.positions.push_back(position);
  mesh.normals.push_back(normal);
  mesh.uvs.push_back(uv);
  return uint32_t(mesh.positions.size() - 1);
}

// Adds a triangle wound counter-clockwise around its vertices' normals, whatever order the
// generator below produced them in; triangles of zero area (at the poles) are dropped.
void AddTriangle(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c) {
  const glm::vec3& pa = mesh.positions[a];
  const glm::vec3 face = glm::cross(mesh.positions[b] - pa, mesh.positions[c] - pa);
  if (glm::dot(face, face) < 1e-14f) return;
  const glm::vec3 normal = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
  if (glm::dot(face, normal) < 0.0f) std::swap(b, c);
  mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

void AddQuad(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  AddTriangle(mesh, a, b, c);
  AddTriangle(mesh, a, c, d);
}

MeshData MakeCube() {
  MeshData mesh;
  // Each face: its normal and two in-plane axes for the corners.
  const glm::vec3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
  const glm::vec3 us[6] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {1, 0, 0}, {-1, 0, 0}, {1, 0, 0}};
  for (int f = 0; f < 6; ++f) {
    const glm::vec3 n = normals[f];
    const glm::vec3 u = us[f];
    const glm::vec3 v = glm::cross(n, u);
    const glm::vec3 centre = n * 0.5f;
    const uint32_t a = AddVertex(mesh, centre - u * 0.5f - v * 0.5f, n, {0, 0});
    const uint32_t b = AddVertex(mesh, centre + u * 0.5f - v * 0.5f, n, {1, 0});
    const uint32_t c = AddVertex(mesh, centre + u * 0.5f + v * 0.5f, n, {1, 1});
    const uint32_t d = AddVertex(mesh, centre - u * 0.5f + v * 0.5f, n, {0, 1});
    AddQuad(mesh, a, b, c, d);
  }
  return mesh;
}

glm::vec3 AroundY(float angle) {
  return {std::cos(angle), 0.0f, std::sin(angle)};
}

// A surface of revolution from rings given pole to pole: each ring has a radius, a height and
// the normal's (radial, y) components.
struct Ring {
  float radius;
  float y;
  float normalRadial;
  float normalY;
  float v;
};

void AddRevolution(MeshData& mesh, const std::vector<Ring>& rings) {
  const uint32_t first = uint32_t(mesh.positions.size());
  for (const Ring& ring : rings) {
    for (int s = 0; s <= kSegments; ++s) {
      const float u = float(s) / float(kSegments);
      const glm::vec3 radial = AroundY(u * 2.0f * kPi);
      const glm::vec3 position = radial * ring.radius + glm::vec3(0, ring.y, 0);
      const glm::vec3 normal =
          glm::normalize(radial * ring.normalRadial + glm::vec3(0, ring.normalY, 0));
      AddVertex(mesh, position, normal, {u, ring.v});
    }
  }
  const uint32_t stride = kSegments + 1;
  for (size_t r = 0; r + 1 < rings.size(); ++r) {
    for (uint32_t s = 0; s < uint32_t(kSegments); ++s) {
      const uint32_t a = first + uint32_t(r) * stride + s;
      const uint32_t b = a + stride;
      AddQuad(mesh, a, a + 1, b + 1, b);
    }
  }
}

// Latitude rings of a sphere of radius 0.5; the capsule shifts the two halves apart.
std::vector<Ring> SphereRings(float halfGap) {
  std::vector<Ring> rings;
  const float totalHeight = 1.0f + 2.0f * halfGap;
  for (int i = 0; i <= kRings; ++i) {
    const float theta = kPi * float(i) / float(kRings);  // 0 at the top pole
    const float shift = i <= kRings / 2 ? halfGap : -halfGap;
    const float ny = std::cos(theta);
    const float nr = std::sin(theta);
    const float y = 0.5f * ny + shift;
    rings.push_back({0.5f * nr, y, nr, ny, (y + 0.5f * totalHeight) / totalHeight});
    // The capsule's equator is doubled: the second copy starts the lower half, and the
    // band between the two is the straight middle.
    if (halfGap > 0.0f && i == kRings / 2) {
      const float lowY = 0.5f * ny - halfGap;
      rings.push_back({0.5f * nr, lowY, nr, ny, (lowY + 0.5f * totalHeight) / totalHeight});
    }
  }
  return rings;
}

void AddCap(MeshData& mesh, float y, float normalY) {
  const glm::vec3 n(0, normalY, 0);
  const uint32_t centre = AddVertex(mesh, {0, y, 0}, n, {0.5f, 0.5f});
  const uint32_t first = uint32_t(mesh.positions.size());
  for (int s = 0; s <= kSegments; ++s) {
    const glm::vec3 radial = AroundY(float(s) / float(kSegments) * 2.0f * kPi);
    AddVertex(mesh, radial * 0.5f + glm::vec3(0, y, 0), n,
              {0.5f + radial.x * 0.5f, 0.5f + radial.z * 0.5f});
  }
  for (uint32_t s = 0; s < uint32_t(kSegments); ++s) {
    AddTriangle(mesh, centre, first + s, first + s + 1);
  }
}

MeshData MakeCylinder() {
  MeshData mesh;
  AddRevolution(mesh, {{0.5f, 1.0f, 1.0f, 0.0f, 1.0f}, {0.5f, -1.0f, 1.0f, 0.0f, 0.0f}});
  AddCap(mesh, 1.0f, 1.0f);
  AddCap(mesh, -1.0f, -1.0f);
  return mesh;
}

MeshData MakeQuad() {
  MeshData mesh;
  const glm::vec3 n(0, 0, -1);
  const uint32_t a = AddVertex(mesh, {-0.5f, -0.5f, 0}, n, {0, 0});
  const uint32_t b = AddVertex(mesh, {0.5f, -0.5f, 0}, n, {1, 0});
  const uint32_t c = AddVertex(mesh, {0.5f, 0.5f, 0}, n, {1, 1});
  const uint32_t d = AddVertex(mesh, {-0.5f, 0.5f, 0}, n, {0, 1});
  AddQuad(mesh, a, b, c, d);
  return mesh;
}

}  // namespace

MeshData MakeBuiltinMesh(BuiltinMeshKind kind) {
  switch (kind) {
    case BuiltinMeshKind::Cube:
      return MakeCube();
    case BuiltinMeshKind::Cylinder:
      return MakeCylinder();
    case BuiltinMeshKind::Sphere: {
      MeshData mesh;
      AddRevolution(mesh, SphereRings(0.0f));
      return mesh;
    }
    case BuiltinMeshKind::Capsule: {
      MeshData mesh;
      AddRevolution(mesh, SphereRings(0.5f));
      return mesh;
    }
    case BuiltinMeshKind::Quad:
      return MakeQuad();
  }
  return MakeQuad();
}

}  // namespace lancers::render_backend
