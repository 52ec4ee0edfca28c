#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace lancers {

struct AuthorArgs {
  std::string strokesFile;        // the stroke library (StrokeLibrary.h)
  std::string blueprint;          // for entries that name none; empty: the file's default
  std::string outDir;             // where "<name>.json" templates go
  std::vector<std::string> only;  // entry names to author; empty: all
  std::string scene = "Match";    // the scene whose drawing stage is used
  std::string assetDir;           // empty: the built-in asset folder
  std::string logFile;            // the engine's log of the run; empty: none
  bool progress = false;          // a progress bar on `err` (the caller checks for a terminal)
  std::string dataDir;            // the player's data folder, whose store no output may name
};

// Exit codes of `lancers author`.
enum AuthorExitCode : int {
  kAuthorOk = 0,
  kAuthorSomeNotWritten = 1,  // entries that made no usable cart, reported by name
  kAuthorBadInput = 2,        // missing or bad stroke file, unknown blueprint or scene, bad option
  kAuthorWriteFailed = 3,     // a template could not be written
};

// `lancers author`: for each entry of the stroke library, loads the scene on a fresh headless
// engine with a throw-away data folder, puts the blueprint on the drawing stage
// (GameController.BeforePutPrefab / AfterPutPrefab), draws each stroke with pointer events in
// world coordinates through the session input, welds the built-in parts as the fight start does
// (Draw.Activate), turns the cart into an opponent (GameController.PostprocessPrefab) and writes it
// as a template "<outDir>/<name>.json". The summary goes to `out`, problems to `err`.
int RunAuthorCommand(const AuthorArgs& args, std::ostream& out, std::ostream& err);

}  // namespace lancers
