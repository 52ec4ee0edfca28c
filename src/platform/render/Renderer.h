#pragma once
#include "platform/core/Component.h"
#include "platform/render/Bounds.h"

namespace lancers {

namespace render_backend {
struct DrawList;
}
class RenderContext;

// Base of everything the cameras draw. The render back-end visits every active and enabled
// Renderer once per camera whose culling mask includes its layer and asks for its items.
class Renderer : public Behaviour {
 public:
  virtual void CollectDraw(render_backend::DrawList& list, RenderContext& context) = 0;
  // The world box of what this renderer draws, for code that holds any renderer. The base gives
  // an empty box at the object's position.
  virtual Bounds bounds() const;
};

}  // namespace lancers
