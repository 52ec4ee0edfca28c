/*
 * Gathers the renderers a camera can see from two scenes, orders them by view-space z and lets
 * each one append its own items to the draw list.
 */
#include "platform/render/CollectCameraDraw.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace lancers {

namespace {
void Gather(const Scene& scene, const Camera& camera, std::vector<Renderer*>& out) {
  for (auto& root : scene.roots()) {
    // An inactive root is passed over together with everything below it.
    if (!root->activeInHierarchy()) continue;
    for (Renderer* r : root->GetComponentsInChildren<Renderer>(false))
      if (r->isActiveAndEnabled() && camera.SeesLayer(r->gameObject().layer())) out.push_back(r);
  }
}
}  // namespace

void CollectCameraDraw(Engine& engine, const Camera& camera, RenderContext& context,
                       render_backend::DrawList& list) {
  std::vector<Renderer*> renderers;
  Gather(engine.activeScene(), camera, renderers);
  Gather(engine.persistentScene(), camera, renderers);

  const Matrix4 view = camera.worldToCameraMatrix();
  std::vector<std::pair<float, Renderer*>> keyed;
  keyed.reserve(renderers.size());
  // View space looks along −z, so the most negative z is the farthest.
  for (Renderer* r : renderers)
    keyed.emplace_back((view * Vector4(r->transform().position(), 1.0f)).z, r);
  // Ascending z puts a renderer at z = −10 before one at −2. The stable sort leaves equal depths
  // in gathering order, active scene before persistent scene, so ties do not depend on the sort's
  // internals.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [depth, r] : keyed) r->CollectDraw(list, context);
}

}  // namespace lancers
