#pragma once
#include "platform/core/TypeRegistry.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace lancers {

// The built-in meshes, centred on the object: Cube 1×1×1, Cylinder and Capsule diameter 1 and
// height 2 along y, Sphere diameter 1, Quad 1×1 in the xy plane facing −z.
enum class MeshShape { Cube, Cylinder, Sphere, Capsule, Quad };

inline const EnumTable<MeshShape>& DescribeEnum(MeshShape*) {
  static const EnumTable<MeshShape> table{{"Cube", MeshShape::Cube},
                                          {"Cylinder", MeshShape::Cylinder},
                                          {"Sphere", MeshShape::Sphere},
                                          {"Capsule", MeshShape::Capsule},
                                          {"Quad", MeshShape::Quad}};
  return table;
}

// Draws one built-in mesh with the object's transform, lit, in its material's colour.
class MeshRenderer : public Renderer {
 public:
  MeshShape mesh = MeshShape::Cube;
  Material material;  // this renderer's own

  // The world box around the mesh as the transform places it.
  Bounds bounds() const override;
  static Bounds LocalBounds(MeshShape shape);

  void CollectDraw(render_backend::DrawList& list, RenderContext& context) override;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("mesh", &MeshRenderer::mesh).Field("material", &MeshRenderer::material);
  }
};

}  // namespace lancers
