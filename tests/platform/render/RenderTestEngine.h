#pragma once
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/DrawList.h"
#include "platform/render/RegisterRenderTypes.h"
#include "platform/render/RenderContext.h"

namespace lancers::test {

// A headless engine with the render types, assets in tests/fixtures/assets, screen 540×960.
struct RenderTestEngine {
  Engine engine;
  RenderTestEngine() : engine(Options()) { RegisterRenderTypes(engine.registry()); }
  static EngineOptions Options() {
    EngineOptions o;
    o.assetDir = std::string(LANCERS_TEST_FIXTURES) + "/assets";
    return o;
  }
  // Builds the scene and makes it active; returns the load error, or "".
  std::string Load(const std::string& objectsJson) {
    auto error = engine.scenes().LoadSceneFromJson(
        Json::parse(R"({"name": "Render", "objects": )" + objectsJson + "}"), "test.json");
    return error ? *error : std::string();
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
  gfx::MeshId BuiltinMesh(gfx::BuiltinMeshKind kind) override {
    return {static_cast<uint32_t>(kind) + 1};
  }
  gfx::TextureId TextureFor(const Sprite&) override { return {77}; }

 private:
  const Camera& camera_;
};

}  // namespace lancers::test
