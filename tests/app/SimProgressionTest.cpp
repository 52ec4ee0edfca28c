// The progression mode of the simulator: its pieces on fixed data, and the real program.
#include <gtest/gtest.h>

#include <sstream>

#include "app/SimProgression.h"
#include "tests/support/LancersBinary.h"
#include "tests/support/TempDir.h"

namespace lancers {
namespace {

using testing::RunLancers;
using testing::TempDir;

// Fields not named here keep their defaults. The report test leans on that: its expected rows have
// ink, health and offline at level 1 and no boss matches.
ProgressionMatch Match(SimPolicy policy, uint64_t seed, int match, SimOutcome outcome, int coins,
                       int speed) {
  ProgressionMatch m;
  m.policy = policy;
  m.seed = seed;
  m.match = match;
  m.outcome = outcome;
  m.coins = coins;
  m.lvlSpeed = speed;
  return m;
}

TEST(SimProgressionPolicies, ReadsKnownNamesInOrderWithoutRepeats) {
  std::vector<SimPolicy> out;
  std::string error;
  ASSERT_TRUE(ParsePolicyList("fight,none,fight,cheapest", out, error));
  EXPECT_EQ(out, (std::vector<SimPolicy>{SimPolicy::Fight, SimPolicy::None, SimPolicy::Cheapest}));
  // An empty entry counts as an unknown name, so an empty list and a comma at either end are
  // refused just like a misspelling.
  for (const char* bad : {"", "cheap", "fight,", ",none"}) {
    EXPECT_FALSE(ParsePolicyList(bad, out, error)) << bad;
    EXPECT_NE(error.find("is not a policy"), std::string::npos) << error;
  }
}

TEST(SimProgressionLine, ReadsBackWhatWasWritten) {
  // Values that a careless writer would spoil: the largest 64-bit seed, which a double cannot hold
  // exactly; a third, which has no finite decimal form; and quotes with a line break, which must
  // be escaped to keep the record on one line.
  ProgressionMatch m =
      Match(SimPolicy::Fight, 18446744073709551615ull, 37, SimOutcome::Lose, 12345, 9);
  m.winsBefore = 19;
  m.boss = true;
  m.opponent = 1;
  m.opponentCart = "BossCart_1";
  m.arena = "Snow";
  m.cart = "EnemyCart_79";
  m.pieces = 14;
  m.lvlInk = 2;
  m.lvlHealth = 8;
  m.lvlOffline = 3;
  m.bought = 4;
  m.knockOut = KnockOut::Spear;
  m.fightSeconds = 1.0 / 3;
  m.error = "a \"quoted\"\nline";
  const std::string line = ProgressLine(m);
  EXPECT_EQ(line.find('\n'), std::string::npos);
  std::optional<ProgressionMatch> back = ParseProgressLine(line);
  ASSERT_TRUE(back);
  // Writing the parsed record again compares all the written fields at once.
  EXPECT_EQ(ProgressLine(*back), line);
  for (const char* garbage : {"", "sim-progress", "sim-progress {}", "sim-result {}",
                              "sim-progress {\"policy\":\"greedy\"}"})
    EXPECT_FALSE(ParseProgressLine(garbage)) << garbage;
}

TEST(SimProgressionReport, BlocksOfTenPerPolicyWithMeansAtTheirEnd) {
  // The outcome condition below groups as (seed == 1 || i % 2), so seed 2 wins the odd matches.
  // Speed levels use integer division: at match 10, 10 / 4 adds 2 to the seed.
  std::vector<ProgressionMatch> matches;
  // Two cheapest players over 12 matches: seed 1 wins every match, seed 2 wins every other one.
  for (uint64_t seed : {1u, 2u})
    for (int i = 1; i <= 12; ++i)
      matches.push_back(Match(SimPolicy::Cheapest, seed, i,
                              seed == 1 || i % 2 ? SimOutcome::Win : SimOutcome::Lose, 10 * i,
                              static_cast<int>(seed) + i / 4));
  // A fight player stopped by an error in match 3.
  matches.push_back(Match(SimPolicy::Fight, 1, 1, SimOutcome::Timeout, 0, 1));
  matches.push_back(Match(SimPolicy::Fight, 1, 2, SimOutcome::Win, 50, 1));
  // The error counts among the matches but not in the win rate, which is 1 of 2, and its 0 coins
  // and speed 0 must not replace the 50 and 1 of match 2 as the player's last standing.
  matches.push_back(Match(SimPolicy::Fight, 1, 3, SimOutcome::Error, 0, 0));
  const std::vector<ProgressionBlock> blocks = SummarizeProgression(matches, 10);
  ASSERT_EQ(blocks.size(), 3u);
  // In the first block 10 wins of seed 1 and 5 of seed 2 give 15 of 20, or 0.7500. Coins and
  // levels are taken at each player's last match in the block: speeds 3 and 4 at match 10 have the
  // mean 3.50. The second block is named 11 to 20 though play stopped at 12.
  EXPECT_EQ(FormatProgressionCsv(blocks),
            "policy,first_match,last_match,players,matches,wins,losses,timeouts,errors,win_rate,"
            "boss_matches,boss_wins,mean_coins,mean_lvl_ink,mean_lvl_speed,mean_lvl_health,"
            "mean_lvl_offline,mean_wins\n"
            "cheapest,1,10,2,20,15,5,0,0,0.7500,0,0,100.0,1.00,3.50,1.00,1.00,0.50\n"
            "cheapest,11,20,2,4,3,1,0,0,0.7500,0,0,120.0,1.00,4.50,1.00,1.00,0.50\n"
            "fight,1,10,1,3,1,0,1,1,0.5000,0,0,50.0,1.00,1.00,1.00,1.00,1.00\n");
  const std::string table = FormatProgressionTable(blocks);
  EXPECT_NE(table.find("policy cheapest:"), std::string::npos) << table;
  EXPECT_NE(table.find("15/5/0"), std::string::npos) << table;
  const std::string svg = FormatProgressionChart(blocks, "a <b>");
  // Searching backwards from position 0 can match only there, so this tests how the text starts.
  EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
  EXPECT_NE(svg.find("a &lt;b&gt;"), std::string::npos);
  EXPECT_NE(svg.find(">cheapest</text>"), std::string::npos);
  EXPECT_NE(svg.find(">fight</text>"), std::string::npos);
}

// A player per policy from a first launch, on one worker and on three: the same files; the
// baseline buys nothing, the fight policy only fight tracks, and coins add up.
TEST(SimProgressionBinary, PlayersProgressAloneAndTheSameForAnyNumberOfWorkers) {
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  auto run = [&](const std::string& jobs) {
    const std::string tag = "jobs" + jobs;
    const auto r = RunLancers(
        {"sim", "--progression", "6", "--seeds", "1", "--policies", "none,cheapest,fight",
         "--max-seconds", "12", "--jobs", jobs, "--csv", dir.File(tag + ".csv"), "--match-csv",
         dir.File(tag + "-matches.csv"), "--chart", dir.File(tag + ".svg")},
        dir.File(tag));
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    // Three policies with one seed each make 3 players, and 3 * 6 matches make 18.
    EXPECT_NE(r.out.find("18 matches of 3 players"), std::string::npos) << r.out;
    return r.out;
  };
  run("1");
  run("3");
  const std::string matches = testing::ReadWholeFile(dir.File("jobs1-matches.csv"));
  // Whole files are compared, so the order of the rows may not depend on which worker ends first.
  EXPECT_EQ(matches, testing::ReadWholeFile(dir.File("jobs3-matches.csv")));
  EXPECT_EQ(testing::ReadWholeFile(dir.File("jobs1.csv")),
            testing::ReadWholeFile(dir.File("jobs3.csv")));
  EXPECT_EQ(testing::ReadWholeFile(dir.File("jobs1.svg")),
            testing::ReadWholeFile(dir.File("jobs3.svg")));

  std::istringstream lines(matches);
  std::string line;
  std::getline(lines, line);
  int rows = 0, boughtByFight = 0, boughtByCheapest = 0;
  while (std::getline(lines, line)) {
    ++rows;
    std::vector<std::string> f;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, ',');) f.push_back(cell);
    // Stops the test before the cells below are indexed, which a short row would not have.
    ASSERT_GE(f.size(), 19u) << line;
    EXPECT_NE(f[15], "error") << line;
    const int match = std::stoi(f[2]), winsBefore = std::stoi(f[3]);
    // Matches count from 1, so before match 4 a player can have 3 wins at most.
    EXPECT_LE(winsBefore, match - 1) << line;
    const int bought = std::stoi(f[14]);
    if (f[0] == "none") {
      EXPECT_EQ(bought, 0) << line;
      // The level cells are joined as text, so "1111" means that all four tracks are still at
      // level 1.
      EXPECT_EQ(f[10] + f[11] + f[12] + f[13], "1111") << line;
    }
    if (f[0] == "fight") {
      boughtByFight += bought;
      EXPECT_EQ(f[10] + f[13], "11") << line;  // never ink nor offline
    }
    if (f[0] == "cheapest") {
      EXPECT_LE(bought, 1) << line;
      boughtByCheapest += bought;
    }
    // Nothing is bought before the first win.
    if (winsBefore == 0) {
      EXPECT_EQ(bought, 0) << line;
    }
  }
  EXPECT_EQ(rows, 18);
  // The row checks would also pass for players who never buy, so these totals show that buying did
  // happen.
  EXPECT_GT(boughtByFight, 0);
  EXPECT_GT(boughtByCheapest, 0);
}

TEST(SimProgressionBinary, BadArgumentsAreNamedWithStatusTwo) {
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // After the first case the match count is usable, so the option that follows it is what gets
  // refused. --opponents and --wins are refused in this mode although a plain sim run takes them.
  const Case cases[] = {
      {{"sim", "--progression", "0"}, "--progression: 0"},
      {{"sim", "--progression", "5", "--policies", "greedy"}, "--policies: 'greedy'"},
      {{"sim", "--progression", "5", "--opponents", "3"}, "--opponents:"},
      {{"sim", "--progression", "5", "--wins", "9"}, "--wins:"},
      {{"sim", "--progression", "5", "--cart", "NoSuchCart"}, "--cart:"},
  };
  for (const Case& c : cases) {
    const auto r = RunLancers(c.args, dir.File("run"));
    EXPECT_EQ(r.status, 2) << c.message << "\n" << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace lancers
