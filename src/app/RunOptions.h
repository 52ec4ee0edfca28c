#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/AuthorCommand.h"
#include "app/PrefsCommand.h"
#include "app/SimCommand.h"

namespace lancers {

struct ScreenshotRequest {
  std::string path;
  double seconds = 0;  // real time; taken after the first frame that reaches it
};

// The parsed command line. Options that a recorded session may also carry are optional, so the
// runner can tell "not given" (take the recording's value) from an explicit value (it wins).
struct RunOptions {
  bool headless = false;
  bool fullscreen = false;
  std::optional<uint64_t> seed;
  std::optional<float> frameDt;
  std::optional<double> seconds;  // at most one of seconds and frames
  std::optional<long> frames;
  std::optional<int> width;  // --window WxH
  std::optional<int> height;
  std::vector<ScreenshotRequest> screenshots;
  std::optional<std::string> ads;    // reward | decline | interactive
  std::optional<std::string> scene;  // build-list name or scene file path
  std::string dataDir;               // empty: DefaultDataDir()
  std::string assetDir;              // empty: AssetDir::Find() (tests set it)
  std::string logFile;
  std::string scriptFile;
  std::string recordFile;
  std::string dumpSceneFile;
  std::string analyticsLogFile;
  std::string frameLogFile;

  bool prefs = false;  // the `prefs` tool command instead of a run
  PrefsCommandArgs prefsArgs;

  bool author = false;  // the `author` tool command instead of a run
  AuthorArgs authorArgs;

  bool sim = false;  // the `sim` balance simulator instead of a run
  SimArgs simArgs;
};

}  // namespace lancers
