/*
 * Runs one game session, in a window or headless, from parsed options to an exit status. A script
 * is loaded first because its header fills the options the command line left open; then the limits
 * and output paths are checked, and only after that are the log, the data folder, the engine, the
 * window and the scene set up. Input from the window and the script reaches the engine through a
 * session pump, which can also record it. A frame loop then steps the engine until a quit, a limit
 * or a failed screenshot, and the finishing step checks the outputs, dumps the scene and saves the
 * settings.
 */
#include "app/GameRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "app/RegisterTypes.h"
#include "app/SessionHookBinding.h"
#include "app/StoreGuard.h"
#include "app/WindowPresenter.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneWriter.h"
#include "platform/input/SessionJson.h"
#include "platform/input/SessionPump.h"
#include "platform/input/SessionScript.h"
#include "platform/system/DataDir.h"
#include "platform/system/FrameLoop.h"
#include "platform/system/Log.h"
#include "platform/system_backend/SettingsStore.h"
#include "services/AnalyticsLog.h"
#include "services/ServicesSetup.h"

namespace lancers {
namespace {

constexpr float kDefaultFrameDt = 1.0f / 60.0f;
constexpr uint64_t kDefaultSeed = 1;
// A run without --scene starts on the first scene of the build list, the loading scene, which
// loads the match scene (build index 1).
constexpr size_t kStartSceneIndex = 0;
// Integer division gives 8333 microseconds, which holds a window to about 120 frames a second.
constexpr auto kShortestWindowFrame = std::chrono::microseconds(1000000 / 120);

// The options of the run after a recorded session header filled what the command line left
// open.
struct Resolved {
  uint64_t seed = kDefaultSeed;
  float frameDt = kDefaultFrameDt;
  bool fixedStep = false;  // a window steps by frameDt too, not by the wall clock
  std::optional<double> seconds;
  std::optional<long> frames;
  int width = 540;
  int height = 960;
  std::optional<std::string> ads;
  std::optional<std::string> scene;
};

// Each value but fixedStep is taken from the command line, else from the recorded header, else
// from the default. A missing header is treated as an empty one.
Resolved Resolve(const RunOptions& o, const std::optional<SessionHeader>& header) {
  Resolved r;
  const SessionHeader h = header.value_or(SessionHeader{});
  r.seed = o.seed.value_or(h.seed.value_or(kDefaultSeed));
  r.frameDt = o.frameDt.value_or(h.frameDt.value_or(kDefaultFrameDt));
  // A step recorded in the header fills frameDt but not this flag, so a windowed replay still
  // follows the wall clock unless --frame-dt is given.
  r.fixedStep = o.frameDt.has_value();
  // The limit is one choice: an explicit --seconds or --frames replaces the recorded one.
  if (o.seconds || o.frames) {
    // Copying both clears the other: with --seconds 5, a recorded limit of 600 frames is gone.
    r.seconds = o.seconds;
    r.frames = o.frames;
  } else {
    r.seconds = h.seconds;
    r.frames = h.frames;
  }
  if (o.width && o.height) {
    r.width = *o.width;
    r.height = *o.height;
  } else if (h.width && h.height) {
    r.width = *h.width;
    r.height = *h.height;
  }
  r.ads = o.ads ? o.ads : h.ads;
  r.scene = o.scene ? o.scene : h.scene;
  return r;
}

// Carries one session from start to end. It keeps references to its arguments, so they must
// outlive it, and its log and screenshot state belongs to a single Execute call.
class Run {
 public:
  Run(const RunOptions& options, std::ostream& err, const RunEnvironment& environment)
      : options_(options), err_(err), environment_(environment) {}

  int Execute() {
    std::optional<SessionScript> script;
    if (!options_.scriptFile.empty()) {
      std::string error;
      script = SessionScript::Load(options_.scriptFile, error);
      if (!script) return Fail(error);
    }
    const Resolved r = Resolve(options_, script ? script->header : std::nullopt);
    // Runs before any output is opened, so a path that clashes with the settings store is refused
    // while the store is still untouched.
    if (int status = CheckCanStart(r, script ? &*script : nullptr); status != kExitOk)
      return status;

    if (!options_.logFile.empty()) {
      std::string error;
      if (!Log::OpenFile(options_.logFile, &error)) return Fail("--log: " + error);
      logOpened_ = true;
    }
    int status = RunEngine(r, script);
    // The engine is gone once RunEngine returns, so the log stays open through its shutdown. The
    // file is closed whatever the status, but a failed close replaces only a success.
    if (logOpened_ && !Log::CloseFile() && status == kExitOk)
      status = Fail("--log: cannot write " + options_.logFile);
    return status;
  }

