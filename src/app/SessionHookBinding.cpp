#include "app/SessionHookBinding.h"

#include "platform/input/SessionHooks.h"
#include "platform/render/Camera.h"
#include "platform/ui/ClickByPath.h"

namespace lancers {

void BindSessionHooks(Engine& engine, SessionHooks& hooks) {
  // Script positions in world units land where the main camera shows them; z = 0 is the plane
  // the game's pieces live in.
  hooks.worldToScreen = [](Vector2 world) -> std::optional<Vector2> {
    Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    Vector3 screen = camera->WorldToScreenPoint({world.x, world.y, 0});
    return Vector2{screen.x, screen.y};
  };
  hooks.click = [&engine](const std::string& path) { return ClickByPath(engine, path); };
}

}  // namespace lancers
