/*
 * Runs whole game sessions from options built in code and judges them by what they leave behind:
 * the exit status, the text on the output stream, and the dump, recording and log files. The
 * fixture gives each test its own temporary folder and a headless set of options, which the test
 * completes before calling RunGame. Where a session needs a window or a pointer binding, the test
 * swaps one function of a RunEnvironment, and FakeWindow plays the display. A headless session
 * must be given an end, such as a frame count or a script that quits. One test starts the built
 * program instead.
 */
#include "app/GameRunner.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "app/WindowPresenter.h"
#include "platform/core/Engine.h"
#include "platform/input/SessionHooks.h"
#include "tests/support/TempDir.h"

namespace lancers {
namespace {

const std::string kScripts = std::string(LANCERS_TEST_FIXTURES) + "/scripts";

// A file that cannot be opened reads as an empty string, so a missing dump shows up as a failed
// search for its content and not as an error of its own.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// the run that reads it starts.
void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class GameRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.ok()); }
  // Leaves the scene and the end of the run unset. Each test must add frames, a script or a
  // window, or the run is refused, which the "no end" case relies on.
  RunOptions Headless() const {
    RunOptions o;
    o.headless = true;
    o.dataDir = dir.File("data");
    return o;
  }
  // Replaces err on each call, so it holds the text of the latest run alone. Tests that pass their
  // own environment call RunGame directly and leave err untouched.
  int Run(const RunOptions& o) {
    std::ostringstream out;
    const int status = RunGame(o, out);
    err = out.str();
    return status;
  }

  testing::TempDir dir;
  std::string err;
};

TEST_F(GameRunnerTest, HeadlessLoopTestRunsItsFramesAndSavesTheSettings) {
  RunOptions o = Headless();
  o.scene = "LoopTest";
  o.frames = 30;
  o.dumpSceneFile = dir.File("dump.json");
  o.logFile = dir.File("run.log");
  EXPECT_EQ(Run(o), kExitOk) << err;
  // The run must be silent: a single warning fails the test even if the status is right.
  EXPECT_EQ(err, "");
  EXPECT_NE(ReadFile(o.dumpSceneFile).find("\"Spinner\""), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(o.logFile));
  EXPECT_TRUE(std::filesystem::exists(dir.File("data/prefs.sqlite")));
}

TEST_F(GameRunnerTest, RunsThatCannotStartExitWithStatusTwoAndSayWhy) {
  // The speed is a string where a number belongs. The expected message locates it by JSON path:
  // object 0, component 0, then the key.
  WriteFile(
      dir.File("bad.json"),
      R"({"objects": [{"name": "S", "components": [{"type": "Spinner", "degreesPerSecond": "fast"}]}]})");
  // The first line is valid and the fault sits in the second, so the expected "bad.jsonl:2:" also
  // proves that lines are counted from one.
  WriteFile(dir.File("bad.jsonl"),
            "{\"t\": 0, \"quit\": true}\n{\"t\": 1, \"key\": \"Enter\", "
            "\"action\": \"down\"}\n");
  WriteFile(dir.File("call.jsonl"),
            "{\"t\": 0, \"call\": \"Spinner.Spin\"}\n{\"t\": 1, \"quit\": true}\n");
  struct Case {
    const char* name;
    // Applied to a fresh set of headless options, so a case states just what differs from them.
    std::function<void(RunOptions&)> change;
    // Pieces that must all occur in the message, in whatever order; the wording between them is
    // free to change.
    std::vector<std::string> expected;
  };
  const std::string badScene = dir.File("bad.json");
  const Case cases[] = {
      {"bad scene value",
       [&](RunOptions& o) { o.frames = 1, o.scene = badScene; },
       {badScene, "/objects/0/components/0/degreesPerSecond"}},
      {"unknown scene",
       [](RunOptions& o) { o.frames = 1, o.scene = "Nowhere"; },
       {"no scene \"Nowhere\""}},
      {"bad script line",
       [&](RunOptions& o) { o.scriptFile = dir.File("bad.jsonl"); },
       {"bad.jsonl:2: unknown key \"Enter\""}},
      {"unknown operation",
       [&](RunOptions& o) { o.scriptFile = dir.File("call.jsonl"); },
       {"call.jsonl:1: Spinner has no operation \"Spin\""}},
      {"missing script",
       [&](RunOptions& o) { o.scriptFile = dir.File("none.jsonl"); },
       {"none.jsonl", "cannot open"}},
      {"no end", [](RunOptions&) {}, {"--seconds", "--frames"}},
      {"screenshot headless",
       [](RunOptions& o) {
         o.frames = 1, o.screenshots = {{"a.png", 1}};
       },
       {"--screenshot needs a window", "SDL_VIDEODRIVER=offscreen"}},
      {"unwritable frame log",
       [](RunOptions& o) { o.frames = 1, o.scene = "LoopTest", o.frameLogFile = "/no/such/f.txt"; },
       {"--frame-log: cannot write /no/such/f.txt"}},
      {"no window",
       [](RunOptions& o) { o.headless = false, o.frames = 1; },
       {"no window could be opened", "--headless", "SDL_VIDEODRIVER=offscreen"}},
  };
  for (const Case& c : cases) {
    RunOptions o = Headless();
    c.change(o);
    EXPECT_EQ(Run(o), kExitUsage) << c.name;
    // The case name goes into each failure, since all cases share these few checks.
    for (const std::string& part : c.expected)
      EXPECT_NE(err.find(part), std::string::npos) << c.name << ": " << err;
  }
}

