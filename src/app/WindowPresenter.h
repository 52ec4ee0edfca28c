#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/input/SessionEvent.h"

namespace lancers {

class Engine;

struct WindowRequest {
  int width = 540;
  int height = 960;
  bool fullscreen = false;
};

// The window side of a windowed run.
class WindowPresenter {
 public:
  virtual ~WindowPresenter() = default;
  // Live input since the last call, as session events (screen pixels, origin bottom-left);
  // false when the player closed the window.
  virtual bool Poll(std::vector<SessionEvent>& out) = 0;
  virtual bool SaveScreenshot(const std::string& path, std::string& error) = 0;
  // Milliseconds the last frame spent drawing (collecting and submitting) and presenting.
  struct RenderTimes {
    double drawMs = 0;
    double presentMs = 0;
    int texturesMade = 0;
  };
  virtual RenderTimes LastRenderTimes() const { return {}; }
};

// Opens the window and renderer for `engine` (rendering happens in the engine's Render
// phase); null with `error` set when no window can be had.
std::unique_ptr<WindowPresenter> OpenWindowPresenter(Engine& engine, const WindowRequest& request,
                                                     std::string& error);

}  // namespace lancers
