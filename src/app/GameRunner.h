#pragma once
#include <functional>
#include <iosfwd>

#include "app/RunOptions.h"

namespace lancers {

class Engine;
struct SessionHooks;

// Fills the session hooks once the scene is loaded (camera mapping, clicks).
using SessionHookBinder = std::function<void(Engine&, SessionHooks&)>;

// Runs the game as `options` ask: loads the scene, runs frames (headless on virtual time, or in
// a window on real time) until quit or a limit, records, dumps the scene. Problems go to `err`.
// Returns 0, or 2 for a bad scene or script, a run that cannot start, or a failed output.
int RunGame(const RunOptions& options, std::ostream& err);
int RunGame(const RunOptions& options, std::ostream& err, const SessionHookBinder& bindHooks);

}  // namespace lancers
