#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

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

namespace {

// The game folders from the top down, as docs/game-model.md draws them: a folder may include
// the folders after it, never one before it.
const std::vector<std::string> kGameFolders = {"app",   "match",  "progression", "screens",
                                               "fight", "camera", "drawing",     "services"};

int RankOf(const std::string& folder) {
  for (size_t i = 0; i < kGameFolders.size(); ++i)
    if (kGameFolders[i] == folder) return static_cast<int>(i);
  return -1;
}

}  // namespace

// The game folders include one another one way only (top down). A lower folder that needs the
// match asks it through services/MatchContext.h, or hears of it by an engine event.
TEST(Layering, GameFoldersIncludeOnlyTheFoldersBelowThem) {
  const std::regex folderInclude(R"(#\s*include\s*"([a-z_]+)/([^"]+)\")");
  const fs::path src = fs::path(LANCERS_SOURCE_DIR) / "src";
  for (const std::string& folder : kGameFolders) {
    ASSERT_TRUE(fs::is_directory(src / folder)) << folder;
    ForEachSourceLine(src / folder, [&](const fs::path& file, int number, const std::string& line) {
      std::smatch match;
      if (!std::regex_search(line, match, folderInclude)) return;
      const std::string to = match[1];
      const int rank = RankOf(to);
      if (rank < 0 || rank > RankOf(folder) || to == folder) return;
      const std::string from = fs::relative(file, src).generic_string();
      const std::string header = to + "/" + std::string(match[2]);
      ADD_FAILURE() << from << ":" << number << " includes " << header << ", which is above "
                    << folder << " (docs/game-model.md)";
    });
  }
}

// The picture in docs/game-model.md draws the same order the test above checks.
TEST(Layering, TheGameModelDrawsTheCheckedOrder) {
  std::ifstream in(fs::path(LANCERS_SOURCE_DIR) / "docs" / "game-model.md");
  ASSERT_TRUE(in);
  const std::regex arrow(R"(^\s*([a-z_]+)\s*-->\s*([a-z_]+)\s*$)");
  std::vector<std::pair<std::string, std::string>> drawn;
  bool inPicture = false;
  for (std::string line; std::getline(in, line);) {
    if (line == "```mermaid")
      inPicture = true;
    else if (line == "```")
      inPicture = false;
    std::smatch match;
    if (inPicture && std::regex_match(line, match, arrow)) drawn.emplace_back(match[1], match[2]);
  }
  std::vector<std::pair<std::string, std::string>> checked;
  for (size_t i = 0; i + 1 < kGameFolders.size(); ++i)
    checked.emplace_back(kGameFolders[i], kGameFolders[i + 1]);
  checked.emplace_back(kGameFolders.back(), "platform");
  EXPECT_EQ(drawn, checked);
}
