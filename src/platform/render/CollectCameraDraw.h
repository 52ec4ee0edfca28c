#pragma once

namespace lancers {

namespace render_backend {
struct DrawList;
}
class Engine;
class Camera;
class RenderContext;

// Fills list with what camera sees: every active and enabled Renderer of the active and the
// persistent scene whose layer is in the camera's culling mask. Renderers are visited far to
// near along the camera's view, so blended items of one sorting order overlap back to front.
// Needs no device: tests pass their own context.
void CollectCameraDraw(Engine& engine, const Camera& camera, RenderContext& context,
                       render_backend::DrawList& list);

}  // namespace lancers
