/*
 * Declares the command-line options of `lancers author` on a CLI11 subcommand and binds them to
 * the fields of the caller's AuthorArgs. CLI11 keeps references to those fields and writes them
 * during the later parse, so the struct has to outlive it.
 */
#include "app/AuthorCommandLine.h"

#include <CLI/CLI.hpp>

#include "app/AuthorCommand.h"

namespace lancers {

CLI::App* AddAuthorCommand(CLI::App& app, AuthorArgs& args) {
  CLI::App* author =
      app.add_subcommand("author", "Draw opponent carts from a stroke library and write them");
  // `required()` on a subcommand's option is enforced only when that subcommand is used, so a
  // plain game run needs neither this nor --out.
  author->add_option("strokes", args.strokesFile, "The stroke library (JSON)")
      ->required()
      ->type_name("FILE");
  author->add_option("--out", args.outDir, "Folder the templates are written to")
      ->required()
      ->type_name("DIR");
  author
      ->add_option("--blueprint", args.blueprint,
                   "Blueprint for entries that name none (a cart template's resource path)")
      ->type_name("PATH");
  author->add_option("--only", args.only, "Author only these entries (repeatable)")
      ->type_name("NAME");
  // CLI11 leaves a bound field alone when its option is absent, so "Match" comes from the
  // initializer in AuthorArgs.
  author->add_option("--scene", args.scene, "Scene whose drawing stage is used (default Match)")
      ->type_name("NAME");
  author->add_option("--asset-dir", args.assetDir, "Asset folder (default: the game's own)")
      ->type_name("DIR");
  author->add_option("--log", args.logFile, "Write the engine's log of the run to FILE")
      ->type_name("FILE");
  author->footer(
      "Each entry's strokes are drawn on its blueprint headless, welded as at the fight start, "
      "turned into an opponent and written as <DIR>/<name>.json. See docs/authoring.md.\n"
      "Exit status: 0 all written, 1 some entries made no usable cart, 2 bad input, 3 a write "
      "failed.");
  return author;
}

}  // namespace lancers
