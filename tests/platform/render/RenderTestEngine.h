#pragma once
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render_backend/DrawList.h"
#include "platform/render/RegisterRenderTypes.h"
#include "platform/render/RenderContext.h"
#include "tests/support/SceneTestEngine.h"

namespace lancers::test {

// A headless engine with the render types, assets in tests/fixtures/assets, screen 540×960.
struct RenderTestEngine : SceneTestEngine {
  RenderTestEngine() { RegisterRenderTypes(engine.registry()); }
  // Builds the scene and makes it active; returns the load error, or "".
  std::string Load(const std::string& objectsJson) {
    return LoadJson(R"({"name": "Render", "objects": )" + objectsJson + "}");
  }
  GameObject& Object(const std::string& path) { return *engine.activeScene().FindByPath(path); }
  template <class T>
  T& Get(const std::string& path) {
    return *Object(path).GetComponent<T>();
  }
};

// Hands out fixed ids so collected draw lists can be checked without a device.
class FakeRenderContext : public RenderContext {
 public:
  explicit FakeRenderContext(const Camera& camera) : camera_(camera) {}
  const Camera& camera() const override { return camera_; }
  render_backend::MeshId BuiltinMesh(render_backend::BuiltinMeshKind kind) override {
    return {static_cast<uint32_t>(kind) + 1};
  }
  render_backend::TextureId TextureFor(const Sprite&) override { return {77}; }

 private:
  const Camera& camera_;
};

}  // namespace lancers::test
