#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace lancers {
namespace {

// Sequences that note the frame they end in.
class Sequences : public Behaviour {
 public:
  long endedAt = -1;
  int steps = 0;

  Coroutine Flat() {
    co_await WaitSeconds{0.5f};
    co_await WaitSeconds{0.5f};
    endedAt = Time::frameCount();
  }
  Coroutine Inner() { co_await WaitSeconds{0.5f}; }
  Coroutine Middle() { co_await Inner(); }
  Coroutine Outer() {
    co_await Middle();
    co_await WaitSeconds{0.5f};
    endedAt = Time::frameCount();
  }
  Coroutine Nothing() { co_return; }
  // Awaits children that end at once: each costs no frame, as a plain call would.
  Coroutine ManyNothings() {
    for (int i = 0; i < 1000; ++i) co_await Nothing();
    endedAt = Time::frameCount();
  }
  Coroutine Counting() {
    for (;;) {
      co_await NextFrame{};
      ++steps;
    }
  }
};

struct CoroutineTiming : ::testing::Test {
  Engine engine;
  Sequences* seq = nullptr;
  GameObject* object = nullptr;
  void SetUp() override {
    engine.registry().Register<Sequences>("Sequences");
    object = engine.activeScene().CreateGameObject("S");
    seq = object->AddComponent<Sequences>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
  }
};

TEST_F(CoroutineTiming, ANestedWaitEndsInTheSameFrameAsAFlatOne) {
  seq->StartCoroutine(seq->Flat());
  Frames(90);
  long flat = seq->endedAt;
  ASSERT_GT(flat, 0);

  Engine other;
  other.registry().Register<Sequences>("Sequences");
  auto* nested = other.activeScene().CreateGameObject("S")->AddComponent<Sequences>();
  nested->StartCoroutine(nested->Outer());
  for (int i = 0; i < 90; ++i) other.Frame(1.0f / 60);
  EXPECT_EQ(nested->endedAt, flat);
}

TEST_F(CoroutineTiming, ChildrenThatEndAtOnceCostNoFrame) {
  seq->StartCoroutine(seq->ManyNothings());
  EXPECT_EQ(seq->endedAt, 0);  // before the first frame
  EXPECT_EQ(engine.coroutines().count(), 0u);
}

TEST_F(CoroutineTiming, DeactivationStopsSequencesForGoodEvenIfShownAgainAtOnce) {
  seq->StartCoroutine(seq->Counting());
  Frames(3);
  EXPECT_EQ(seq->steps, 3);
  // Hidden and shown again before the sequences' turn in the frame.
  object->SetActive(false);
  object->SetActive(true);
  Frames(3);
  EXPECT_EQ(seq->steps, 3);
  EXPECT_EQ(engine.coroutines().count(), 0u);
  // A sequence started on a hidden object never begins.
  object->SetActive(false);
  EXPECT_FALSE(seq->StartCoroutine(seq->Counting()));
  object->SetActive(true);
  Frames(2);
  EXPECT_EQ(seq->steps, 3);
  // Switching the behaviour off leaves them running.
  seq->StartCoroutine(seq->Counting());
  seq->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(seq->steps, 5);
}

}  // namespace
}  // namespace lancers
