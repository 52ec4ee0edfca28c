/*
 * Supplies the default bounds for renderers that do not override them.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Transform.h"

namespace lancers {

Bounds Renderer::bounds() const {
  return Bounds::FromCenterSize(transform().position());
}

}  // namespace lancers
