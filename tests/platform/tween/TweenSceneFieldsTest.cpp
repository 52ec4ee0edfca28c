/*
 * Checks that enum fields of a component can be written by name in scene JSON, and that a bad name
 * fails the load. The fixture registers the component, wraps a component fragment in a one-object
 * scene and returns the loader's error text, which is empty on success.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "tests/support/SceneTestEngine.h"

namespace lancers {
namespace {

// A component whose animation is tuned in the scene.
class Bobber : public Behaviour {
 public:
  Ease ease = Ease::OutQuad;
  LoopType loopType = LoopType::Restart;
  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("ease", &Bobber::ease).Field("loopType", &Bobber::loopType);
  }
};

struct TweenSceneFields : test::SceneTestEngine {
  // Registration comes before any Load, because the scene names the component by this string.
  TweenSceneFields() { engine.registry().Register<Bobber>("Bobber"); }
  std::string Load(const std::string& components) {
    return LoadJson(R"({"objects": [{"name": "B", "components": [)" + components + "]}]}");
  }
};

TEST(TweenSceneFields, EasesAndLoopTypesAreSetByName) {
  TweenSceneFields t;
  ASSERT_EQ(t.Load(R"({"type": "Bobber", "ease": "InQuad", "loopType": "Yoyo"})"), "");
  auto* b = t.Find("B")->GetComponent<Bobber>();
  EXPECT_EQ(b->ease, Ease::InQuad);
  EXPECT_EQ(b->loopType, LoopType::Yoyo);
}

TEST(TweenSceneFields, AnUnknownEaseIsALoadErrorAtItsPath) {
  TweenSceneFields t;
  std::string error = t.Load(R"({"type": "Bobber", "ease": "Quadratic"})");
  // rfind with position 0 matches only at the start, so this tests the prefix and lets further
  // text follow the message.
  EXPECT_EQ(error.rfind("test.json: /objects/0/components/0/ease: unknown value \"Quadratic\"", 0),
            0u)
      << error;
}

}  // namespace
}  // namespace lancers
