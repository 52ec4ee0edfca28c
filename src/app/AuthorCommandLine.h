#pragma once

namespace CLI {
class App;
}

namespace lancers {

struct AuthorArgs;

// Adds the `author` subcommand to `app`, filling `args` when it is parsed.
CLI::App* AddAuthorCommand(CLI::App& app, AuthorArgs& args);

}  // namespace lancers