// The scene's TapTrail drops dots at random turns where the pointer goes down, so its dump
// depends on the seed, on every input event and on the frame each one landed in.
TEST_F(GameRunnerTest, ReplayingARecordingGivesTheSameSceneByteForByte) {
  RunOptions first = Headless();
  first.seed = 42;
  // A step of 0.02 s, which the replay below does not repeat.
  first.frameDt = 1.0f / 50.0f;
  first.scene = kScripts + "/TapTrail.json";
  first.scriptFile = kScripts + "/taps.jsonl";
  first.recordFile = dir.File("rec.jsonl");
  first.dumpSceneFile = dir.File("first.json");
  ASSERT_EQ(Run(first), kExitOk) << err;
  const std::string dump = ReadFile(first.dumpSceneFile);
  // These three values show that the taps, the key and the script's call had their effect. Without
  // them, two dumps of an untouched scene would compare equal and prove nothing.
  EXPECT_NE(dump.find("\"dots\": 3"), std::string::npos) << dump;
  EXPECT_NE(dump.find("\"flips\": 1"), std::string::npos) << dump;
  EXPECT_NE(dump.find("\"nudged\": 0.75"), std::string::npos) << dump;

  // Seed, scene and frame step come from the recording's first line.
  RunOptions replay = Headless();
  // The recording is itself a session script, so it is played through the same option as a
  // handwritten one.
  replay.scriptFile = first.recordFile;
  replay.dumpSceneFile = dir.File("replay.json");
  ASSERT_EQ(Run(replay), kExitOk) << err;
  EXPECT_EQ(ReadFile(replay.dumpSceneFile), dump);

  // An explicit option wins over the recording's.
  replay.seed = 43;
  ASSERT_EQ(Run(replay), kExitOk) << err;
  EXPECT_NE(ReadFile(replay.dumpSceneFile), dump);
}

TEST_F(GameRunnerTest, TheHookBinderServesWorldPositions) {
  WriteFile(dir.File("world.jsonl"),
            "{\"t\": 0, \"pointer\": \"down\", \"world\": [2, 3]}\n{\"t\": 0.1, \"quit\": true}\n");
  RunOptions o = Headless();
  o.scene = kScripts + "/TapTrail.json";
  o.scriptFile = dir.File("world.jsonl");
  o.dumpSceneFile = dir.File("dump.json");
  std::ostringstream out;
  RunEnvironment environment = RunEnvironment::Default();
  environment.bindHooks = [](Engine&, SessionHooks& hooks) {
    // A fixed scale of 100 takes the place of a camera: the script's world point (2, 3) becomes
    // the screen point (200, 300).
    hooks.worldToScreen = [](Vector2 w) { return std::optional<Vector2>(w * 100.0f); };
  };
  const int status = RunGame(o, out, environment);
  ASSERT_EQ(status, kExitOk) << out.str();
  const std::string dump = ReadFile(o.dumpSceneFile);
  EXPECT_NE(dump.find("\"Dot\""), std::string::npos);
  EXPECT_NE(dump.find("\"dots\": 1"), std::string::npos);

  // The same options with the default binder, where this scene offers no camera to convert the
  // point, so the run is refused. The stream still holds the first run's text, which the search
  // simply passes over.
  EXPECT_EQ(RunGame(o, out, RunEnvironment::Default()), kExitUsage);
  EXPECT_NE(out.str().find("world.jsonl:1: a \"world\" position needs a camera"), std::string::npos)
      << out.str();
}