 private:
  int Fail(const std::string& message) {
    err_ << "lancers: " << message << "\n";
    return kExitUsage;
  }

  int CheckCanStart(const Resolved& r, const SessionScript* script) {
    // The frame count is turned into game time: at 1/60 s a day is about 5.18 million frames.
    // Count and step may both come from the recorded header, so the check needs the resolved
    // values.
    if (r.frames && static_cast<double>(*r.frames) * r.frameDt > SessionJson::kMaxRunSeconds)
      return Fail("--frames " + std::to_string(*r.frames) +
                  " would run longer than a day of real time; give fewer frames");
    // An output over the settings store would destroy the player's progress.
    for (const auto& [option, path] : Outputs())
      if (std::string clash = StoreClash(option, path, StorePath()); !clash.empty())
        return Fail(clash);
    if (!options_.headless) return kExitOk;
    if (!options_.screenshots.empty())
      return Fail(
          "--screenshot needs a window; drop --headless (with SDL_VIDEODRIVER=offscreen when "
          "there is no display)");
    if (!r.seconds && !r.frames && !(script && script->HasQuit()))
      return Fail(
          "a headless run needs an end: give --seconds or --frames, or a --script with a quit "
          "event");
    return kExitOk;
  }

  // The store check and the engine both take the folder from here, so the path that is guarded
  // lies in the folder the engine is given.
  std::string DataDir() const {
    return options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
  }
  std::string StorePath() const { return StoreFileIn(DataDir()); }

  // An option that writes a file must be listed here, since CheckCanStart compares just these
  // paths with the settings store.
  std::vector<std::pair<std::string, std::string>> Outputs() const {
    std::vector<std::pair<std::string, std::string>> outputs;
    if (!options_.logFile.empty()) outputs.push_back({"--log", options_.logFile});
    if (!options_.recordFile.empty()) outputs.push_back({"--record", options_.recordFile});
    if (!options_.dumpSceneFile.empty())
      outputs.push_back({"--dump-scene", options_.dumpSceneFile});
    for (const ScreenshotRequest& shot : options_.screenshots)
      outputs.push_back({"--screenshot", shot.path});
    if (!options_.frameLogFile.empty()) outputs.push_back({"--frame-log", options_.frameLogFile});
    if (!options_.analyticsLogFile.empty())
      outputs.push_back({"--analytics-log", options_.analyticsLogFile});
    return outputs;
  }

