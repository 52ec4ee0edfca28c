/*
 * Checks how the default data folder is chosen from the environment and how a folder is created on
 * disk. ScopedEnv swaps the variables for each case and puts them back, so cases do not affect
 * each other. EnsureDirectory answers with an error text, where an empty one means success.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/support/TempDir.h"
#include "platform/system/DataDir.h"

namespace lancers {
namespace {

// Sets or clears one environment variable for a scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied at once, since changing the environment may invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }

 private:
  std::string name_;
  // Empty when the variable was unset, which is kept apart from a variable set to an empty string.
  std::optional<std::string> old_;
};

TEST(SystemDataDir, DefaultFollowsXdgDataHomeThenHome) {
  struct Case {
    const char* xdgDataHome;
    const char* home;
    const char* expected;
  };
  // A trailing slash is not doubled. An unset, empty or relative XDG_DATA_HOME falls back to the
  // home folder.
  const Case cases[] = {
      {"/srv/data", "/home/knight", "/srv/data/scribble-lancers"},
      {"/srv/data/", "/home/knight", "/srv/data/scribble-lancers"},
      {nullptr, "/home/knight", "/home/knight/.local/share/scribble-lancers"},
      {"", "/home/knight", "/home/knight/.local/share/scribble-lancers"},
      {"relative/dir", "/home/knight", "/home/knight/.local/share/scribble-lancers"},
  };
  for (const Case& c : cases) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(DefaultDataDir(), c.expected)
        << "XDG_DATA_HOME=" << (c.xdgDataHome ? c.xdgDataHome : "(unset)");
  }
}

TEST(SystemDataDir, EnsureDirectoryCreatesParentsAndNamesWhatBlocksIt) {
  testing::TempDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string nested = dir.File("a/b/c");
  EXPECT_EQ(EnsureDirectory(nested), "");
  EXPECT_TRUE(std::filesystem::is_directory(nested));
  EXPECT_EQ(EnsureDirectory(nested), "") << "an existing folder is fine";

  const std::string file = dir.File("plain-file");
  // The temporary stream closes at the end of this statement, so the file exists before the loop.
  std::ofstream(file) << "x";
  // Blocks the path twice: once as the target itself and once as a parent of the target.
  for (const std::string& blocked : {file, file + "/below"}) {
    const std::string error = EnsureDirectory(blocked);
    EXPECT_NE(error.find(blocked), std::string::npos) << error;
  }
  EXPECT_NE(EnsureDirectory(""), "");
}

}  // namespace
}  // namespace lancers
