/*
 * Turns a shape choice into a mesh item for the draw list and into a world box. Mesh, matrix and
 * colour are read afresh at each CollectDraw, so a change shows at the next collection.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Transform.h"
#include "platform/render_backend/DrawList.h"
#include "platform/render/RenderContext.h"

namespace lancers {

namespace {
render_backend::BuiltinMeshKind KindOf(MeshShape shape) {
  switch (shape) {
    case MeshShape::Cube:
      return render_backend::BuiltinMeshKind::Cube;
    case MeshShape::Cylinder:
      return render_backend::BuiltinMeshKind::Cylinder;
    case MeshShape::Sphere:
      return render_backend::BuiltinMeshKind::Sphere;
    case MeshShape::Capsule:
      return render_backend::BuiltinMeshKind::Capsule;
    case MeshShape::Quad:
      return render_backend::BuiltinMeshKind::Quad;
  }
  // Reached only by a value outside the enum; having no default case lets compilers warn when a
  // new shape is not handled.
  return render_backend::BuiltinMeshKind::Cube;
}
}  // namespace

// Extents are half sizes and must follow the built-in meshes: a Cylinder's y extent of 1 stands
// for its height of 2.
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
  // Only the corners of the local box go in, not the shape, so a turned sphere may get a larger
  // box than it needs.
  return Bounds::Transformed(transform().localToWorldMatrix(), local.min(), local.max());
}

void MeshRenderer::CollectDraw(render_backend::DrawList& list, RenderContext& context) {
  render_backend::MeshItem item;
  item.mesh = context.BuiltinMesh(KindOf(mesh));
  item.model = transform().localToWorldMatrix();
  item.colour = material.color.ToVec4();
  list.meshes.push_back(item);
}

}  // namespace lancers
