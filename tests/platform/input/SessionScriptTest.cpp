/*
 * Tests the text form of sessions: reading a script with its optional header, rejecting bad lines,
 * writing events and headers so that they read back exactly, and checking calls against registered
 * operations. Reading and checking calls are separate steps. A call to an unknown component still
 * parses, and the fault shows up when the script is checked against a type registry.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/core/TypeRegistry.h"
#include "platform/input/SessionJson.h"
#include "platform/input/SessionScript.h"
#include "tests/platform/core/CoreTestTypes.h"

namespace lancers {
namespace {

// Reads a script from a string under the name "s.jsonl", which the messages then carry. On failure
// the optional is empty and error holds the reason.
std::optional<SessionScript> ReadText(const std::string& text, std::string& error) {
  std::istringstream in(text);
  return SessionScript::Read(in, "s.jsonl", error);
}

struct BadLine {
  // Printed when a check fails, to tell the cases apart.
  const char* name;
  std::string text;
  const char* expected;  // the whole message must start with the line and contain this
};

TEST(SessionScript, BadLinesAreReportedWithTheirLineNumber) {
  // A valid first line. Cases that put it in front show that the number reported is that of the
  // faulty line, and its time of 0.5 is what makes a following 0.25 go backwards.
  const std::string ok = R"({"t": 0.5, "pointer": "down", "screen": [1, 2]})";
  const BadLine cases[] = {
      {"bad json", ok + "\n{\"t\": 1, \"pointer\": ", "s.jsonl:2: not valid JSON"},
      {"unknown field", ok + "\n\n" + R"({"t": 1, "key": "Space", "action": "up", "x": 1})",
       "s.jsonl:3: unknown field \"x\""},
      {"unknown key", R"({"t": 1, "key": "Spacebar", "action": "down"})",
       "s.jsonl:1: unknown key \"Spacebar\""},
      {"time backwards", ok + "\n" + R"({"t": 0.25, "pointer": "up"})",
       "s.jsonl:2: time goes backwards"},
      {"missing t", R"({"pointer": "up"})", "s.jsonl:1: missing \"t\""},
      {"two events", R"({"t": 1, "pointer": "up", "quit": true})", "more than one event"},
      {"no event", R"({"t": 1})", "s.jsonl:1: no event"},
      {"down needs a position", R"({"t": 1, "pointer": "down"})", "needs a position"},
      {"both spaces", R"({"t": 1, "pointer": "move", "screen": [1, 2], "world": [1, 2]})",
       "not both"},
      {"touch without finger", R"({"t": 1, "touch": "began", "screen": [1, 2]})", "\"finger\""},
      {"bad touch phase", R"({"t": 1, "touch": "lifted", "finger": 0, "screen": [1, 2]})",
       "\"touch\" must be"},
      {"call without dot", R"({"t": 1, "call": "StartFight"})", "Type.Operation"},
      {"key without action", R"({"t": 1, "key": "A"})", "\"action\""},
      {"late header", ok + "\n" + R"({"session": {"seed": 3}})", "s.jsonl:2: the \"session\""},
      {"unknown header field", R"({"session": {"speed": 3}})", "s.jsonl:1: unknown field"},
      {"header frame-dt too long", R"({"session": {"frame-dt": 0.5}})", "frame-dt"},
  };
  for (const BadLine& c : cases) {
    std::string error;
    EXPECT_FALSE(ReadText(c.text, error)) << c.name;
    // Some cases expect just a fragment such as "not both", so the text is searched for anywhere
    // in the message. The check after it makes sure that the message still starts with the file
    // name.
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
    EXPECT_EQ(error.rfind("s.jsonl:", 0), 0u) << c.name << ": " << error;
  }
}

TEST(SessionScript, ReadsEveryKindOfEventAndTheHeader) {
  std::string error;
  auto script = ReadText(
      R"({"session": {"seed": 7, "scene": "LoopTest", "frame-dt": 0.02, "frames": 90, "window": [300, 600], "ads": "decline"}}
{"t": 1.0, "pointer": "down", "world": [-3.0, 1.5]}
{"t": 1.6, "pointer": "up"}
{"t": 1.7, "touch": "moved", "finger": 2, "screen": [270, 480]}
{"t": 2.0, "click": "Canvas/DrawLayer/FightButton"}
{"t": 2.5, "key": "Space", "action": "down"}
{"t": 3.0, "call": "Everything.Add", "arg": 4}
{"t": 9.0, "quit": true})",
      error);
  ASSERT_TRUE(script) << error;
  ASSERT_TRUE(script->header);
  EXPECT_EQ(script->header->seed, 7u);
  EXPECT_EQ(script->header->scene, "LoopTest");
  EXPECT_EQ(script->header->frameDt, 0.02f);
  EXPECT_EQ(script->header->frames, 90);
  EXPECT_EQ(script->header->width, 300);
  EXPECT_EQ(script->header->ads, "decline");
  // Eight lines give seven events, since the header is kept apart.
  ASSERT_EQ(script->events.size(), 7u);
  const auto& e = script->events;
  EXPECT_EQ(e[0].space, CoordinateSpace::World);
  EXPECT_EQ(e[0].position, Vector2(-3.0f, 1.5f));
  EXPECT_EQ(e[0].line, 2);
  EXPECT_EQ(e[1].pointer, PointerAction::Up);
  // A release may come without a position, and the space then says that there is none.
  EXPECT_EQ(e[1].space, CoordinateSpace::None);
  EXPECT_EQ(e[2].kind, SessionEventKind::Touch);
  EXPECT_EQ(e[2].finger, 2);
  EXPECT_EQ(e[2].touchPhase, TouchPhase::Moved);
  EXPECT_EQ(e[3].text, "Canvas/DrawLayer/FightButton");
  EXPECT_TRUE(e[4].keyDown);
  EXPECT_EQ(e[5].arg, OpArg(4));
  EXPECT_TRUE(script->HasQuit());
}

// Values are compared exactly, so the writer must print enough digits for floats and doubles to
// come back unchanged. A recording whose numbers shifted slightly would replay a different
// session.
TEST(SessionScript, WrittenEventsReadBackToTheSameBits) {
  SessionEvent touch;
  touch.kind = SessionEventKind::Touch;
  touch.touchPhase = TouchPhase::Canceled;
  touch.finger = 9;
  touch.space = CoordinateSpace::Screen;
  // Neither number has an exact short decimal form, which makes lost digits show.
  touch.position = {1.0f / 3.0f, 123.456789f};
  SessionEvent call;
  call.kind = SessionEventKind::Call;
  call.text = "Everything.Add";
  call.arg = 0.1f;
  SessionEvent key;
  key.kind = SessionEventKind::Key;
  key.text = "LeftArrow";
  key.keyDown = true;
  // The sum is 0.30000000000000004 as a double, so rounding to fewer digits would turn it into 0.3
  // and fail.
  const double t = 0.1 + 0.2;  // not a short decimal
  for (const SessionEvent& event : {touch, call, key}) {
    SessionEvent back;
    const std::string text = SessionJson::WriteEvent(event, t).dump();
    // Goes through text and a fresh parse, not just the JSON object in memory, as a saved file
    // would. An empty string means that the event was read without a problem.
    ASSERT_EQ(SessionJson::ReadEvent(Json::parse(text), back), "") << text;
    EXPECT_EQ(back.t, t) << text;
    EXPECT_EQ(back.kind, event.kind);
    EXPECT_EQ(back.position, event.position) << text;
    EXPECT_EQ(back.arg, event.arg) << text;
    EXPECT_EQ(back.text, event.text);
    EXPECT_EQ(back.keyDown, event.keyDown);
  }
  SessionHeader header;
  // The largest 64-bit value. A double cannot hold it exactly, so the seed has to stay an integer
  // all the way through.
  header.seed = 18446744073709551615ull;
  header.frameDt = 1.0f / 60.0f;
  header.seconds = 2.5;
  SessionHeader back;
  const Json line = Json::parse(SessionJson::WriteHeader(header).dump());
  // The writer wraps the header in a "session" member, while the reader takes what is inside it.
  ASSERT_EQ(SessionJson::ReadHeader(line["session"], back), "");
  EXPECT_EQ(back.seed, header.seed);
  EXPECT_EQ(back.frameDt, header.frameDt);
  EXPECT_EQ(back.seconds, header.seconds);
}

// The first two calls name real operations, with and without an argument, and must give no
// problem. The others fail on the component type, the operation and the argument's type in turn.
TEST(SessionScript, CallsAreCheckedAgainstTheRegisteredOperations) {
  TypeRegistry registry;
  test::RegisterCoreTestTypes(registry);
  const std::pair<const char*, const char*> cases[] = {
      {R"({"t": 0, "call": "Everything.Add", "arg": 2})", ""},
      {R"({"t": 0, "call": "Everything.Bump"})", ""},
      {R"({"t": 0, "call": "Nothing.Bump"})", "s.jsonl:1: no component type \"Nothing\""},
      {R"({"t": 0, "call": "Everything.Jump"})", "s.jsonl:1: Everything has no operation"},
      {R"({"t": 0, "call": "Everything.Add", "arg": "two"})", "s.jsonl:1: the \"arg\""},
  };
  for (const auto& [text, expected] : cases) {
    std::string error;
    auto script = ReadText(text, error);
    // Even the bad calls are well-formed lines, so reading must succeed before the check can find
    // the fault.
    ASSERT_TRUE(script) << error;
    const std::string problem = script->CheckCalls(registry);
    // An empty expectation needs its own branch: every string starts with an empty prefix, so the
    // prefix test below would accept whatever message came back.
    if (*expected == '\0')
      EXPECT_EQ(problem, "") << text;
    else
      EXPECT_EQ(problem.rfind(expected, 0), 0u) << text << ": " << problem;
  }
}

}  // namespace
}  // namespace lancers