// A window that reports one key press, then closes on its fifth poll.
struct FakeWindow {
  int polls = 0;
  std::vector<std::string> shots;

  // The presenter belongs to the run and is gone afterwards, so the counts live here, where the
  // test can read them. The lambda keeps a pointer to this object, which must outlive the run.
  RunEnvironment Environment() {
    RunEnvironment environment = RunEnvironment::Default();
    environment.openWindow = [this](Engine&, const WindowRequest&, std::string&) {
      return std::unique_ptr<WindowPresenter>(new Presenter(*this));
    };
    return environment;
  }

  class Presenter : public WindowPresenter {
   public:
    explicit Presenter(FakeWindow& window) : window_(window) {}
    bool Poll(std::vector<SessionEvent>& out) override {
      // Counts before comparing, so the key arrives with the second poll. Polls one to four return
      // true and the fifth returns false, which ends the run.
      if (++window_.polls == 2) {
        SessionEvent key;
        key.kind = SessionEventKind::Key;
        key.text = "Space";
        key.keyDown = true;
        out.push_back(key);
      }
      return window_.polls < 5;
    }
    // Notes the path and writes no file, so the tests can check which shots were taken and in what
    // order.
    bool SaveScreenshot(const std::string& path, std::string&) override {
      window_.shots.push_back(path);
      return true;
    }
    // Fixed numbers that the frame log test expects back as "2.500 1.250 3".
    RenderTimes LastRenderTimes() const override { return {2.5, 1.25, 3}; }

   private:
    FakeWindow& window_;
  };
};

TEST_F(GameRunnerTest, AWindowedRunTakesLiveInputAndScreenshotsAndEndsWhenTheWindowCloses) {
  FakeWindow window;
  RunOptions o = Headless();
  o.headless = false;
  o.scene = kScripts + "/TapTrail.json";
  // The first shot is due at once, the second after 1000 s, long after the window has closed. A
  // shot that never came due is reported but leaves the status at success.
  o.screenshots = {{"now.png", 0}, {"late.png", 1000}};
  o.recordFile = dir.File("rec.jsonl");
  o.dumpSceneFile = dir.File("dump.json");
  std::ostringstream out;
  ASSERT_EQ(RunGame(o, out, window.Environment()), kExitOk) << out.str();
  EXPECT_EQ(window.polls, 5);
  EXPECT_EQ(window.shots, std::vector<std::string>{"now.png"});
  EXPECT_NE(out.str().find("before --screenshot late.png was due"), std::string::npos);
  // The Space press went through the live input path and reached the scene exactly once.
  EXPECT_NE(ReadFile(o.dumpSceneFile).find("\"flips\": 1"), std::string::npos);
  const std::string recording = ReadFile(o.recordFile);
  EXPECT_NE(recording.find("\"key\":\"Space\",\"action\":\"down\""), std::string::npos);
  EXPECT_NE(recording.find("\"quit\":true}\n"), std::string::npos) << recording;
}

TEST_F(GameRunnerTest, AWindowGivenAFrameStepStepsByItInsteadOfTheWallClock) {
  FakeWindow window;
  RunOptions o = Headless();
  o.headless = false;
  o.scene = kScripts + "/TapTrail.json";
  // The early shot is due at 0.15 s, three steps of 0.05 s. The late one at 0.3 s would take a
  // sixth step, which five polls cannot give.
  o.frameDt = 0.05f;
  // Five polls are at most five frames: 0.25 s of game time, however long they really take.
  o.screenshots = {{"early.png", 0.15}, {"late.png", 0.3}};
  std::ostringstream out;
  ASSERT_EQ(RunGame(o, out, window.Environment()), kExitOk) << out.str();
  EXPECT_EQ(window.shots, std::vector<std::string>{"early.png"});
  EXPECT_NE(out.str().find("before --screenshot late.png was due"), std::string::npos);
}

