#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "platform/window/InputEvents.h"

namespace lancers {

struct WindowOptions {
  int width = 540;
  int height = 960;
  bool fullscreen = false;
  bool hidden = false;
};

// The game's one window and its OpenGL 3.3 core context. Open() leaves the context current
// on the calling thread; create the render_backend::Device after it and destroy the Device before
// the Window, since the Device's GL objects live in this context.
//
// Without a display, Open() fails with a readable reason. SDL_VIDEODRIVER=offscreen asks for
// a context with no display at all (Mesa), which is what tests and screenshot runs use; only
// when asked for by name is that driver accepted.
class Window {
 public:
  struct OpenResult {
    std::unique_ptr<Window> window;  // null when opening failed
    std::string error;               // why, when window is null
  };

  static OpenResult Open(const WindowOptions& options);

  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Replaces the contents of out with the events since the last poll. F11 also toggles
  // fullscreen here, so every screen gets it for free.
  void PollEvents(InputEvents& out);

  void Present();

  // The size of the back buffer in pixels (may differ from the window size on HiDPI).
  glm::ivec2 DrawableSize() const;

  bool IsFullscreen() const;
  // Desktop fullscreen (no mode change). Returns false when the platform refused.
  bool SetFullscreen(bool fullscreen);

  bool VsyncEnabled() const;

  // Told at once when the window is hidden or minimised (true) and when it shows again
  // (false): a hidden browser page gets no frames, so this cannot wait for PollEvents.
  void SetPauseListener(std::function<void(bool paused)> listener);

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl;
};

}  // namespace lancers
