/*
 * Turns the argument vector into a ParsedCommandLine and then runs the one thing it asks for: the
 * prefs, author or sim command, or else the game. The words after `prefs ACTION` are split off
 * first, CLI11 parses the remainder, and numbers, sizes and screenshot requests stay text until
 * they are validated, so that an option left out stays unset in RunOptions. The first problem
 * found ends parsing with a message and the usage status. After the command has run, standard
 * output is flushed and checked, and a write failure turns a success into a failing status.
 */
#include "app/CommandLine.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <iostream>

#include "app/AuthorCommand.h"
#include "app/AuthorCommandLine.h"
#include "app/BuildInfo.h"
#include "app/GameRunner.h"
#include "app/PrefsCommand.h"
#include "app/SimCommand.h"
#include "app/SimCommandLine.h"
#include "platform/input/SessionJson.h"

namespace lancers {
namespace {

constexpr const char* kHelpHint = "Run with --help for more information.\n";

// Succeeds only when the whole text is one number: from_chars skips no spaces and takes no leading
// '+', and the end check refuses "12x". Empty text and values outside the range of N fail too, as
// does "-1" for an unsigned N.
template <class N>
bool ParseNumber(const std::string& text, N& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Checks the values CLI11 keeps as text; returns the first problem or empty.
std::string Validate(const std::string& seed, const std::string& frameDt,
                     const std::string& seconds, const std::string& frames,
                     const std::string& window, const std::vector<std::string>& shots,
                     RunOptions& o) {
  if (!seed.empty()) {
    uint64_t v = 0;
    if (!ParseNumber(seed, v)) return "--seed: '" + seed + "' is not a non-negative integer";
    o.seed = v;
  }
  if (!frameDt.empty()) {
    float v = 0;
    // from_chars accepts "nan" and "inf". Comparisons with NaN are false, so !(v > 0) refuses it
    // where v <= 0 would let it through; infinity fails the upper limit.
    if (!ParseNumber(frameDt, v) || !(v > 0) || v > SessionJson::kMaxFrameDt)
      return "--frame-dt: '" + frameDt + "' must be a number of seconds above 0 and at most 1/3";
    o.frameDt = v;
  }
  if (!seconds.empty()) {
    double v = 0;
    if (!ParseNumber(seconds, v) || !(v >= 0) || v > SessionJson::kMaxRunSeconds)
      return "--seconds: '" + seconds + "' must be a number of seconds from 0 to " +
             std::to_string(static_cast<long>(SessionJson::kMaxRunSeconds)) + " (a day)";
    o.seconds = v;
  }
  if (!frames.empty()) {
    long v = 0;
    if (!ParseNumber(frames, v) || v < 0)
      return "--frames: '" + frames + "' must be an integer >= 0";
    o.frames = v;
  }
  if (!window.empty()) {
    // "540x960" splits at index 3 into "540" and "960". Only the first 'x' splits, so "540x960x2"
    // fails because "960x2" is not wholly a number.
    const size_t x = window.find('x');
    int w = 0, h = 0;
    if (x == std::string::npos || !ParseNumber(window.substr(0, x), w) ||
        !ParseNumber(window.substr(x + 1), h) || w <= 0 || h <= 0 ||
        w > SessionJson::kMaxWindowSide || h > SessionJson::kMaxWindowSide)
      return "--window: '" + window + "' must be WIDTHxHEIGHT in pixels, e.g. 540x960";
    o.width = w;
    o.height = h;
  }
  for (const std::string& shot : shots) {
    const size_t at = shot.rfind('@');
    double s = 0;
    if (at == std::string::npos || at == 0 || !ParseNumber(shot.substr(at + 1), s) || !(s >= 0))
      return "--screenshot: '" + shot + "' must be FILE@SECONDS, e.g. shot.png@2.5";
    o.screenshots.push_back({shot.substr(0, at), s});
  }
  return {};
}

// An option given with an empty value ('') would otherwise fall back to its default unseen.
std::string EmptyValue(const CLI::App& app) {
  // An App lists only its own options, so a subcommand has to be passed in separately. An option
  // that was not given has no results and passes.
  for (const CLI::Option* option : app.get_options()) {
    if (option->get_expected_min() == 0 || !option->nonpositional()) continue;  // a flag
    for (const std::string& value : option->results())
      if (value.empty()) return option->get_name() + ": the value is empty";
  }
  return {};
}

// The words after `prefs ACTION` beyond what the action takes, or a set without its VALUE. (A
// missing KEY is the prefs command's own message.)
std::string PrefsWordCount(const std::string& action, size_t words) {
  if (action == "list" && words > 0) return "prefs list takes no KEY";
  if (action == "set" && words > 0 && words < 3) return "prefs set needs KEY TYPE VALUE";
  if (action == "set" && words > 3) return "prefs set takes KEY TYPE VALUE only";
  if ((action == "get" || action == "delete") && words > 1)
    return "prefs " + action + " takes one KEY only";
  return {};
}

// The words of `prefs` are split off before the parser sees them: a KEY or VALUE is stored
// exactly as given, and a general parser would read "-x" as an option and "[1,2]" as a list.
// Only --data-dir (and --help before the KEY) are options there; after a "--" before the KEY
// every word is a plain word.
struct SplitArgs {
  std::vector<std::string> forParser;   // what the option parser reads
  std::vector<std::string> prefsWords;  // KEY, TYPE, VALUE as given (after the action)
};

// Works in two passes over one index: the first copies words to the parser until it meets `prefs`,
// the second sends the action and --data-dir to the parser and keeps the plain words in
// prefsWords.
SplitArgs SplitPrefsWords(int argc, const char* const* argv) {
  // Options whose next word is their value, so that `--scene prefs` is not read as the subcommand.
  // Keep the list in step with the options ParseCommandLine registers on the main app; the form
  // `--scene=prefs` is one word and needs no entry.
  static const std::vector<std::string> kTakesValue = {
      "--data-dir", "--seed",   "--frame-dt",      "--seconds",    "--frames",
      "--script",   "--record", "--log",           "--dump-scene", "--screenshot",
      "--window",   "--scene",  "--analytics-log", "--frame-log",  "--ads"};
  SplitArgs split;
  int i = 0;
  for (; i < argc; ++i) {
    const std::string word = argv[i];
    split.forParser.push_back(word);
    if (i == 0) continue;
    if (word == "prefs") break;
    // After another subcommand or a "--", a later `prefs` is an ordinary word, so the rest goes to
    // the parser unsplit.
    if (word == "author" || word == "sim" || word == "--") {
      for (++i; i < argc; ++i) split.forParser.push_back(argv[i]);
      return split;
    }
    if (std::find(kTakesValue.begin(), kTakesValue.end(), word) != kTakesValue.end() &&
        i + 1 < argc)
      split.forParser.push_back(argv[++i]);
  }
  // Leaving by the break keeps i on `prefs`, below argc; reaching argc means there was no such
  // word to split at.
  if (i >= argc) return split;
  bool actionSeen = false;
  bool optionsOver = false;
  for (++i; i < argc; ++i) {
    const std::string word = argv[i];
    if (!optionsOver) {
      // This "--" is dropped, not passed on: `prefs set -- -x string hi` gives the words -x,
      // string and hi. Once a KEY has been seen, "--" is itself a word to keep.
      if (word == "--" && split.prefsWords.empty()) {
        optionsOver = true;
        continue;
      }
      // Taken even after the KEY, so a VALUE spelled --data-dir needs the "--" before the KEY.
      if (word == "--data-dir") {
        split.forParser.push_back(word);
        if (i + 1 < argc) split.forParser.push_back(argv[++i]);
        continue;
      }
      // After the KEY these are data: `prefs set name string -h` keeps -h as the VALUE.
      const bool help = (word == "--help" || word == "-h") && split.prefsWords.empty();
      if (word.rfind("--data-dir=", 0) == 0 || help) {
        split.forParser.push_back(word);
        continue;
      }
    }
    if (!actionSeen) {
      actionSeen = true;
      split.forParser.push_back(word);
    } else {
      split.prefsWords.push_back(word);
    }
  }
  return split;
}

}  // namespace

// Once exitNow is set the options may be only partly filled, so a caller must test it before using
// them.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err) {
  ParsedCommandLine result;
  RunOptions& o = result.options;
  CLI::App app{"Scribble Lancers: draw a cart, then joust.", "lancers"};
  app.footer(
      "Without --headless the game opens a window. Saves live in --data-dir, by default "
      "$XDG_DATA_HOME/scribble-lancers or ~/.local/share/scribble-lancers.\n"
      "Exit status: 0 done, 2 bad command line, scene, script or no window.");

