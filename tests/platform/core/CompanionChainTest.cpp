/*
 * Checks that required components are added transitively: the mark requires a part and the part
 * requires a body, so asking for the mark alone has to yield all three. The same check is run on
 * objects made by a scene load, by AddComponent and by Instantiate, so that the three ways agree.
 */
#include <gtest/gtest.h>

#include "platform/RegisterPlatformTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectCloner.h"
#include "platform/core/Resources.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/support/SceneTestEngine.h"

namespace lancers::test {
namespace {

// A part that needs a body, and a mark that needs a part: the mark alone must bring both.
class ChainPart : public Behaviour {
 public:
  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.template Requires<Rigidbody2D>();
  }
};
class ChainMark : public Behaviour {
 public:
  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.template Requires<ChainPart>();
  }
};

struct ChainEngine : SceneTestEngine {
  ChainEngine() {
    RegisterPlatformTypes(engine.registry());
    engine.registry().Register<ChainPart>("ChainPart");
    engine.registry().Register<ChainMark>("ChainMark");
  }
};

void ExpectWholeChain(const GameObject& o) {
  EXPECT_NE(o.GetComponent<ChainMark>(), nullptr) << o.name;
  EXPECT_NE(o.GetComponent<ChainPart>(), nullptr) << o.name;
  EXPECT_NE(o.GetComponent<Rigidbody2D>(), nullptr) << o.name;
  // Exactly one body: "Given" lists its own Rigidbody2D after the mark, and the requirement must
  // not lead to a second one.
  EXPECT_EQ(o.GetComponents<Rigidbody2D>().size(), 1u) << o.name;
}

TEST(CompanionChain, SceneFilesCodeAndCopiesAddCompanionsOfCompanions) {
  ChainEngine t;
  // LoadJson returns the problem text, so an empty string means success. It is asserted because
  // the Find results below are dereferenced unchecked.
  ASSERT_EQ(t.LoadJson(R"({"name": "T", "objects": [
      {"name": "Loaded", "components": [{"type": "ChainMark"}]},
      {"name": "Given", "components": [{"type": "ChainMark"}, {"type": "Rigidbody2D", "mass": 3}]},
      {"name": "Coded"}]})"),
            "");
  ExpectWholeChain(*t.Find("Loaded"));
  ExpectWholeChain(*t.Find("Given"));
  EXPECT_EQ(t.Find("Given")->GetComponent<Rigidbody2D>()->mass(), 3);  // the file's own is kept
  t.Find("Coded")->AddComponent<ChainMark>();
  ExpectWholeChain(*t.Find("Coded"));
  ExpectWholeChain(*Instantiate(*t.Find("Loaded")));
}

}  // namespace
}  // namespace lancers::test
