#pragma once

#include <iosfwd>
#include <string>

namespace lancers {

struct PrefsCommandArgs {
  std::string dataDir;  // empty: DefaultDataDir()
  std::string action;   // list | get | set | delete
  std::string key;
  std::string type;   // int | float | string (set only)
  std::string value;  // set only
};

// Exit codes of `lancers prefs`.
enum PrefsExitCode : int {
  kPrefsOk = 0,
  kPrefsNoSuchKey = 1,
  kPrefsBadArguments = 2,
  kPrefsStoreFailed = 3,
};

// `lancers prefs` on <dataDir>/prefs.sqlite:
//   list                 one line per key: "KEY TYPE VALUE", in key order
//   get KEY              the value alone; kPrefsNoSuchKey when absent
//   set KEY TYPE VALUE   the value must read as TYPE; saved at once
//   delete KEY           removed and saved; kPrefsNoSuchKey when absent
// Results go to `out`, messages to `err`. list and get never create the folder or the file.
int RunPrefsCommand(const PrefsCommandArgs& args, std::ostream& out, std::ostream& err);

}  // namespace lancers
