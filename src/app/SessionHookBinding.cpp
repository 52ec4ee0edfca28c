#include "app/SessionHookBinding.h"

#include "platform/input/SessionHooks.h"
#include "platform/render/Camera.h"

namespace lancers {

void BindSessionHooks(Engine&, SessionHooks& hooks) {
  // Script positions in world units land where the main camera shows them; z = 0 is the plane
  // the game's pieces live in.
  hooks.worldToScreen = [](Vector2 world) -> std::optional<Vector2> {
    Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    Vector3 screen = camera->WorldToScreenPoint({world.x, world.y, 0});
    return Vector2{screen.x, screen.y};
  };
}

}  // namespace lancers
