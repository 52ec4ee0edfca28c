// Seeded mutations of real scenes and session scripts, so that the classes of bad input the
// loaders refuse stay refused: whatever the bytes, loading either fails with a message naming
// the file, or gives a scene that runs and whose dump loads again; a script either fails with
// "FILE:LINE:" or holds events that write back to lines reading as the same events.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/RegisterTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneWriter.h"
#include "platform/input/SessionJson.h"
#include "platform/input/SessionScript.h"
#include "platform/system/Log.h"
#include "tests/support/LancersBinary.h"
#include "tests/support/TempDir.h"

namespace lancers {
namespace {

constexpr unsigned kSeed = 20240601;
constexpr int kSceneMutations = 300;
constexpr int kScriptMutations = 1000;

// Values that have broken loaders before: beyond a double or a float, the wrong kind, paths that
// are folders or leave the asset folder, and nesting without end.
const std::vector<std::string> kNumbers = {"1e400",
                                           "-1e400",
                                           "1e39",
                                           "3.4e38",
                                           "1e38",
                                           "-0",
                                           "1e-400",
                                           "99999999999999999999",
                                           "-9223372036854775809",
                                           "2147483648",
                                           "0",
                                           "-1",
                                           "0.5",
                                           "1e308"};
const std::vector<std::string> kValues = {"null",
                                          "\"\"",
                                          "[]",
                                          "{}",
                                          "true",
                                          "\"scenes\"",
                                          "\"../../x\"",
                                          "\"builtin:Nope\"",
                                          "[1e38, 1e38, 1]",
                                          "{\"object\": \"\"}",
                                          "\"\\u0000\"",
                                          "\"\xff\""};

// LANCERS_FUZZ_SCALE=N runs N times as many mutations (meant for the asan preset).
int FuzzScale() {
  const char* scale = std::getenv("LANCERS_FUZZ_SCALE");
  const int n = scale ? std::atoi(scale) : 1;
  return n > 0 ? n : 1;
}

std::string Deep(int depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

class Mutator {
 public:
  explicit Mutator(unsigned seed) : random_(seed) {}

  std::string Mutate(std::string text) {
    const int steps = 1 + Pick(2);
    for (int i = 0; i < steps && !text.empty(); ++i) text = Step(std::move(text));
    return text;
  }

 private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  size_t At(const std::string& text) {
    return std::uniform_int_distribution<size_t>(0, text.size() - 1)(random_);
  }

  // The start and end of a number or a JSON value token near `at`, for replacement.
  static bool NumberAround(const std::string& text, size_t at, size_t& begin, size_t& end) {
    const auto isNumber = [](char c) {
      return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 'e' || c == 'E' || c == '+';
    };
    begin = text.find_first_of("0123456789", at);
    if (begin == std::string::npos) return false;
    while (begin > 0 && isNumber(text[begin - 1])) --begin;
    end = begin;
    while (end < text.size() && isNumber(text[end])) ++end;
    return true;
  }

  std::string Step(std::string text) {
    const size_t at = At(text);
    switch (Pick(6)) {
      case 0: {  // a number replaced by an awkward one
        size_t begin = 0, end = 0;
        if (NumberAround(text, at, begin, end))
          text.replace(begin, end - begin, kNumbers[Pick(static_cast<int>(kNumbers.size()))]);
        return text;
      }
      case 1: {  // a string value replaced by a value of another kind
        const size_t open = text.find(": \"", at);
        if (open == std::string::npos) return text;
        const size_t close = text.find('"', open + 3);
        if (close == std::string::npos) return text;
        text.replace(open + 2, close - open - 1, kValues[Pick(static_cast<int>(kValues.size()))]);
        return text;
      }
      case 2:  // bytes dropped
        text.erase(at, 1 + Pick(20));
        return text;
      case 3: {  // a piece repeated
        const std::string piece = text.substr(at, 1 + Pick(40));
        text.insert(At(text), piece);
        return text;
      }
      case 4:  // nesting far beyond any real file
        text.insert(at, Deep(Pick(2) == 0 ? 20 : 600));
        return text;
      default:  // one byte changed
        text[at] = static_cast<char>(Pick(256));
        return text;
    }
  }

  std::mt19937 random_;
};

std::string ReadFile(const std::string& path) {
  return testing::ReadWholeFile(path);
}

TEST(InputFuzz, MutatedScenesLoadOrFailWithTheFileNamedAndEveryDumpLoadsAgain) {
  testing::TempDir dir;
  ASSERT_TRUE(dir.ok());
  Log::SetStderrEnabled(false);
  const std::vector<std::string> seeds = {
      ReadFile(std::string(LANCERS_SOURCE_DIR) + "/assets/scenes/Sandbox.json"),
      ReadFile(std::string(LANCERS_SOURCE_DIR) + "/assets/scenes/LoopTest.json"),
      ReadFile(std::string(LANCERS_TEST_FIXTURES) + "/scripts/TapTrail.json")};
  EngineOptions options;
  options.headless = true;
  options.dataDir = dir.File("data");
  Engine engine(options);
  RegisterAllTypes(engine.registry());

  Mutator mutator(kSeed);
  int loaded = 0;
  const int sceneMutations = kSceneMutations * FuzzScale();
  for (int i = 0; i < sceneMutations; ++i) {
    const std::string text = mutator.Mutate(seeds[i % seeds.size()]);
    const std::string file = dir.File("fuzz.json");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    const std::optional<std::string> error = engine.scenes().LoadSceneNow(file);
    if (error) {
      EXPECT_EQ(error->rfind(file + ": /", 0), 0u) << "mutation " << i << ": " << *error;
      continue;
    }
    ++loaded;
    for (int frame = 0; frame < 3; ++frame) engine.Frame(1.0f / 60);
    const std::string dump =
        SceneWriter::Dump(SceneWriter::WriteScene(engine.activeScene(), nullptr));
    const std::optional<std::string> again =
        engine.scenes().LoadSceneFromJson(Json::parse(dump), "dump.json");
    EXPECT_FALSE(again) << "mutation " << i << ": the dump does not load: " << *again;
  }
  Log::SetStderrEnabled(true);
  // Both outcomes must be exercised, or the mutations say nothing.
  EXPECT_GT(loaded, sceneMutations / 20);
  EXPECT_LT(loaded, sceneMutations);
}

TEST(InputFuzz, MutatedScriptsReadOrFailWithTheLineNamedAndEveryEventWritesBack) {
  const std::string seed =
      "{\"session\": {\"seed\": 3, \"frames\": 10, \"window\": [540, 960]}}\n" +
      ReadFile(std::string(LANCERS_TEST_FIXTURES) + "/scripts/taps.jsonl");
  TypeRegistry registry;
  RegisterAllTypes(registry);
  Mutator mutator(kSeed + 1);
  int read = 0;
  const int scriptMutations = kScriptMutations * FuzzScale();
  for (int i = 0; i < scriptMutations; ++i) {
    std::istringstream in(mutator.Mutate(seed));
    std::string error;
    std::optional<SessionScript> script = SessionScript::Read(in, "fuzz.jsonl", error);
    if (script) error = script->CheckCalls(registry);
    if (!error.empty()) {
      EXPECT_EQ(error.rfind("fuzz.jsonl:", 0), 0u) << "mutation " << i << ": " << error;
      continue;
    }
    ++read;
    for (const SessionEvent& event : script->events) {
      // What a recording writes must read back as the same event: no null for a number.
      const Json line = SessionJson::WriteEvent(event, event.t);
      const std::string text = line.dump();
      EXPECT_EQ(text.find("null"), std::string::npos) << "mutation " << i << ": " << text;
      SessionEvent back;
      EXPECT_EQ(SessionJson::ReadEvent(Json::parse(text), back), "") << text;
      EXPECT_EQ(back.t, event.t) << text;
      EXPECT_EQ(back.position, event.position) << text;
    }
  }
  EXPECT_GT(read, scriptMutations / 100);
  EXPECT_LT(read, scriptMutations);
}

}  // namespace
}  // namespace lancers
