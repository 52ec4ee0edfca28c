/*
 * Drives a test engine through a session pump and checks what reaches the input state, the
 * components and the recording. A script is parsed and handed to the pump before it is installed;
 * each engine frame then applies the events whose time has come. Positions in world space and
 * clicks go through hooks, which a test sets after building the fixture and before its first
 * frame. An event that cannot be applied leaves an error and asks the engine to quit.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/input/SessionPump.h"
#include "platform/input/SessionScript.h"
#include "tests/platform/core/CoreTestTypes.h"
#include "tests/support/TempDir.h"

namespace lancers {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// A test engine with the one Everything of a small scene and a pump playing `script`.
struct PumpFixture {
  // Must stay the first member: the pump and the input reference below are initialised from its
  // engine, and members are built in the order they are declared.
  test::TestEngine t;
  SessionPump pump{t.engine};
  Input& input = t.engine.input();
  std::string error;

  explicit PumpFixture(const std::string& script) {
    EXPECT_EQ(t.LoadJson(R"({"objects": [{"name": "E", "components": [{"type": "Everything"}]}]})"),
              "");
    std::istringstream in(script);
    auto read = SessionScript::Read(in, "s.jsonl", error);
    EXPECT_TRUE(read) << error;
    // The name passed here is what error messages start with, as in "s.jsonl:1:".
    if (read) pump.SetScript(std::make_unique<SessionPlayer>(read->events, "s.jsonl"));
    pump.Install();
  }
  void Frame() { t.engine.Frame(kDt); }
  int count() { return t.engine.activeScene().FindObjectOfType<test::Everything>()->count; }
};

// Frame n (from 1) of a 1/60 s run reaches real time n/60: an event at 0.04 lands in frame 3.
TEST(SessionPump, ScriptEventsReachTheInputStateOnTheirFrame) {
  // The frame times decide the landing: 0.06 falls in frame 4, both events at 0.08 in frame 5, and
  // 0.11 in frame 7. Frame 6, at 0.1, has no event and shows a key that is held but no longer
  // newly down.
  PumpFixture f(R"({"t": 0.04, "pointer": "down", "screen": [100, 50]}
{"t": 0.06, "pointer": "move", "screen": [110, 60]}
{"t": 0.08, "pointer": "up"}
{"t": 0.08, "key": "RightArrow", "action": "down"}
{"t": 0.11, "key": "RightArrow", "action": "up"})");
  f.Frame();
  f.Frame();
  // Two frames reach 0.0333, still short of 0.04.
  EXPECT_FALSE(f.input.pointerDown());
  f.Frame();  // 0.05
  EXPECT_TRUE(f.input.pointerDown());
  EXPECT_EQ(f.input.pointerPosition(), Vector2(100, 50));
  f.Frame();  // 0.0667
  // Down is true just in the frame of the press; held takes over from the next one.
  EXPECT_FALSE(f.input.pointerDown());
  EXPECT_TRUE(f.input.pointerHeld());
  EXPECT_EQ(f.input.pointerPosition(), Vector2(110, 60));
  f.Frame();  // 0.0833
  EXPECT_TRUE(f.input.pointerUp());
  EXPECT_TRUE(f.input.keyDown("RightArrow"));
  EXPECT_EQ(f.input.axisRaw("Horizontal"), 1.0f);
  f.Frame();
  EXPECT_TRUE(f.input.keyHeld("RightArrow"));
  EXPECT_FALSE(f.input.keyDown("RightArrow"));
  f.Frame();  // 0.1167
  EXPECT_TRUE(f.input.keyUp("RightArrow"));
  EXPECT_EQ(f.input.axisRaw("Horizontal"), 0.0f);
  EXPECT_EQ(f.pump.error(), "");
}

TEST(SessionPump, TouchesCallsAndQuitApplyOnTheirFrame) {
  PumpFixture f(R"({"t": 0.01, "touch": "began", "finger": 4, "screen": [5, 6]}
{"t": 0.03, "call": "Everything.Add", "arg": 5}
{"t": 0.03, "call": "Everything.Bump"}
{"t": 0.05, "quit": true})");
  f.Frame();
  ASSERT_EQ(f.input.touches().size(), 1u);
  EXPECT_EQ(f.input.touches()[0].fingerId, 4);
  EXPECT_TRUE(f.input.pointerDown());  // the first finger drives the pointer
  EXPECT_EQ(f.count(), 0);
  f.Frame();
  // Both calls share the time 0.03 and run in the same frame: 5 from Add and 1 from Bump.
  EXPECT_EQ(f.count(), 6);
  EXPECT_FALSE(f.t.engine.quitRequested());
  // As a float, 1/60 is rounded slightly up, so three frames come to just over 0.05 and the quit
  // is due here.
  f.Frame();
  EXPECT_TRUE(f.t.engine.quitRequested());
}

TEST(SessionPump, CallsReachAComponentKeptAcrossSceneLoads) {
  PumpFixture f(R"({"t": 0.01, "call": "Everything.Add", "arg": 2})");
  // Found while the object is still an ordinary part of the scene; the pointer is then used to
  // read the count after the object has been marked to be kept.
  auto* kept = f.t.engine.activeScene().FindObjectOfType<test::Everything>();
  DontDestroyOnLoad(kept->gameObject());
  f.Frame();
  EXPECT_EQ(f.pump.error(), "");
  EXPECT_EQ(kept->count, 2);
}

TEST(SessionPump, WorldPositionsAndClicksGoThroughTheHooks) {
  PumpFixture f(R"({"t": 0, "pointer": "down", "world": [1.5, -2]}
{"t": 0, "click": "Canvas/Go"})");
  std::vector<std::string> clicked;
  // Stands in for a camera by scaling by 100, so (1.5, -2) becomes (150, -200).
  f.pump.hooks().worldToScreen = [](Vector2 w) { return std::optional<Vector2>(w * 100.0f); };
  f.pump.hooks().click = [&](const std::string& path) {
    clicked.push_back(path);
    // An empty string reports success; any other text becomes the pump's error, as the "no Nope"
    // case below shows.
    return std::string();
  };
  f.Frame();
  EXPECT_EQ(f.pump.error(), "");
  EXPECT_EQ(f.input.pointerPosition(), Vector2(150, -200));
  EXPECT_EQ(clicked, std::vector<std::string>{"Canvas/Go"});
}

TEST(SessionPump, EventsThatCannotApplyStopTheRunNamingTheLine) {
  struct Case {
    const char* script;
    std::function<void(SessionHooks&)> hooks;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"t": 0, "pointer": "down", "world": [1, 2]})", [](SessionHooks&) {},
       "s.jsonl:1: a \"world\" position needs a camera"},
      {"\n"
       R"({"t": 0, "pointer": "move", "world": [1, 2]})",
       [](SessionHooks& h) { h.worldToScreen = [](Vector2) { return std::optional<Vector2>(); }; },
       "s.jsonl:2: a \"world\" position needs a camera, and the scene has none"},
      {R"({"t": 0, "click": "Nope"})", [](SessionHooks&) {}, "s.jsonl:1: \"click\" needs"},
      {R"({"t": 0, "click": "Nope"})",
       [](SessionHooks& h) { h.click = [](const std::string&) { return std::string("no Nope"); }; },
       "s.jsonl:1: no Nope"},
      {R"({"t": 0, "call": "Recorder.Jump"})", [](SessionHooks&) {},
       "s.jsonl:1: the active scene has no active Recorder"},
  };
  for (const Case& c : cases) {
    PumpFixture f(c.script);
    c.hooks(f.pump.hooks());
    f.Frame();
    // rfind from position 0 matches at the very start or not at all, so this is a test for a
    // prefix.
    EXPECT_EQ(f.pump.error().rfind(c.expected, 0), 0u) << c.script << " -> " << f.pump.error();
    EXPECT_TRUE(f.t.engine.quitRequested());
  }
}

TEST(SessionPump, RecordsLiveAndScriptedEventsAsAppliedAndQuitsWhenTheWindowCloses) {
  testing::TempDir dir;
  ASSERT_TRUE(dir.ok());
  PumpFixture f(R"({"t": 0.02, "pointer": "down", "world": [1, 1]})");
  // The recording must hold the converted screen position, (1, 1) * 10, so that a replay needs no
  // camera.
  f.pump.hooks().worldToScreen = [](Vector2 w) { return std::optional<Vector2>(w * 10.0f); };
  auto recorder = std::make_unique<SessionRecorder>();
  std::string error;
  SessionHeader header;
  header.seed = 5;
  ASSERT_TRUE(recorder->Open(dir.File("rec.jsonl"), header, error)) << error;
  f.pump.SetRecorder(std::move(recorder));
  int polls = 0;
  f.pump.SetLiveSource([&](std::vector<SessionEvent>& out) {
    ++polls;
    if (polls == 1) {
      SessionEvent key;
      key.kind = SessionEventKind::Key;
      key.text = "Escape";
      key.keyDown = true;
      out.push_back(key);
    }
    // False on the third poll means that the window has closed.
    return polls < 3;
  });
  f.Frame();
  EXPECT_TRUE(f.input.keyDown("Escape"));
  f.Frame();
  f.Frame();
  EXPECT_TRUE(f.pump.windowClosed());
  EXPECT_TRUE(f.t.engine.quitRequested());

  std::ifstream in(dir.File("rec.jsonl"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Times are added up frame by frame as doubles, since the recorded text must match digit for
  // digit. The press scripted for 0.02 is recorded at t2, when it was applied.
  const double t1 = kDt, t2 = t1 + kDt, t3 = t2 + kDt;
  const std::vector<std::string> expected = {
      R"({"session":{"seed":5}})",
      R"({"t":)" + Json(t1).dump() + R"(,"key":"Escape","action":"down"})",
      R"({"t":)" + Json(t2).dump() + R"(,"pointer":"down","screen":[10.0,10.0]})",
      R"({"t":)" + Json(t3).dump() + R"(,"quit":true})",
  };
  EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace lancers
