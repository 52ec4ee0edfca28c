#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/core/Json.h"
#include "tests/support/LancersBinary.h"
#include "tests/support/TempDir.h"

// `cmake --install` must give a game that plays from wherever its prefix is put, with nothing
// reaching back into the checkout or the build tree.
namespace lancers {
namespace {

namespace fs = std::filesystem;
using testing::ShellQuote;

int Shell(const std::string& command) {
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Where it can (root, or a user namespace), the command runs with an empty folder mounted over
// the checkout in a mount namespace of its own: the program sees no source tree, as after a
// rename, while the rest of the machine (other tests) still does.
std::string WithCheckoutHidden(const std::string& command, bool& hidden) {
  const std::string source = ShellQuote(LANCERS_SOURCE_DIR);
  hidden = Shell("unshare -m sh -c 'mount -t tmpfs none \"$0\"' " + source + " 2>/dev/null") == 0;
  if (!hidden) return command;
  return "unshare -m sh -c 'mount -t tmpfs none \"$0\" && exec sh -c \"$1\"' " + source + " " +
         ShellQuote(command);
}

TEST(Install, TheInstalledGamePlaysTheDemoFromAMovedPrefixWithoutTheCheckout) {
  testing::TempDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string first = dir.File("first");
  ASSERT_EQ(Shell(ShellQuote(LANCERS_CMAKE) + " --install " + ShellQuote(LANCERS_BUILD_DIR) +
                  " --prefix " + ShellQuote(first) + " >" + ShellQuote(dir.File("install.txt"))),
            0)
      << testing::ReadWholeFile(dir.File("install.txt"));
  const std::string moved = dir.File("moved");
  fs::rename(first, moved);
  const std::string game = ShellQuote(moved + "/bin/lancers");
  const std::string assets = moved + "/share/scribble-lancers/assets";

  bool hidden = false;
  const std::string version = dir.File("version.txt");
  ASSERT_EQ(Shell(WithCheckoutHidden(game + " --version >" + ShellQuote(version), hidden)), 0);
  const std::string text = testing::ReadWholeFile(version);
  EXPECT_NE(text.find("Scribble Lancers "), std::string::npos) << text;
  EXPECT_NE(text.find("assets: " + assets + "\n"), std::string::npos) << text;
  if (!hidden) std::cerr << "note: no mount namespace here, so the checkout stays in sight\n";

  const std::string data = dir.File("data");
  const std::string analytics = dir.File("analytics.jsonl");
  const std::string err = dir.File("demo.err");
  ASSERT_EQ(Shell(WithCheckoutHidden(
                "ALSOFT_DRIVERS=null " + game + " --headless --scene Match --data-dir " +
                    ShellQuote(data) + " --script " + ShellQuote(assets + "/demo/demo.jsonl") +
                    " --analytics-log " + ShellQuote(analytics) + " 2>" + ShellQuote(err),
                hidden)),
            0)
      << testing::ReadWholeFile(err);

  // The demo ends in a win, as it does from the build tree.
  bool finished = false;
  std::istringstream lines(testing::ReadWholeFile(analytics));
  for (std::string line; std::getline(lines, line);) {
    Json call = Json::parse(line, nullptr, false);
    if (!call.is_object() || call.value("op", "") != "OnGameFinished") continue;
    finished = true;
    EXPECT_EQ(call["levelComplete"], true) << line;
  }
  EXPECT_TRUE(finished) << testing::ReadWholeFile(analytics);
}

}  // namespace
}  // namespace lancers
