#pragma once
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/RunOptions.h"

namespace lancers {

class Engine;
struct SessionHooks;

class WindowPresenter;
struct WindowRequest;

// What a run takes from the rest of the program; tests put stand-ins here.
struct RunEnvironment {
  // Fills the session hooks once the scene is loaded (camera mapping, clicks).
  std::function<void(Engine&, SessionHooks&)> bindHooks;
  // Opens the window side of a windowed run; null with the error set when there is none.
  std::function<std::unique_ptr<WindowPresenter>(Engine&, const WindowRequest&, std::string&)>
      openWindow;
  // BindSessionHooks and OpenWindowPresenter.
  static RunEnvironment Default();
};

// Runs the game as `options` ask: loads the scene, runs frames (headless on virtual time, or in
// a window on real time) until quit or a limit, records, dumps the scene. Problems go to `err`.
// Returns 0, or 2 for a bad scene or script, a run that cannot start, or a failed output.
int RunGame(const RunOptions& options, std::ostream& err);
int RunGame(const RunOptions& options, std::ostream& err, const RunEnvironment& environment);

}  // namespace lancers
