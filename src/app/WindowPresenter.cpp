/*
 * Connects the render system's window to a runner that works in session events.
 * OpenWindowPresenter opens the window, ties its pause changes and the screen drawing to the
 * engine, and returns a presenter. From then on each Poll collects the window's raw input and
 * translates it, while screenshots and frame times are passed through from the render system.
 */
#include "app/WindowPresenter.h"

#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/DrawScreenUi.h"
#include "platform/window/InputEvents.h"

namespace lancers {

namespace {

TouchPhase ToTouchPhase(TouchEvent::Phase phase) {
  switch (phase) {
    case TouchEvent::Began:
      return TouchPhase::Began;
    case TouchEvent::Moved:
      return TouchPhase::Moved;
    case TouchEvent::Ended:
      return TouchPhase::Ended;
    case TouchEvent::Canceled:
      return TouchPhase::Canceled;
  }
  // Reached only by a value outside the enum; it ends the touch rather than leaving a finger down.
  return TouchPhase::Canceled;
}

PointerAction ToPointerAction(PointerEvent::Phase phase) {
  switch (phase) {
    case PointerEvent::Down:
      return PointerAction::Down;
    case PointerEvent::Move:
      return PointerAction::Move;
    case PointerEvent::Up:
      return PointerAction::Up;
  }
  // An unknown phase counts as a move, so it neither presses nor releases.
  return PointerAction::Move;
}

// The render system's window, seen by the runner as a source of session events.
class RenderWindowPresenter : public WindowPresenter {
 public:
  explicit RenderWindowPresenter(RenderSystem& render) : render_(render) {}
  // The presenter owns the open window but not the render system, which must still exist when the
  // presenter is destroyed.
  ~RenderWindowPresenter() override { render_.Close(); }

  bool Poll(std::vector<SessionEvent>& out) override {
    // The buffer is reused between calls, so without this the previous call's events would be sent
    // again. `out` is only appended to.
    events_.Clear();
    bool open = render_.PollInput(events_);
    // The window reports every pointer and touch change in order; each kind keeps its own
    // order, which is all the input state needs.
    for (const PointerEvent& p : events_.pointer) {
      SessionEvent e;
      e.kind = SessionEventKind::Pointer;
      e.pointer = ToPointerAction(p.phase);
      e.space = CoordinateSpace::Screen;
      e.position = {p.x, p.y};
      out.push_back(e);
    }
    for (const TouchEvent& t : events_.touches) {
      SessionEvent e;
      e.kind = SessionEventKind::Touch;
      e.finger = t.fingerId;
      e.touchPhase = ToTouchPhase(t.phase);
      e.space = CoordinateSpace::Screen;
      e.position = {t.x, t.y};
      out.push_back(e);
    }
    for (const KeyEvent& k : events_.keys) {
      SessionEvent e;
      e.kind = SessionEventKind::Key;
      e.text = k.key;
      e.keyDown = k.down;
      out.push_back(e);
    }
    // Events that arrived together with the quit request are already in `out` when this returns
    // false.
    return open && !events_.quitRequested;
  }

  bool SaveScreenshot(const std::string& path, std::string& error) override {
    return render_.SaveScreenshot(path, error);
  }

  RenderTimes LastRenderTimes() const override {
    // The render system measures in seconds: 0.004 becomes 4 ms.
    const RenderSystem::FrameTimes times = render_.lastFrameTimes();
    return {times.drawSeconds * 1000.0, times.presentSeconds * 1000.0, times.texturesMade};
  }

 private:
  RenderSystem& render_;
  InputEvents events_;
};

}  // namespace

std::unique_ptr<WindowPresenter> OpenWindowPresenter(Engine& engine, const WindowRequest& request,
                                                     std::string& error) {
  RenderSystem& render = engine.Service<RenderSystem>();
  WindowOptions options;
  options.width = request.width;
  options.height = request.height;
  options.fullscreen = request.fullscreen;
  // Everything below is registered only once the window is open, so a failed attempt leaves no
  // listener or pass behind. The lambdas hold `engine` by reference, so it must outlive their use.
  if (!render.Open(options, error)) return nullptr;
  render.window()->SetPauseListener(
      [&engine](bool paused) { engine.SetApplicationPaused(paused); });
  // Screens draw over every camera.
  render.AddOverlayPass(
      0, [&engine](render_backend::DrawList& list, int width, int height, SpriteTextures& sprites) {
        DrawScreenUi(engine, list, width, height, sprites);
      });
  render.AddWarmUpPass(
      [&engine](render_backend::DrawList& list, int width, int height, SpriteTextures& sprites) {
        DrawEveryScreenUi(engine, list, width, height, sprites);
      });
  return std::make_unique<RenderWindowPresenter>(render);
}

}  // namespace lancers
