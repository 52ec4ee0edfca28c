#pragma once
#include "platform/core/Component.h"

namespace lancers {

namespace gfx {
struct DrawList;
}
class RenderContext;

// Base of everything the cameras draw. The render back-end visits every active and enabled
// Renderer once per camera whose culling mask includes its layer and asks for its items.
class Renderer : public Behaviour {
 public:
  virtual void CollectDraw(gfx::DrawList& list, RenderContext& context) = 0;
};

}  // namespace lancers
