#pragma once

namespace CLI {
class App;
}

namespace lancers {

struct SimArgs;

// Adds the `sim` subcommand to `app`, filling `args` when it is parsed.
CLI::App* AddSimCommand(CLI::App& app, SimArgs& args);

}  // namespace lancers
