/*
 * Checks the queue through which code outside the engine calls an operation on an object by name.
 * Post only leaves the message waiting; the next Frame, or a direct Deliver, finds the object and
 * calls the operation, and RewardSink notes the argument it was given. Messages that nobody can
 * take are dropped with a warning.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "platform/system/LogCapture.h"

namespace lancers {
namespace {

// Stands in for the game's entry object of an outside SDK.
class RewardSink : public Behaviour {
 public:
  std::vector<std::string> got;
  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    // This text is the operation name that a posted message has to give.
    t.Op("RewardCallBack", &RewardSink::RewardCallBack);
  }
  void RewardCallBack(std::string arg) { got.push_back(arg); }
};

struct HostMessageQueueTest : ::testing::Test {
  Engine engine;
  RewardSink* sink = nullptr;
  void SetUp() override {
    engine.registry().Register<RewardSink>("RewardSink");
    GameObject* object = engine.activeScene().CreateGameObject("ShowADManager");
    sink = object->AddComponent<RewardSink>();
    DontDestroyOnLoad(*object);
  }
};

TEST_F(HostMessageQueueTest, MessagesPostedFromAnotherThreadArriveInOrderAtTheNextFrame) {
  std::thread host([this] {
    engine.hostMessages().Post("ShowADManager", "RewardCallBack", std::string("first"));
    engine.hostMessages().Post("ShowADManager", "RewardCallBack", std::string("second"));
  });
  // After the join both posts are certainly made, so an empty list below means that delivery waits
  // for a frame, and got is read without a race.
  host.join();
  EXPECT_TRUE(sink->got.empty());  // nothing runs outside the frame loop
  engine.Frame(1.0f / 60);
  EXPECT_EQ(sink->got, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(engine.hostMessages().pending(), 0u);
}

TEST_F(HostMessageQueueTest, TheKeptObjectStillGetsMessagesWhileTheGameIsStopped) {
  // Stops game time, but Frame must still deliver.
  engine.time().timeScale = 0;
  engine.hostMessages().Post("ShowADManager", "RewardCallBack", std::string("paused"));
  engine.Frame(1.0f / 60);
  EXPECT_EQ(sink->got, (std::vector<std::string>{"paused"}));
}

TEST_F(HostMessageQueueTest, MessagesForNoObjectOrNoOperationAreDroppedWithAWarning) {
  LogCapture log;
  engine.hostMessages().Post("NoSuchObject", "RewardCallBack", std::string("x"));
  engine.hostMessages().Post("ShowADManager", "NoSuchOperation");
  // Delivers without running a frame; neither of the two messages finds a taker, so the result is
  // 0.
  EXPECT_EQ(engine.hostMessages().Deliver(), 0);
  EXPECT_TRUE(log.Contains("host message RewardCallBack: no active object \"NoSuchObject\""));
  EXPECT_TRUE(log.Contains("object \"ShowADManager\" has no such operation"));
  EXPECT_TRUE(sink->got.empty());
}

}  // namespace
}  // namespace lancers