  int RunEngine(const Resolved& r, std::optional<SessionScript>& script) {
    EngineOptions engineOptions;
    engineOptions.headless = options_.headless;
    engineOptions.frameDt = r.frameDt;
    engineOptions.seed = r.seed;
    engineOptions.assetDir = options_.assetDir;
    engineOptions.dataDir = DataDir();
    if (std::string problem = EnsureDirectory(engineOptions.dataDir); !problem.empty())
      return Fail("--data-dir: " + problem);

    // Declared before the presenter and the pump, which are built on it: locals are destroyed in
    // reverse order, so the engine goes after them.
    Engine engine(engineOptions);
    RegisterAllTypes(engine.registry());
    engine.screen() = {r.width, r.height, options_.fullscreen};
    if (std::string problem = SetUpServices(
            engine, {ChooseAdAnswer(r.ads, options_.headless), options_.analyticsLogFile});
        !problem.empty())
      return Fail(problem);
    if (script) {
      // Needs the types registered above, as the script's calls are checked against the registry.
      if (std::string problem = script->CheckCalls(engine.registry()); !problem.empty())
        return Fail(problem);
    }

    std::unique_ptr<WindowPresenter> presenter;
    if (!options_.headless) {
      std::string error;
      presenter = environment_.openWindow(engine, {r.width, r.height, options_.fullscreen}, error);
      if (!presenter)
        return Fail("no window could be opened (" + error +
                    "). To run without a display, pass --headless, or set "
                    "SDL_VIDEODRIVER=offscreen for an offscreen window.");
    }

    std::string sceneName;
    if (r.scene) {
      sceneName = *r.scene;
    } else if (const auto& list = engine.scenes().buildList(); !list.empty()) {
      sceneName = list.size() > kStartSceneIndex ? list[kStartSceneIndex] : list.front();
    } else {
      return Fail("no --scene given and the build list (scenes/build.json) is empty");
    }
    if (auto error = engine.scenes().LoadSceneNow(sceneName)) return Fail(*error);

    SessionPump pump(engine);
    if (environment_.bindHooks) environment_.bindHooks(engine, pump.hooks());
    if (presenter)
      pump.SetLiveSource([&](std::vector<SessionEvent>& out) { return presenter->Poll(out); });
    // The events are moved out here, so HasQuit and CheckCalls had to come earlier and nothing
    // later may read them.
    if (script)
      pump.SetScript(std::make_unique<SessionPlayer>(std::move(script->events), script->file));
    // The pump owns the recorder; this pointer only lets Finish ask whether writing failed, and is
    // valid while the pump lives. Null means no recording.
    SessionRecorder* recording = nullptr;
    if (!options_.recordFile.empty()) {
      auto recorder = std::make_unique<SessionRecorder>();
      std::string error;
      if (!recorder->Open(options_.recordFile, Header(r, sceneName), error)) return Fail(error);
      recording = recorder.get();
      pump.SetRecorder(std::move(recorder));
    }
    pump.Install();
    if (!options_.frameLogFile.empty()) {
      frameLog_.open(options_.frameLogFile, std::ios::trunc);
      if (!frameLog_) return Fail("--frame-log: cannot write " + options_.frameLogFile);
      frameLog_ << "# frame time_s frame_ms draw_ms present_ms textures\n";
    }

    // The native loop and a browser's frame callback drive the same step; in a page the
    // finish runs after the last frame and this function never returns.
    int status = kExitOk;
    LoopState loop;
    shotTaken_.assign(options_.screenshots.size(), false);
    FrameLoop::Run([&] { return Step(engine, r, presenter.get(), loop, status); },
                   [&] { status = Finish(engine, pump, recording, status); });
    return status;
  }

  // The first failure decides the status, and an early return skips what follows: after a failed
  // run this neither dumps the scene nor saves the settings.
  int Finish(Engine& engine, SessionPump& pump, const SessionRecorder* recording, int loopStatus) {
    for (size_t i = 0; i < options_.screenshots.size(); ++i)
      if (!shotTaken_[i])
        err_ << "lancers: warning: the run ended before --screenshot "
             << options_.screenshots[i].path << " was due\n";
    if (frameLog_.is_open()) {
      // Closing flushes the buffer, so a write that fails only at the end is still seen by the
      // test below.
      frameLog_.close();
      if (!frameLog_) return Fail("--frame-log: cannot write " + options_.frameLogFile);
    }
    if (!pump.error().empty()) return Fail(pump.error());
    if (loopStatus != kExitOk) return loopStatus;
    if (recording && recording->failed())
      return Fail("--record: cannot write " + options_.recordFile);
    if (!options_.analyticsLogFile.empty() && engine.Service<AnalyticsLog>().failed())
      return Fail("--analytics-log: cannot write " + options_.analyticsLogFile);

    if (!options_.dumpSceneFile.empty()) {
      std::ofstream out(options_.dumpSceneFile, std::ios::trunc);
      out << SceneWriter::Dump(
          SceneWriter::WriteScene(engine.activeScene(), &engine.persistentScene()));
      if (!out) return Fail("--dump-scene: cannot write " + options_.dumpSceneFile);
    }
    // A read-only store said so when it opened; the run itself went well.
    if (!engine.settings().IsReadOnly() && !engine.settings().Save())
      return Fail("could not save the settings store");
    return kExitOk;
  }

  // Stores the resolved values and the scene actually loaded, not the bare options, so a replay
  // does not depend on the defaults.
  SessionHeader Header(const Resolved& r, const std::string& sceneName) const {
    SessionHeader h;
    h.seed = r.seed;
    h.scene = sceneName;
    h.frameDt = r.frameDt;
    h.seconds = r.seconds;
    h.frames = r.frames;
    h.width = r.width;
    h.height = r.height;
    // The answer the run used, so a replay (headless, say) answers ads the same way.
    h.ads = AdAnswerName(ChooseAdAnswer(r.ads, options_.headless));
    return h;
  }

