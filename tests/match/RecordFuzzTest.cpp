// Seeded mutations of the stored progress record (values of every kind and size, members dropped
// or repeated, bytes changed): reading one never crashes and gives either no record, with the
// problem named, or a record whose numbers the game can use; a match started on one has both
// carts and saves a record that reads again. LANCERS_FUZZ_SCALE=N runs N times as many (see
// README.md; meant for the asan preset).
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "match/GameController.h"
#include "platform/system/Log.h"
#include "platform/system/Prefs.h"
#include "progression/UpgradeManager.h"
#include "tests/match/MatchTestWorld.h"

namespace lancers::test {
namespace {

constexpr unsigned kSeed = 20270101;
constexpr int kReadMutations = 3000;
constexpr int kStartMutations = 40;

int FuzzScale() {
  const char* scale = std::getenv("LANCERS_FUZZ_SCALE");
  const int n = scale ? std::atoi(scale) : 1;
  return n > 0 ? n : 1;
}

const std::vector<std::string> kValues = {
    "0",
    "-1",
    "1",
    "9",
    "19",
    "2147483647",
    "2147483648",
    "-2147483648",
    "-2147483649",
    "4294967295",
    "9223372036854775807",
    "9223372036854775808",
    "18446744073709551615",
    "99999999999999999999",
    "-99999999999999999999",
    "0.5",
    "-0.5",
    "1e308",
    "-1e308",
    "1e-320",
    "2147483647.5",
    "1e9",
    "true",
    "false",
    "null",
    "\"\"",
    "\"7\"",
    "[]",
    "[1, 2]",
    "{}",
    "{\"object\": \"A\"}",
    "{\"playerIndex\": 99999, \"enemyIndex\": -7}",
    "{\"enemyIndex\": 233, \"playerIndex\": 2, \"flag\": 4, \"enemyName\": \"X\"}",
    "{\"enemyIndex\": 234}",
    "\"\\u0000\"",
    "\"\xff\"",
    "[[[[[[[[[[]]]]]]]]]]"};
const std::vector<std::string> kMembers = {"Coins",     "muted",       "gamesWin",   "gamesPlayed",
                                           "lvlInk",    "lvlSpeed",    "lvlHealth",  "lvlOffline",
                                           "enemyData", "playerIndex", "enemyIndex", "flag",
                                           "enemyName", "player",      "enemy",      "extra"};

class RecordMutator {
 public:
  explicit RecordMutator(unsigned seed) : random_(seed) {}

  std::string Mutate() {
    Json record = {{"Coins", Pick(1000)},     {"muted", false},        {"gamesWin", Pick(40)},
                   {"gamesPlayed", Pick(60)}, {"lvlInk", 1 + Pick(5)}, {"lvlSpeed", 1},
                   {"lvlHealth", 1},          {"lvlOffline", 1},       {"enemyData", nullptr}};
    if (Pick(2) == 0)
      record["enemyData"] = {{"player", nullptr}, {"playerIndex", Pick(3) - 1},  {"enemy", nullptr},
                             {"enemyName", "N"},  {"enemyIndex", Pick(240) - 1}, {"flag", Pick(5)}};
    std::string text = record.dump();
    const int steps = 1 + Pick(4);
    for (int i = 0; i < steps; ++i) text = Step(std::move(text));
    return text;
  }

 private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  template <class V>
  const typename V::value_type& Any(const V& list) {
    return list[Pick(static_cast<int>(list.size()))];
  }

  std::string Step(std::string text) {
    if (text.empty()) return text;
    const size_t at = std::uniform_int_distribution<size_t>(0, text.size() - 1)(random_);
    switch (Pick(6)) {
      case 0:
      case 1: {  // a member's value replaced by one of another kind or size
        const std::string key = "\"" + Any(kMembers) + "\":";
        const size_t found = text.find(key);
        if (found == std::string::npos) return text;
        const size_t begin = found + key.size();
        size_t end = begin;
        int depth = 0;
        for (; end < text.size(); ++end) {
          const char c = text[end];
          if (c == '[' || c == '{') ++depth;
          if ((c == ']' || c == '}') && depth-- == 0) break;
          if (c == ',' && depth == 0) break;
        }
        text.replace(begin, end - begin, Any(kValues));
        return text;
      }
      case 2:  // a member added, perhaps twice
        text.insert(1, "\"" + Any(kMembers) + "\":" + Any(kValues) + ",");
        return text;
      case 3:  // cut short, as a write that never finished
        text.resize(at);
        return text;
      case 4:  // a long run of one thing: sizes far past a real record
        text.insert(at, std::string(static_cast<size_t>(1 + Pick(5000)), "9 ,[{\"\\"[Pick(7)]));
        return text;
      default:
        text[at] = static_cast<char>(Pick(256));
        return text;
    }
  }

  std::mt19937 random_;
};

TEST(RecordFuzz, EveryMutatedRecordReadsInRangeOrNamesItsProblem) {
  Log::SetStderrEnabled(false);
  RecordMutator mutator(kSeed);
  int read = 0;
  const int count = kReadMutations * FuzzScale();
  for (int i = 0; i < count; ++i) {
    const std::string text = mutator.Mutate();
    std::string problem;
    const std::optional<SaveGame> record = GameController::ReadRecord(text, &problem);
    if (!record) {
      EXPECT_EQ(problem.rfind("MySettings: /", 0), 0u) << "mutation " << i << ": " << problem;
      continue;
    }
    ++read;
    for (int counter : {record->Coins, record->gamesWin, record->gamesPlayed})
      EXPECT_GE(counter, 0) << "mutation " << i << ": " << text;
    for (int level : {record->lvlInk, record->lvlSpeed, record->lvlHealth, record->lvlOffline}) {
      EXPECT_GE(level, 0) << "mutation " << i << ": " << text;
      EXPECT_LE(level, UpgradeManager::kMaxLevel) << "mutation " << i << ": " << text;
    }
  }
  Log::SetStderrEnabled(true);
  // Both outcomes must be exercised, or the mutations say nothing.
  EXPECT_GT(read, count / 10);
  EXPECT_LT(read, count);
}

TEST(RecordFuzz, AMatchStartedOnAMutatedRecordHasBothCartsAndSavesARecordThatReads) {
  Log::SetStderrEnabled(false);
  RecordMutator mutator(kSeed + 1);
  MatchTestWorld world;
  const int count = kStartMutations * FuzzScale();
  for (int i = 0; i < count; ++i) {
    const std::string text = mutator.Mutate();
    SCOPED_TRACE(text);
    world.StoreRecord(text);
    ASSERT_EQ(world.Start(MatchTestWorld::SceneOptions{}, 1 + i), "");
    world.Frames(2);
    EXPECT_TRUE(world.levels().player) << "mutation " << i;
    EXPECT_TRUE(world.levels().enemy) << "mutation " << i;
    world.controller().State = GameController::States::play;
    world.controller().Win();
    world.controller().SetExtraCoins(2);
    std::string problem;
    EXPECT_TRUE(GameController::ReadRecord(world.StoredRecord(), &problem)) << problem;
  }
  Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace lancers::test
