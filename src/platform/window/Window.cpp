#include "platform/window/Window.h"

#include <SDL.h>

#include <cctype>
#include <utility>

#include "platform/window/PageBridge.h"
#include "platform/window/SdlEventTranslator.h"

namespace lancers {

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool vsync = false;
  SdlEventTranslator translator;
  std::function<void(bool)> pauseListener;

  ~Impl() {
    if (pauseListener) SDL_DelEventWatch(WatchPause, this);
    if (context != nullptr) SDL_GL_DeleteContext(context);
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // SDL calls its event watches as it queues each event, so this runs inside the browser's
  // own visibility event.
  static int WatchPause(void* self, SDL_Event* event) {
    if (event->type != SDL_WINDOWEVENT) return 0;
    auto& impl = *static_cast<Impl*>(self);
    switch (event->window.event) {
      case SDL_WINDOWEVENT_HIDDEN:
      case SDL_WINDOWEVENT_MINIMIZED:
        impl.pauseListener(true);
        break;
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED:
        impl.pauseListener(false);
        break;
      default:
        break;
    }
    return 0;
  }

  void UpdateSizes() {
    int w = 0, h = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    translator.SetSizes({w, h}, {dw, dh});
  }
};

Window::Window(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}

Window::~Window() = default;

Window::OpenResult Window::Open(const WindowOptions& options) {
  if (options.width <= 0 || options.height <= 0) {
    return {nullptr, "window size must be positive, got " + std::to_string(options.width) + "x" +
                         std::to_string(options.height)};
  }
  // The cursor position comes from real mouse events only; finger input has its own events.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    return {nullptr, std::string("SDL video could not start: ") + SDL_GetError()};
  }
  // From here on the Impl destructor undoes whatever has been set up.
  auto impl = std::make_unique<Impl>();
  // Without a display SDL quietly falls back to a driver that shows nothing; a game that
  // runs invisibly is worse than a clear refusal, so that needs asking for by name.
  const std::string driver =
      SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
  // SDL_VIDEODRIVER may name several drivers, comma-separated, in any case.
  std::string requested =
      SDL_getenv("SDL_VIDEODRIVER") != nullptr ? SDL_getenv("SDL_VIDEODRIVER") : "";
  for (char& c : requested) c = char(std::tolower(static_cast<unsigned char>(c)));
  if ((driver == "offscreen" || driver == "dummy") && requested.find(driver) == std::string::npos) {
    return {nullptr, "no display was found (SDL fell back to its '" + driver + "' video driver)"};
  }

#ifdef __EMSCRIPTEN__
  // A page's GL is WebGL 2, which SDL asks for as OpenGL ES 3.0.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  impl->window = SDL_CreateWindow("Scribble Lancers", SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
  if (impl->window == nullptr) {
    return {nullptr, std::string("the window could not be created: ") + SDL_GetError()};
  }
  impl->context = SDL_GL_CreateContext(impl->window);
  if (impl->context == nullptr) {
    return {nullptr, std::string("no OpenGL 3.3 core context: ") + SDL_GetError()};
  }
  SDL_GL_MakeCurrent(impl->window, impl->context);
#ifdef __EMSCRIPTEN__
  // A page draws on the browser's animation frames, which follow the display.
  impl->vsync = true;
#else
  // Adaptive vsync first; plain vsync if the driver lacks it; otherwise run unsynced.
  impl->vsync = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
#endif
  impl->UpdateSizes();
  return {std::unique_ptr<Window>(new Window(std::move(impl))), ""};
}

void Window::PollEvents(InputEvents& out) {
  out.Clear();
  impl->UpdateSizes();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (impl->translator.Translate(event, out)) {
      SetFullscreen(!IsFullscreen());
      out.resized = true;
    }
    if (out.resized) impl->UpdateSizes();
  }
}

void Window::Present() {
  SDL_GL_SwapWindow(impl->window);
  PageBridge::FramePresented();
}

glm::ivec2 Window::DrawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl->window, &w, &h);
  return {w, h};
}

bool Window::IsFullscreen() const {
  return (SDL_GetWindowFlags(impl->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool Window::SetFullscreen(bool fullscreen) {
  const Uint32 mode = fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
  const bool ok = SDL_SetWindowFullscreen(impl->window, mode) == 0;
  impl->UpdateSizes();
  return ok;
}

void Window::SetPauseListener(std::function<void(bool paused)> listener) {
  if (impl->pauseListener) SDL_DelEventWatch(Impl::WatchPause, impl.get());
  impl->pauseListener = std::move(listener);
  if (impl->pauseListener) SDL_AddEventWatch(Impl::WatchPause, impl.get());
}

bool Window::VsyncEnabled() const {
  return impl->vsync;
}

}  // namespace lancers
