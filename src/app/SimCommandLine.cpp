/*
 * Declares the options of the `sim` subcommand with CLI11 and ties them to the fields of a SimArgs
 * that the caller owns. Nothing is played here: the fields are filled when `app` parses its
 * command line. An option that is not given leaves its field at the SimArgs default, and the help
 * texts repeat those defaults by hand, so the two have to change together.
 */
#include "app/SimCommandLine.h"

#include <CLI/CLI.hpp>

#include "app/SimCommand.h"

namespace lancers {

// The options keep references into `args`, and two callbacks capture it, so it must stay alive and
// in place until parsing is over.
CLI::App* AddSimCommand(CLI::App& app, SimArgs& args) {
  CLI::App* sim = app.add_subcommand(
      "sim", "Play whole matches headless against the opponents and tabulate who wins");
  sim->add_option("--seeds", args.seeds, "Matches per opponent, one per seed (default 5)")
      ->type_name("N");
  // The number parser would take "-1" as 2^64 - 1; a seed is written with digits only.
  const CLI::Validator digitsOnly(
      [](std::string& text) -> std::string {
        // An empty return accepts the text; any other string is the error shown. Empty text needs
        // its own test, because the search finds no wrong character in it either. "12" passes,
        // "-1" and "+1" stop at the sign.
        if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos) return {};
        return "'" + text + "' is not a whole number from 0 to 2^64-1";
      },
      "");
  sim->add_option("--first-seed", args.firstSeed, "The first seed (default 1)")
      ->type_name("S")
      ->check(digitsOnly);
  // Kept as text here; ParseOpponentList defines how ranges and repeats are read.
  sim->add_option("--opponents", args.opponents,
                  "Opponent templates, e.g. 0-9,17 (default all 234)")
      ->type_name("LIST");
  sim->add_option("--wins", args.wins,
                  "The player's wins: 0 to 4 play the scripted first matches, 9, 19, ... a boss "
                  "(default 5: the listed opponents)")
      ->type_name("K");
  sim->add_option("--cart", args.cart,
                  "The stroke-library entry every player cart is drawn from (default: by seed)")
      ->type_name("NAME");
  sim->add_option("--strokes", args.strokesFile,
                  "The stroke library (default assets/authoring/strokes.json)")
      ->type_name("FILE");
  sim->add_flag("--plain", args.plain,
                "Draw the plain shapes a new player draws (assets/authoring/plain-shapes.json) "
                "and hold the drag toward the opponent, never backing off");
  sim->add_option("--jobs,-j", args.jobs, "Match processes at once (default one per core)")
      ->type_name("N");
  // A callback rather than a plain binding, because the value alone cannot show that it was given:
  // an explicit 90 equals the default, yet it must override the shorter cap of a progression.
  sim->add_option_function<double>(
         "--max-seconds",
         [&args](double seconds) {
           args.maxFightSeconds = seconds;
           args.maxSecondsGiven = true;
         },
         "Game seconds a fight may last before it counts as a timeout (default 90; 30 with "
         "--progression, where the player then restarts)")
      ->type_name("S");
  sim->add_option("--csv", args.csvFile, "Write the per-opponent table as CSV")->type_name("FILE");
  sim->add_option("--match-csv", args.matchCsvFile, "Write every match as a line of CSV")
      ->type_name("FILE");
  sim->add_option("--chart", args.chartFile, "Draw the win rates as an SVG chart")
      ->type_name("FILE.svg");
  sim->add_option("--scene", args.scene, "The match scene (default Match)")->type_name("NAME");
  sim->add_option("--asset-dir", args.assetDir, "Asset folder (default: the game's own)")
      ->type_name("DIR");
  // Sets the flag along with the number, so `--progression 0` can be told from no option at all.
  sim->add_option_function<int>(
         "--progression",
         [&args](int k) {
           args.progression = k;
           args.progressionGiven = true;
         },
         "Play K matches in a row per player on one store from a first launch, buying "
         "upgrades by --policies; --seeds is the number of players")
      ->type_name("K");
  sim->add_option("--policies", args.policies,
                  "Purchase policies of --progression: none, cheapest, fight (default "
                  "cheapest,fight)")
      ->type_name("LIST");
  // One match in this process, its result as one line on stdout; and the workers of a run.
  sim->add_option("--one", args.one, "")->group("");
  // The empty group name keeps this option and `--one` out of the help, while both still parse.
  sim->add_flag("--worker", args.worker, "")->group("");
  // The exit statuses listed here mirror SimExitCode and must follow any change to it.
  sim->footer(
      "The matches run on --jobs worker processes, each keeping one engine: the player's cart is "
      "drawn from the stroke library through the real drawing input, the fight is driven toward "
      "the opponent, backing off when stuck. The same seeds give the same table for any --jobs. "
      "See docs/balance.md.\n"
      "Exit status: 0 done, 1 some matches could not be played, 2 bad input, 3 a write failed.");
  // `app` owns the subcommand, so the pointer is valid only as long as `app` is.
  return sim;
}

}  // namespace lancers
