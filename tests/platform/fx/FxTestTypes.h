#pragma once
#include <string>

#include "platform/core/Scene.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RegisterFxTypes.h"
#include "platform/render/Tintable.h"
#include "platform/system_backend/Random.h"
#include "tests/platform/core/CoreTestTypes.h"

namespace lancers::test {

// The smallest Tintable: a colour and nothing else.
class TintProbe : public Behaviour, public Tintable {
 public:
  Color color = Color::White();
  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("color", &TintProbe::color);
  }
  Color GetColor() const override { return color; }
  void SetColor(const Color& c) override { color = c; }
};

// A headless test engine that also knows the particle system, the animator and TintProbe.
struct FxEngine : TestEngine {
  explicit FxEngine(uint64_t seed = 1) {
    engine.random().Seed(seed);
    RegisterFxTypes(engine.registry());
    engine.registry().Register<TintProbe>("TintProbe");
  }
  GameObject& Object(const std::string& path) { return *engine.activeScene().FindByPath(path); }
  template <class T>
  T& Get(const std::string& path) {
    return *Object(path).GetComponent<T>();
  }
  // Loads a scene of one object "P" carrying one component given as JSON members.
  std::string LoadOne(const std::string& type, const std::string& members,
                      const std::string& objectMembers = "") {
    return LoadJson(R"({"objects": [{"name": "P")" + objectMembers +
                    R"(, "components": [{"type": ")" + type + "\"" +
                    (members.empty() ? "" : ", " + members) + "}]}]}");
  }
};

}  // namespace lancers::test