// Frame numbers and real times are exact; the measured frame time is whatever it was.
TEST_F(GameRunnerTest, TheFrameLogHasALinePerFrameWithTheWindowsDrawAndPresentTimes) {
  struct Case {
    const char* name;
    bool window;
    // Expected rows in the order frame, time, draw, present, textures. The window case has five of
    // them because the frame of the closing poll is still run and logged.
    std::vector<std::string> lines;  // all but frame_ms
  };
  const Case cases[] = {
      {"headless", false, {"1 0.050000 0.000 0.000 0", "2 0.100000 0.000 0.000 0"}},
      {"window",
       true,
       {"1 0.050000 2.500 1.250 3", "2 0.100000 2.500 1.250 3", "3 0.150000 2.500 1.250 3",
        "4 0.200000 2.500 1.250 3", "5 0.250000 2.500 1.250 3"}},
  };
  for (const Case& c : cases) {
    // A new window for each case, since the poll count decides when the run ends. The headless
    // case never needs it.
    FakeWindow window;
    RunOptions o = Headless();
    o.headless = !c.window;
    o.scene = kScripts + "/TapTrail.json";
    o.frameDt = 0.05f;
    // The windowed case sets no limit and ends through its fifth poll.
    if (!c.window) o.frames = 2;
    o.frameLogFile = dir.File("frames.txt");
    std::ostringstream out;
    ASSERT_EQ(RunGame(o, out, window.Environment()), kExitOk) << c.name << ": " << out.str();
    std::istringstream log(ReadFile(o.frameLogFile));
    std::string line;
    std::getline(log, line);
    EXPECT_EQ(line, "# frame time_s frame_ms draw_ms present_ms textures") << c.name;
    std::vector<std::string> lines;
    while (std::getline(log, line)) {
      // Splits the row so that the measured time can be checked for being a number that is not
      // negative, then left out of the exact comparison.
      std::istringstream fields(line);
      std::string frame, time, frameMs, drawMs, presentMs, textures;
      fields >> frame >> time >> frameMs >> drawMs >> presentMs >> textures;
      EXPECT_GE(std::stod(frameMs), 0.0) << c.name << ": " << line;
      lines.push_back(frame + " " + time + " " + drawMs + " " + presentMs + " " + textures);
    }
    EXPECT_EQ(lines, c.lines) << c.name;
  }
}

// The arguments go to the shell unquoted, so they must not hold spaces or shell characters. A
// program ended by a signal gives -1, which equals no expected status.
int RunBinary(const std::string& args) {
  const int raw = std::system((std::string(LANCERS_BINARY) + " " + args + " 2>/dev/null").c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST_F(GameRunnerTest, TheProgramRunsHeadlessAndRejectsUnknownOptions) {
  EXPECT_EQ(RunBinary("--headless --frames 20 --scene LoopTest --data-dir " + dir.File("data")),
            kExitOk);
  EXPECT_EQ(RunBinary("--headless --frames 20 --bogus"), kExitUsage);
}

TEST_F(GameRunnerTest, ScriptClicksAndPointerPressesReachTheSandboxButton) {
  // A click by path, then a real press and release over the button at the bottom centre.
  WriteFile(dir.File("spawn.jsonl"),
            "{\"t\": 0.2, \"click\": \"Canvas/SpawnButton\"}\n"
            "{\"t\": 0.4, \"pointer\": \"down\", \"screen\": [270, 50]}\n"
            "{\"t\": 0.5, \"pointer\": \"up\"}\n"
            "{\"t\": 0.6, \"pointer\": \"down\", \"world\": [0, 4]}\n"
            "{\"t\": 0.7, \"pointer\": \"up\"}\n"
            "{\"t\": 1.0, \"quit\": true}\n");
  RunOptions o = Headless();
  o.scene = "Sandbox";
  o.scriptFile = dir.File("spawn.jsonl");
  o.dumpSceneFile = dir.File("dump.json");
  ASSERT_EQ(Run(o), kExitOk) << err;
  const std::string dump = ReadFile(o.dumpSceneFile);
  // The click by path makes the first box and the screen press with its release makes the second.
  EXPECT_NE(dump.find("\"Box 1\""), std::string::npos);
  EXPECT_NE(dump.find("\"Box 2\""), std::string::npos);
  EXPECT_EQ(dump.find("\"Box 3\""), std::string::npos) << "a press in the world is no click";
}

TEST_F(GameRunnerTest, WithoutASceneTheRunStartsOnTheMatchSceneAtBuildIndexOne) {
  RunOptions o = Headless();
  // Two frames give the run an end while the scene stays unset, so the default is what gets
  // dumped.
  o.frames = 2;
  o.dumpSceneFile = dir.File("dump.json");
  EXPECT_EQ(Run(o), kExitOk) << err;
  EXPECT_NE(ReadFile(o.dumpSceneFile).find("\"name\": \"Match\""), std::string::npos);
}

}  // namespace
}  // namespace lancers
