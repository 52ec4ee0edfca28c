#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace fs = std::filesystem;

// The engine must build and be tested without any game code, so no engine file may include a
// header from a game folder.
TEST(Layering, EngineIncludesNoGameHeader) {
  const std::regex gameInclude(
      R"(#\s*include\s*[<"](match|drawing|fight|camera|progression|screens|services|app)/)");
  const fs::path engine = fs::path(LANCERS_SOURCE_DIR) / "src" / "platform";
  ASSERT_TRUE(fs::is_directory(engine));
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(engine)) {
    if (!entry.is_regular_file()) continue;
    const auto ext = entry.path().extension();
    if (ext != ".h" && ext != ".cpp") continue;
    ++files;
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      EXPECT_FALSE(std::regex_search(line, gameInclude))
          << entry.path().string() << ":" << number << ": " << line;
    }
  }
  EXPECT_GT(files, 0);
}
