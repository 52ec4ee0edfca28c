/*
 * Checks what the handle from StartCoroutine controls: stopping it ends that sequence and the
 * child it awaits, and leaves its siblings alone. The coroutines append to marks, so the list
 * shows how far each one got. Frames are 0.05 s long, so two of them cover one 0.1 s wait.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace lancers {
namespace {

// Writes a mark every 0.1 s of game time; the blend awaits a child that does the same.
class Marker : public Behaviour {
 public:
  std::vector<std::string> marks;
  // The name is taken by value so that it lives in the coroutine's own frame across the waits; a
  // reference to a caller's temporary would dangle.
  Coroutine Ticks(std::string name, int count) {
    for (int i = 0; i < count; ++i) {
      co_await WaitSeconds{0.1f};
      marks.push_back(name + std::to_string(i));
    }
  }
  Coroutine Outer() {
    co_await Ticks("inner", 3);
    marks.push_back("outer done");
  }
};

struct CoroutineHandleTest : ::testing::Test {
  Engine engine;
  Marker* marker = nullptr;
  void SetUp() override {
    engine.registry().Register<Marker>("Marker");
    marker = engine.activeScene().CreateGameObject("M")->AddComponent<Marker>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(0.05f);
  }
};

TEST_F(CoroutineHandleTest, StoppingOneSequenceLeavesTheOthersRunning) {
  CoroutineHandle a = marker->StartCoroutine(marker->Ticks("a", 3));
  CoroutineHandle b = marker->StartCoroutine(marker->Ticks("b", 3));
  EXPECT_TRUE(a);
  EXPECT_NE(a, b);
  Frames(2);  // 0.1 s
  marker->StopCoroutine(a);
  EXPECT_FALSE(engine.coroutines().IsRunning(a));
  EXPECT_TRUE(engine.coroutines().IsRunning(b));
  // Brings the total to 0.4 s, past b's last mark at 0.3 s.
  Frames(6);
  EXPECT_EQ(marker->marks, (std::vector<std::string>{"a0", "b0", "b1", "b2"}));
  EXPECT_FALSE(engine.coroutines().IsRunning(b));  // finished
  marker->StopCoroutine(b);                        // a finished one is ignored
  marker->StopCoroutine({});
}

TEST_F(CoroutineHandleTest, StoppingASequenceStopsTheChildItAwaits) {
  CoroutineHandle outer = marker->StartCoroutine(marker->Outer());
  Frames(2);
  EXPECT_EQ(marker->marks, std::vector<std::string>{"inner0"});
  marker->StopCoroutine(outer);
  // Another 0.5 s, enough for inner1, inner2 and "outer done" had the child lived on.
  Frames(10);
  EXPECT_EQ(marker->marks, std::vector<std::string>{"inner0"});
  EXPECT_EQ(engine.coroutines().count(), 0u);
}

}  // namespace
}  // namespace lancers
