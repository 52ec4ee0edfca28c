#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace fs = std::filesystem;

namespace {

// Calls `check(file, number, line)` for every line of every .h and .cpp under `folder`; returns
// how many files there were.
template <class Check>
int ForEachSourceLine(const fs::path& folder, Check check) {
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const auto ext = entry.path().extension();
    if (ext != ".h" && ext != ".cpp") continue;
    ++files;
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) check(entry.path(), number, line);
  }
  return files;
}

const std::regex& GameInclude() {
  static const std::regex pattern(
      R"(#\s*include\s*[<"](src/)?(match|drawing|fight|camera|progression|screens|services|app)/)");
  return pattern;
}

}  // namespace

// The engine must build and be tested without any game code, so no engine file, and no engine
// test, may include a header from a game folder.
TEST(Layering, EngineIncludesNoGameHeader) {
  const fs::path root(LANCERS_SOURCE_DIR);
  for (const fs::path& folder : {root / "src" / "platform", root / "tests" / "platform"}) {
    SCOPED_TRACE(folder.string());
    ASSERT_TRUE(fs::is_directory(folder));
    const int files =
        ForEachSourceLine(folder, [](const fs::path& file, int number, const std::string& line) {
          EXPECT_FALSE(std::regex_search(line, GameInclude()))
              << file.string() << ":" << number << ": " << line;
        });
    EXPECT_GT(files, 0);
  }
}

// The leaf services (the log, dates and clocks, the settings store, random numbers) are the
// engine's bottom floor: they include one another and nothing else of the engine.
TEST(Layering, SystemServicesIncludeNothingAboveThem) {
  const std::regex engineInclude(R"(#\s*include\s*"platform/([a-z_]+)/)");
  const fs::path root = fs::path(LANCERS_SOURCE_DIR) / "src" / "platform";
  for (const char* floor : {"system", "system_backend"}) {
    const int files = ForEachSourceLine(
        root / floor, [&](const fs::path& file, int number, const std::string& line) {
          std::smatch match;
          if (!std::regex_search(line, match, engineInclude)) return;
          const std::string folder = match[1];
          EXPECT_TRUE(folder == "system" || folder == "system_backend")
              << file.string() << ":" << number << ": " << line;
        });
    EXPECT_GT(files, 0) << floor;
  }
}
