/*
 * Ties the camera and the drawable component classes to their names in the registry. The names are
 * plain strings, so renaming a class does not change its registered name.
 */
#include "platform/render/RegisterRenderTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

namespace lancers {

void RegisterRenderTypes(TypeRegistry& registry) {
  registry.Register<Camera>("Camera");
  registry.Register<MeshRenderer>("MeshRenderer");
  registry.Register<SpriteRenderer>("SpriteRenderer");
  registry.Register<LineRenderer>("LineRenderer");
  registry.Register<TextMesh>("TextMesh");
}

}  // namespace lancers