  using Clock = std::chrono::steady_clock;

  // frames counts finished frames; last is the time the newest frame began, from which both the
  // next step and the frame pacing are measured.
  struct LoopState {
    long frames = 0;
    Clock::time_point last = Clock::now();
  };

  // One frame of the run; false once it is over (quit, a limit, a failed output in `status`).
  bool Step(Engine& engine, const Resolved& r, WindowPresenter* presenter, LoopState& loop,
            int& status) {
    if (engine.quitRequested()) return false;
    // Limits are tested before the frame, so --frames 0 runs none and --frames 3 stops on the
    // fourth call.
    if (r.frames && loop.frames >= *r.frames) return false;
    // The 1e-9 absorbs rounding in the summed time: a total of 0.9999999995 already meets
    // --seconds 1 instead of costing one more frame.
    if (r.seconds && engine.time().unscaledTime + 1e-9 >= *r.seconds) return false;
    float dt = r.frameDt;
    // The first frame has no earlier one to measure from, so it takes frameDt, as do headless and
    // fixed-step frames.
    if (presenter && loop.frames > 0 && !r.fixedStep) {
      // Windowed runs follow the wall clock; the engine clamps long frames to 1/3 s.
      const Clock::time_point now = Clock::now();
      dt =
          std::min(std::chrono::duration<float>(now - loop.last).count(), SessionJson::kMaxFrameDt);
      loop.last = now;
    } else {
      loop.last = Clock::now();
    }
    const Clock::time_point frameStart = Clock::now();
    engine.Frame(dt);
    ++loop.frames;
    // Logged before the wait below, so frame_ms holds the work and not the idle time.
    if (frameLog_.is_open()) LogFrame(engine, loop.frames, Clock::now() - frameStart, presenter);
    if (!presenter) return true;
    // Without vsync (offscreen, some drivers) a window would spin as fast as the CPU allows; a
    // fixed step is shown no faster than real time.
    if (r.fixedStep)
      FrameLoop::WaitUntil(loop.last + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<float>(r.frameDt)));
    else
      FrameLoop::WaitUntil(loop.last + kShortestWindowFrame);
    for (size_t i = 0; i < options_.screenshots.size(); ++i) {
      const ScreenshotRequest& shot = options_.screenshots[i];
      if (shotTaken_[i] || engine.time().unscaledTime + 1e-9 < shot.seconds) continue;
      // Marked before saving, so Finish does not also report a failed shot as one that was never
      // due.
      shotTaken_[i] = true;
      std::string error;
      if (!presenter->SaveScreenshot(shot.path, error)) {
        status = Fail("--screenshot " + shot.path + ": " + error);
        return false;
      }
    }
    return true;
  }

  // Whole-frame wall time, and the window's share of it spent drawing and presenting.
  void LogFrame(Engine& engine, long frame, std::chrono::steady_clock::duration spent,
                const WindowPresenter* presenter) {
    const WindowPresenter::RenderTimes render =
        presenter ? presenter->LastRenderTimes() : WindowPresenter::RenderTimes{};
    // The columns must keep the order of the heading line written in RunEngine.
    char line[160];
    std::snprintf(line, sizeof line, "%ld %.6f %.3f %.3f %.3f %d\n", frame,
                  engine.time().unscaledTime,
                  std::chrono::duration<double, std::milli>(spent).count(), render.drawMs,
                  render.presentMs, render.texturesMade);
    frameLog_ << line;
  }

  const RunOptions& options_;
  std::ostream& err_;
  const RunEnvironment& environment_;
  bool logOpened_ = false;
  std::ofstream frameLog_;
  std::vector<bool> shotTaken_;  // one per --screenshot
};

}  // namespace

// bindHooks may be left empty, as RunEngine tests it. openWindow is called untested in a windowed
// run and must be set there.
RunEnvironment RunEnvironment::Default() {
  RunEnvironment environment;
  environment.bindHooks = BindSessionHooks;
  environment.openWindow = OpenWindowPresenter;
  return environment;
}

int RunGame(const RunOptions& options, std::ostream& err) {
  // The temporary environment lives until this full expression ends, which covers the whole run
  // that refers to it.
  return RunGame(options, err, RunEnvironment::Default());
}

int RunGame(const RunOptions& options, std::ostream& err, const RunEnvironment& environment) {
  return Run(options, err, environment).Execute();
}

}  // namespace lancers