  // Held as text, where empty means not given. That lets the optional fields of RunOptions stay
  // unset, which the game run needs to tell a command-line choice from a recorded one.
  std::string seed, frameDt, seconds, frames, window, ads, scene;
  std::vector<std::string> shots;
  app.add_flag("--headless", o.headless, "Run without a window, on virtual time");
  app.add_option("--data-dir", o.dataDir, "Folder of the saves (prefs.sqlite)")->type_name("DIR");
  app.add_option("--seed", seed, "Seed of the random source (default 1)")->type_name("N");
  app.add_option(
         "--frame-dt", frameDt,
         "Seconds per frame, above 0 and at most 1/3 (default 1/60); given with a window, its "
         "frames step by it too instead of by the wall clock")
      ->type_name("S");
  auto* secondsOpt =
      app.add_option("--seconds", seconds, "Stop after this much real time")->type_name("S");
  auto* framesOpt =
      app.add_option("--frames", frames, "Stop after this many frames")->type_name("N");
  secondsOpt->excludes(framesOpt);
  app.add_option("--script", o.scriptFile, "Play a session script (JSON Lines)")->type_name("FILE");
  app.add_option("--record", o.recordFile, "Record the session to FILE, replayable by --script")
      ->type_name("FILE");
  app.add_option("--log", o.logFile, "Also write the log to FILE")->type_name("FILE");
  app.add_option("--dump-scene", o.dumpSceneFile, "Write the live scene to FILE at the end")
      ->type_name("FILE");
  app.add_option("--screenshot", shots,
                 "Save a screenshot after SECONDS (FILE@SECONDS, repeatable)")
      ->type_name("FILE@SECONDS");
  app.add_option("--window", window, "Window size in pixels (default 540x960)")->type_name("WxH");
  app.add_flag("--fullscreen", o.fullscreen, "Open the window fullscreen");
  app.add_option("--scene", scene, "Scene to start: a build-list name or a scene file path")
      ->type_name("NAME");
  app.add_option("--analytics-log", o.analyticsLogFile,
                 "Write each analytics call to FILE as a JSON line")
      ->type_name("FILE");
  app.add_option("--frame-log", o.frameLogFile,
                 "Write one line per frame to FILE: its number, real time and milliseconds spent")
      ->type_name("FILE");
  app.add_option("--ads", ads,
                 "How rewarded ads answer (default: decline headless, interactive in a window)")
      ->check(CLI::IsMember({"reward", "decline", "interactive"}));
  app.set_version_flag("--version", std::function<std::string()>(BuildInfo::VersionText),
                       "Print the version, the build and the asset folder, then exit");

