/*
 * Owns the window, the render device and the draw context, and turns the engine's scenes into
 * presented frames. Open builds the three in that order and hooks RenderFrame into the engine's
 * Render phase. From then on a frame warms up a newly seen scene, draws the cameras and then the
 * overlays through one reused draw list, and presents. Window events and the screen size take a
 * separate path through PollInput.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render_backend/Device.h"
#include "platform/render_backend/DrawList.h"
#include "platform/render_backend/PngFile.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraList.h"
#include "platform/render/CollectCameraDraw.h"
#include "platform/render/DeviceRenderContext.h"
#include "platform/render/Renderer.h"

namespace lancers {

// self_ is the one strong reference to this small holder, so it expires together with the system
// and the hook's weak copy then locks to null.
RenderSystem::RenderSystem(Engine& engine)
    : engine_(engine), self_(std::make_shared<RenderSystem*>(this)) {}

RenderSystem::~RenderSystem() {
  Close();
}

bool RenderSystem::Open(const WindowOptions& options, std::string& error) {
  // Opening again starts from nothing, and a failed attempt leaves the system closed instead of on
  // its previous window.
  Close();
  Window::OpenResult opened = Window::Open(options);
  if (!opened.window) {
    error = opened.error;
    return false;
  }
  window_ = std::move(opened.window);
  device_ = std::make_unique<render_backend::Device>();
  if (std::string problem = device_->Init(); !problem.empty()) {
    error = "the renderer could not start: " + problem;
    // Drops the window opened above as well, so isOpen stays false after a failed start.
    Close();
    return false;
  }
  context_ = std::make_unique<DeviceRenderContext>(*device_);
  SyncScreen();
  // The hook outlives Close and RenderFrame returns early while closed, so a second Open must not
  // add another one, or each frame would be drawn and presented twice.
  if (!hooked_) {
    // Hooks cannot be taken back, so the hook reaches this system only while it lives.
    std::weak_ptr<RenderSystem*> self = self_;
    engine_.AddPhaseHook(FramePhase::Render, [self] {
      if (auto alive = self.lock()) (*alive)->RenderFrame();
    });
    hooked_ = true;
  }
  return true;
}

bool RenderSystem::isOpen() const {
  return device_ != nullptr && window_ != nullptr;
}

void RenderSystem::Close() {
  // The device's GL objects live in the window's context, so it goes first.
  context_.reset();
  device_.reset();
  window_.reset();
}

render_backend::Device* RenderSystem::device() {
  return device_.get();
}

int RenderSystem::AddOverlayPass(int order, OverlayPass pass) {
  const int id = nextOverlayId_++;
  Overlay overlay{order, id, std::move(pass)};
  // upper_bound finds the place after equal orders, which keeps them in the order added: with
  // orders 0, 5, 5 a new 5 goes last and a new 3 goes between 0 and the first 5.
  auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                             [](int o, const Overlay& existing) { return o < existing.order; });
  overlays_.insert(at, std::move(overlay));
  return id;
}

void RenderSystem::RemoveOverlayPass(int id) {
  std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

void RenderSystem::SyncScreen() {
  if (!window_) return;
  const glm::ivec2 size = window_->DrawableSize();
  // A drawable size of zero in either direction is ignored, and the screen keeps its last usable
  // size.
  if (size.x > 0 && size.y > 0) {
    engine_.screen().width = size.x;
    engine_.screen().height = size.y;
  }
  engine_.screen().fullscreen = window_->IsFullscreen();
}

bool RenderSystem::PollInput(InputEvents& out) {
  // Without a window the result is the same false as for a quit request, with the events cleared
  // so that old ones are not handled twice.
  if (!window_) {
    out.Clear();
    return false;
  }
  window_->PollEvents(out);  // handles F11 itself
  // Runs after polling, so a resize or fullscreen switch handled there already counts for the next
  // frame drawn.
  SyncScreen();
  return !out.quitRequested;
}

// Needs an open system: device_ and context_ are used unchecked, so callers test isOpen first.
void RenderSystem::DrawFrame() {
  const int width = engine_.screen().width, height = engine_.screen().height;
  device_->BeginFrame(width, height, {0, 0, 0, 1});
  render_backend::DrawList list;
  if (CameraList* cameras = engine_.FindService<CameraList>()) {
    for (Camera* camera : cameras->Shown()) {
      render_backend::View view;
      view.view = camera->worldToCameraMatrix();
      view.projection = camera->projectionMatrix();
      // With Nothing the depth stays, so this camera's items are still tested against what earlier
      // cameras drew.
      view.clearDepth = camera->clearFlags != CameraClearFlags::Nothing;
      if (camera->clearFlags == CameraClearFlags::SolidColor)
        view.clearColour = camera->backgroundColor.ToVec4();
      // The list is shared by all views; without this the previous camera's items would be drawn
      // again here.
      list.Clear();
      context_->SetCamera(camera);
      CollectCameraDraw(engine_, *camera, *context_, list);
      device_->DrawView(view, list);
    }
  }
  // Overlays belong to no camera, and the context must not keep a pointer to one that may be gone
  // by the next frame.
  context_->SetCamera(nullptr);
  const render_backend::View screen = render_backend::View::ScreenPixels(width, height);
  for (Overlay& overlay : overlays_) {
    list.Clear();
    overlay.pass(list, width, height, *context_);
    device_->DrawView(screen, list);
  }
}

void RenderSystem::AddWarmUpPass(OverlayPass pass) {
  warmUpPasses_.push_back(std::move(pass));
}

namespace {

// Any camera of the scenes, shown or not, to collect the renderers' items for.
Camera* AnyCamera(Engine& engine) {
  // The main camera wins, then the first one found under the active scene's roots, then the
  // persistent scene's; null if there is none.
  if (Camera* main = Camera::main()) return main;
  for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
    for (auto& root : scene->roots())
      if (auto cameras = root->GetComponentsInChildren<Camera>(true); !cameras.empty())
        return cameras.front();
  return nullptr;
}

}  // namespace

void RenderSystem::WarmUp() {
  if (!isOpen()) return;
  // Set before the work, so a scene without a camera also counts as warmed and is not tried again
  // every frame. The pointer is only compared, never followed.
  warmedScene_ = &engine_.activeScene();
  device_->BeginWarmUp();
  render_backend::DrawList list;
  if (Camera* camera = AnyCamera(engine_)) {
    context_->SetCamera(camera);
    for (Scene* scene : {&engine_.activeScene(), &engine_.persistentScene()})
      for (auto& root : scene->roots())
        for (Renderer* renderer : root->GetComponentsInChildren<Renderer>(true))
          renderer->CollectDraw(list, *context_);
    render_backend::View view;
    view.view = camera->worldToCameraMatrix();
    view.projection = camera->projectionMatrix();
    device_->WarmUp(view, list);
  }
  context_->SetCamera(nullptr);
  const int width = engine_.screen().width, height = engine_.screen().height;
  const render_backend::View screen = render_backend::View::ScreenPixels(width, height);
  for (OverlayPass& pass : warmUpPasses_) {
    list.Clear();
    pass(list, width, height, *context_);
    device_->WarmUp(screen, list);
  }
}

void RenderSystem::RenderFrame() {
  if (!isOpen()) return;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  // Read before WarmUp so its textures count too: 40 here and 43 after the present gives
  // texturesMade 3. The clock above likewise puts warm-up time into drawSeconds.
  const uint64_t textures = device_->texturesCreated();
  // A scene is built while the one before is still alive, so a new load never has its address.
  if (&engine_.activeScene() != warmedScene_) WarmUp();
  DrawFrame();
  const Clock::time_point drawn = Clock::now();
  window_->Present();
  lastFrameTimes_.drawSeconds = std::chrono::duration<double>(drawn - start).count();
  lastFrameTimes_.presentSeconds = std::chrono::duration<double>(Clock::now() - drawn).count();
  lastFrameTimes_.texturesMade = int(device_->texturesCreated() - textures);
}

bool RenderSystem::SaveScreenshot(const std::string& path, std::string& error) {
  if (!isOpen()) {
    error = "no window is open to take a screenshot of";
    return false;
  }
  // After a present the back buffer holds nothing reliable, so draw the frame again.
  DrawFrame();
  return render_backend::WritePng(path, device_->ReadPixels(), error);
}

}  // namespace lancers
