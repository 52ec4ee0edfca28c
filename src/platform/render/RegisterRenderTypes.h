#pragma once

namespace lancers {

class TypeRegistry;

// Camera, MeshRenderer, SpriteRenderer, LineRenderer and TextMesh.
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace lancers