  auto* prefs = app.add_subcommand("prefs", "Show or change the saved settings");
  // Declared so that the help shows these words; the split words overwrite it after the parse.
  std::vector<std::string> prefsArgs;
  std::string prefsDataDir;
  prefs
      ->add_option("action", o.prefsArgs.action, "list | get KEY | set KEY TYPE VALUE | delete KEY")
      ->required()
      ->type_name("ACTION");
  prefs->add_option("args", prefsArgs, "KEY, TYPE (int, float, string) and VALUE")
      ->expected(0, 3)
      ->type_name("KEY [TYPE VALUE]");
  prefs->add_option("--data-dir", prefsDataDir, "Folder of the saves (prefs.sqlite)")
      ->type_name("DIR");
  prefs->footer("Exit status: 0 done, 1 no such key, 2 bad arguments, 3 the store failed.");

  CLI::App* author = AddAuthorCommand(app, o.authorArgs);
  CLI::App* sim = AddSimCommand(app, o.simArgs);

  const SplitArgs split = SplitPrefsWords(argc, argv);
  try {
    // CLI11 takes an argument vector last word first: `lancers --seed 7` becomes {"7", "--seed"}.
    // The reversal puts the program name at the back, where pop_back removes it, so argc must be
    // at least 1.
    std::vector<std::string> reversed(split.forParser.rbegin(), split.forParser.rend());
    reversed.pop_back();  // the program name
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    // exit() prints the help, the version or the error and returns 0 for the first two; CLI11's
    // various error codes all become the usage status.
    const int code = app.exit(e, out, err);
    result.exitNow = code == 0 ? kExitOk : kExitUsage;
    return result;
  }
  prefsArgs = split.prefsWords;

