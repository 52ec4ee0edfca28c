#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/window/InputEvents.h"
#include "platform/window/Window.h"

namespace lancers {

namespace render_backend {
class Device;
struct DrawList;
}  // namespace render_backend
class SpriteTextures;
class DeviceRenderContext;

// Draws the engine's scenes into a window. Only windowed and screenshot runs make one; game
// logic never needs it, and headless runs have none.
//
// Each frame (the engine's Render phase): every enabled camera in depth order draws what its
// culling mask lets through, after its clear; then the overlay passes draw in screen pixels
// (origin bottom-left) in ascending order; then the frame is presented.
class RenderSystem : public EngineService {
 public:
  // Draws screen-space items into list for a frame of width × height pixels.
  using OverlayPass =
      std::function<void(render_backend::DrawList& list, int width, int height, SpriteTextures& sprites)>;

  explicit RenderSystem(Engine& engine);
  ~RenderSystem() override;

  // Opens the window (portrait 540×960 by default, resizable, F11 toggles fullscreen) and the
  // device, and hooks the frame drawing into the engine. Refuses to fall back to an invisible
  // window unless SDL_VIDEODRIVER=offscreen asks for it. On failure error says why.
  bool Open(const WindowOptions& options, std::string& error);
  bool isOpen() const;
  // Releases the device, then the window. Open may be called again afterwards.
  void Close();

  // Returns an id for RemoveOverlayPass. Passes of equal order draw in the order added.
  int AddOverlayPass(int order, OverlayPass pass);
  void RemoveOverlayPass(int id);

  // A screen-space pass for WarmUp: everything an overlay pass may come to draw, hidden screens
  // included.
  void AddWarmUpPass(OverlayPass pass);
  // Draws every renderer of the active and persistent scenes (inactive ones too) and the warm-up
  // passes into one pixel, so that sprite and text textures and the driver's shader variants
  // are made now instead of in the frame that first shows them (a hitch when a screen or an
  // effect appears). RenderFrame calls it for the first frame of each newly loaded scene.
  void WarmUp();

  // The window's events since the last poll. Keeps engine.screen() at the drawable size and
  // fullscreen state. Returns false when the window was asked to close.
  bool PollInput(InputEvents& out);

  // Draws the frame and presents it (what the Render hook does).
  void RenderFrame();
  // Draws the current frame again and writes it as a PNG, without presenting.
  bool SaveScreenshot(const std::string& path, std::string& error);

  // Wall time the last RenderFrame spent collecting and submitting its draws, and presenting
  // (where a software GL driver does most of its rasterising), for frame-time logs.
  struct FrameTimes {
    double drawSeconds = 0;
    double presentSeconds = 0;
    int texturesMade = 0;  // by the device, warm-up included
  };
  FrameTimes lastFrameTimes() const { return lastFrameTimes_; }

  // Null while closed.
  render_backend::Device* device();
  Window* window() { return window_.get(); }

 private:
  struct Overlay {
    int order;
    int id;
    OverlayPass pass;
  };
  void DrawFrame();
  void SyncScreen();

  Engine& engine_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<render_backend::Device> device_;
  std::unique_ptr<DeviceRenderContext> context_;
  std::vector<Overlay> overlays_;
  int nextOverlayId_ = 1;
  std::shared_ptr<RenderSystem*> self_;  // what the engine's Render hook holds weakly
  bool hooked_ = false;
  FrameTimes lastFrameTimes_;
  std::vector<OverlayPass> warmUpPasses_;
  const Scene* warmedScene_ = nullptr;  // the active scene when WarmUp last ran
};

}  // namespace lancers
