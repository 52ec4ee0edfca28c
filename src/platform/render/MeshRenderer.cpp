#include "platform/render/MeshRenderer.h"

#include "platform/core/Transform.h"
#include "platform/gfx/DrawList.h"
#include "platform/render/RenderContext.h"

namespace lancers {

namespace {
gfx::BuiltinMeshKind KindOf(MeshShape shape) {
  switch (shape) {
    case MeshShape::Cube:
      return gfx::BuiltinMeshKind::Cube;
    case MeshShape::Cylinder:
      return gfx::BuiltinMeshKind::Cylinder;
    case MeshShape::Sphere:
      return gfx::BuiltinMeshKind::Sphere;
    case MeshShape::Capsule:
      return gfx::BuiltinMeshKind::Capsule;
    case MeshShape::Quad:
      return gfx::BuiltinMeshKind::Quad;
  }
  return gfx::BuiltinMeshKind::Cube;
}
}  // namespace

Bounds MeshRenderer::LocalBounds(MeshShape shape) {
  Bounds b;
  switch (shape) {
    case MeshShape::Cube:
    case MeshShape::Sphere:
      b.extents = {0.5f, 0.5f, 0.5f};
      break;
    case MeshShape::Cylinder:
    case MeshShape::Capsule:
      b.extents = {0.5f, 1.0f, 0.5f};
      break;
    case MeshShape::Quad:
      b.extents = {0.5f, 0.5f, 0.0f};
      break;
  }
  return b;
}

Bounds MeshRenderer::bounds() const {
  const Bounds local = LocalBounds(mesh);
  return Bounds::Transformed(transform().localToWorldMatrix(), local.min(), local.max());
}

void MeshRenderer::CollectDraw(gfx::DrawList& list, RenderContext& context) {
  gfx::MeshItem item;
  item.mesh = context.BuiltinMesh(KindOf(mesh));
  item.model = transform().localToWorldMatrix();
  item.colour = material.color.ToVec4();
  list.meshes.push_back(item);
}

}  // namespace lancers
