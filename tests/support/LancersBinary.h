#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace lancers::testing {

struct BinaryResult {
  int status = -1;  // the exit status; -1 when the program died of a signal
  std::string out;  // what it wrote to stdout
  std::string err;  // and to stderr
};

inline std::string ShellQuote(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the real program with `args` (each word quoted); its output is kept in `scratch`.out and
// `scratch`.err. `prefix` goes before it unquoted (to run it as another user, say). A run that
// would not end is stopped after a minute and reported as status 124.
inline BinaryResult RunLancers(const std::vector<std::string>& args, const std::string& scratch,
                               const std::string& prefix = "") {
  std::string command = prefix + " timeout 60 " + ShellQuote(LANCERS_BINARY);
  for (const std::string& arg : args) command += " " + ShellQuote(arg);
  command += " >" + ShellQuote(scratch + ".out") + " 2>" + ShellQuote(scratch + ".err");
  const int raw = std::system(command.c_str());
  BinaryResult result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = ReadWholeFile(scratch + ".out");
  result.err = ReadWholeFile(scratch + ".err");
  return result;
}

// Runs the real program with `args` as shell words (the caller quotes what needs it), its
// stderr dropped; the exit status, or -1 when it died of a signal.
inline int RunLancersStatus(const std::string& args) {
  const int raw = std::system((std::string(LANCERS_BINARY) + " " + args + " 2>/dev/null").c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

}  // namespace lancers::testing
