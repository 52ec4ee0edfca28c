#pragma once

#include "platform/render_backend/GfxHandles.h"
#include "platform/render_backend/MeshData.h"

namespace lancers::render_backend {

// The built-in meshes, centred at the origin in unit sizes: Cube 1x1x1; Cylinder diameter 1
// and height 2 along y; Sphere diameter 1; Capsule diameter 1 and height 2 along y (two
// half-spheres joined by a cylinder of height 1); Quad 1x1 in the xy plane, its normal -z, so
// it faces a camera looking along +z. Quad uv (0,0) is its bottom-left corner.
MeshData MakeBuiltinMesh(BuiltinMeshKind kind);

}  // namespace lancers::render_backend