  // Empty values must be caught before Validate, which reads an empty string as an option not
  // given.
  std::string problem = EmptyValue(app);
  if (problem.empty()) problem = EmptyValue(*prefs);
  if (problem.empty()) problem = EmptyValue(*sim);
  if (problem.empty() && prefs->parsed())
    problem = PrefsWordCount(o.prefsArgs.action, prefsArgs.size());
  if (problem.empty()) problem = Validate(seed, frameDt, seconds, frames, window, shots, o);
  if (!problem.empty()) {
    err << "lancers: " << problem << "\n" << kHelpHint;
    result.exitNow = kExitUsage;
    return result;
  }
  if (!ads.empty()) o.ads = ads;
  if (app.count("--scene") > 0) o.scene = scene;

  if (author->parsed()) {
    o.author = true;
    o.authorArgs.dataDir = o.dataDir;
    if (o.authorArgs.assetDir.empty()) o.authorArgs.assetDir = o.assetDir;
  }
  if (sim->parsed()) {
    o.sim = true;
    o.simArgs.dataDir = o.dataDir;
    if (o.simArgs.assetDir.empty()) o.simArgs.assetDir = o.assetDir;
  }
  if (prefs->parsed()) {
    o.prefs = true;
    // The subcommand's own folder wins: `lancers --data-dir A prefs --data-dir B list` uses B.
    o.prefsArgs.dataDir = prefsDataDir.empty() ? o.dataDir : prefsDataDir;
    if (prefsArgs.size() > 0) o.prefsArgs.key = prefsArgs[0];
    if (prefsArgs.size() > 1) o.prefsArgs.type = prefsArgs[1];
    if (prefsArgs.size() > 2) o.prefsArgs.value = prefsArgs[2];
  }
  return result;
}

namespace {
int RunParsed(ParsedCommandLine& parsed) {
  if (parsed.exitNow) return *parsed.exitNow;
  if (parsed.options.prefs) return RunPrefsCommand(parsed.options.prefsArgs, std::cout, std::cerr);
  if (parsed.options.author) {
    // A bar only where someone watches; logs and pipes get the summary alone.
    parsed.options.authorArgs.progress = isatty(STDERR_FILENO) != 0;
    return RunAuthorCommand(parsed.options.authorArgs, std::cout, std::cerr);
  }
  if (parsed.options.sim) {
    parsed.options.simArgs.progress = isatty(STDERR_FILENO) != 0;
    return RunSimCommand(parsed.options.simArgs, std::cout, std::cerr);
  }
  return RunGame(parsed.options, std::cerr);
}

// The status a command ends with when what it printed could not be written (a full disk, a
// closed pipe): each command's own status for an output it could not write.
int OutputFailedStatus(const RunOptions& o) {
  if (o.prefs) return kPrefsStoreFailed;
  if (o.author) return kAuthorWriteFailed;
  if (o.sim) return kSimWriteFailed;
  // The game ends here, and so does a run that only printed the help or the version.
  return kExitUsage;
}
}  // namespace

int RunCommandLine(int argc, char** argv) {
  ParsedCommandLine parsed = ParseCommandLine(argc, argv, std::cout, std::cerr);
  const int status = RunParsed(parsed);
  // Output may still sit in the buffer; flushing now makes a failed write show in the stream state
  // before it is tested.
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "lancers: cannot write the standard output\n";
    // A failure the command already reported keeps its own status.
    return status != kExitOk ? status : OutputFailedStatus(parsed.options);
  }
  return status;
}

}  // namespace lancers
