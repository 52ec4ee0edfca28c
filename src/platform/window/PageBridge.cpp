#include "platform/window/PageBridge.h"

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPath.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/system/Prefs.h"
#include "platform/ui/RectTransform.h"
#endif

namespace lancers {

#ifdef __EMSCRIPTEN__
void PageBridge::FramePresented() {
  static int frames = 0;
  ++frames;
  EM_ASM(
      {
        if (Module.lancersFramePresented) Module.lancersFramePresented($0);
      },
      frames);
}
#else
void PageBridge::FramePresented() {}
#endif

}  // namespace lancers

#ifdef __EMSCRIPTEN__
extern "C" {

EMSCRIPTEN_KEEPALIVE void lancers_back() {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = SDLK_AC_BACK;
  event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  event.key.state = SDL_PRESSED;
  SDL_PushEvent(&event);
  event.type = SDL_KEYUP;
  event.key.state = SDL_RELEASED;
  SDL_PushEvent(&event);
}

EMSCRIPTEN_KEEPALIVE const char* lancers_scene() {
  lancers::Engine* engine = lancers::Engine::Current();
  return engine != nullptr ? engine->activeScene().name().c_str() : "";
}

EMSCRIPTEN_KEEPALIVE const char* lancers_pref_string(const char* key) {
  static std::string value;
  value = lancers::Engine::Current() != nullptr ? lancers::Prefs::GetString(key, "") : "";
  return value.c_str();
}

// "x y width height" in drawable pixels from the bottom-left, for the shown UI object at
// `path` (as a session script's click names it); "" when there is none on screen.
EMSCRIPTEN_KEEPALIVE const char* lancers_ui_rect(const char* path) {
  static std::string rect;
  rect.clear();
  lancers::Engine* engine = lancers::Engine::Current();
  if (engine == nullptr) return "";
  lancers::GameObject* object = lancers::FindInRoots(engine->activeScene().roots(), path);
  if (object == nullptr) object = lancers::FindInRoots(engine->persistentScene().roots(), path);
  if (object == nullptr || !object->activeInHierarchy()) return "";
  auto* transform = object->GetComponent<lancers::RectTransform>();
  if (transform == nullptr) return "";
  const lancers::Vector4 r = transform->ScreenRect();
  rect = std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.z) + " " +
         std::to_string(r.w);
  return rect.c_str();
}

// "x y" in drawable pixels from the bottom-left where the main camera shows the world point
// (x, y, 0); "" without a camera.
EMSCRIPTEN_KEEPALIVE const char* lancers_world_to_screen(float x, float y) {
  static std::string point;
  point.clear();
  if (lancers::Camera* camera = lancers::Camera::main()) {
    const lancers::Vector3 screen = camera->WorldToScreenPoint({x, y, 0});
    point = std::to_string(screen.x) + " " + std::to_string(screen.y);
  }
  return point.c_str();
}

}  // extern "C"
#endif
