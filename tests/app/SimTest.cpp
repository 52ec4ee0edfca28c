// The balance simulator: its pieces on fixed data, the process pool on stand-in programs, and
// the real program: bad arguments, and the same table whatever the number of workers.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "app/SimCommand.h"
#include "app/SimEngine.h"
#include "app/SimMatch.h"
#include "app/SimReport.h"
#include "app/SimWorkers.h"
#include "tests/support/LancersBinary.h"
#include "tests/support/TempDir.h"

namespace lancers {
namespace {

using testing::RunLancers;
using testing::TempDir;

// Builds a result from the fields the reports tabulate. The rest keep their defaults, so a test
// that needs a cart, an arena or an error text sets it afterwards.
SimMatchResult Result(int opponent, uint64_t seed, SimOutcome outcome, KnockOut ko,
                      double seconds) {
  SimMatchResult r;
  r.opponent = opponent;
  r.seed = seed;
  r.outcome = outcome;
  r.knockOut = ko;
  r.fightSeconds = seconds;
  return r;
}

TEST(SimOpponentList, ReadsNumbersAndRangesInOrderWithoutRepeats) {
  std::vector<int> out;
  std::string error;
  // An empty list stands for the whole field, here 0 to 233. The command line is stricter: an
  // empty --opponents value is refused there, as the bad-argument test below checks.
  ASSERT_TRUE(ParseOpponentList("", 234, out, error));
  EXPECT_EQ(out.size(), 234u);
  EXPECT_EQ(out.back(), 233);
  // The range 0-2 opens up in place into 0, 1, 2; the 1 after it is dropped as already listed, and
  // 7 stays first because nothing is sorted.
  ASSERT_TRUE(ParseOpponentList("7,0-2,1,233", 234, out, error));
  EXPECT_EQ(out, (std::vector<int>{7, 0, 1, 2, 233}));

  struct Bad {
    const char* text;
    const char* names;
  };
  // The error must quote the offending entry, not the whole list. 234 is one past the last
  // opponent, 5-3 runs backwards, and a doubled or trailing comma leaves an empty entry, quoted as
  // ''.
  for (const Bad& bad :
       {Bad{"234", "'234'"}, Bad{"5-3", "'5-3'"}, Bad{"x", "'x'"}, Bad{"1,,2", "''"},
        Bad{"-1", "'-1'"}, Bad{"3-", "'3-'"}, Bad{"2,", "''"}}) {
    EXPECT_FALSE(ParseOpponentList(bad.text, 234, out, error)) << bad.text;
    EXPECT_NE(error.find(bad.names), std::string::npos) << bad.text << ": " << error;
  }
}

TEST(SimCartChoice, SeedsWalkTheWholeLibraryBeforeRepeating) {
  // A library of one entry forces index 0 for every seed; the other sizes show that the walk does
  // not depend on one lucky length.
  for (size_t entries : {1u, 7u, 234u, 240u}) {
    std::set<size_t> seen;
    for (uint64_t seed = 1; seed <= entries; ++seed) {
      const size_t index = CartIndexForSeed(seed, entries);
      ASSERT_LT(index, entries);
      seen.insert(index);
    }
    // As many different indices as entries, all of them in range, means that each entry came up
    // exactly once. For 234 entries, seeds 1 to 234 cover the library and seed 235 starts again
    // where seed 1 did.
    EXPECT_EQ(seen.size(), entries);
    EXPECT_EQ(CartIndexForSeed(entries + 1, entries), CartIndexForSeed(1, entries));
  }
  // Neighbouring seeds draw carts far apart in the library (other shapes and blueprints).
  EXPECT_GT(CartIndexForSeed(2, 234), 50u);
}

TEST(SimResultLine, ReadsBackWhatWasWritten) {
  // The seed is the largest 64-bit value, so it must not pass through a double on the way. The
  // fight time has 17 significant digits, enough to tell any double from its neighbours.
  SimMatchResult r =
      Result(17, 18446744073709551615ull, SimOutcome::Lose, KnockOut::Floor, 12.345678901234567);
  r.gameSeconds = 1.0 / 3;
  r.cart = "EnemyCart_79";
  r.pieces = 12;
  r.arena = "Desert";
  r.error = "a \"quoted\"\nmessage";
  const std::string line = ResultLine(r);
  EXPECT_EQ(line.find('\n'), std::string::npos);
  std::optional<SimMatchResult> back = ParseResultLine(line);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->opponent, 17);
  EXPECT_EQ(back->seed, r.seed);
  EXPECT_EQ(back->outcome, SimOutcome::Lose);
  EXPECT_EQ(back->knockOut, KnockOut::Floor);
  // Exact equality on purpose: a time rounded in the text would make a match played in a worker
  // differ from the same match played in this process.
  EXPECT_EQ(back->fightSeconds, r.fightSeconds);
  EXPECT_EQ(back->gameSeconds, r.gameSeconds);
  EXPECT_EQ(back->cart, r.cart);
  EXPECT_EQ(back->pieces, 12);
  EXPECT_EQ(back->arena, "Desert");
  EXPECT_EQ(back->error, r.error);

  // These range from no text at all, through a wrong prefix and broken JSON, to objects that parse
  // but lack fields or hold an outcome that is none of the known ones.
  for (const char* garbage :
       {"", "sim-result", "sim-result {", "sim-result []", "result {\"opponent\":1}",
        "sim-result {\"opponent\":1}",
        "sim-result {\"opponent\":1,\"seed\":1,\"outcome\":\"draw\",\"knockOut\":\"none\","
        "\"fightSeconds\":1,\"gameSeconds\":1,\"cart\":\"\",\"pieces\":0,\"arena\":\"\","
        "\"error\":\"\"}"})
    EXPECT_FALSE(ParseResultLine(garbage)) << garbage;
}

TEST(SimReport, TabulatesEachOpponentWithMedianKindsAndVerdict) {
  // Opponents come out of order, and each set of matches aims at one verdict: 3 wins all, 1 wins
  // none, 2 is never decided, and 4 is split evenly, which leaves its verdict empty.
  const std::vector<SimMatchResult> results = {
      Result(3, 1, SimOutcome::Win, KnockOut::Spear, 10),
      Result(3, 2, SimOutcome::Win, KnockOut::Fall, 30),
      Result(3, 3, SimOutcome::Win, KnockOut::Floor, 20),
      Result(3, 4, SimOutcome::Win, KnockOut::Spear, 40),
      Result(1, 1, SimOutcome::Lose, KnockOut::Floor, 5),
      Result(1, 2, SimOutcome::Timeout, KnockOut::None, 90),
      Result(1, 3, SimOutcome::Error, KnockOut::None, 0),
      Result(2, 1, SimOutcome::Timeout, KnockOut::None, 90),
      Result(4, 1, SimOutcome::Win, KnockOut::Spear, 8),
      Result(4, 2, SimOutcome::Lose, KnockOut::Spear, 9),
  };
  const std::vector<OpponentSummary> s = Summarize(results);
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[0].opponent, 1);  // opponent order, whatever the order of the results
  // Opponent 1 has the median (5 + 90) / 2 = 47.5: the timeout counts, while the error does not,
  // as its 0 seconds would make the median 5. Opponent 3 has an even number of matches, so the
  // middle two, 20 and 30, give 25.
  EXPECT_EQ(FormatCsv(s),
            "opponent,matches,wins,losses,timeouts,errors,win_rate,median_seconds,"
            "won_by_spear,won_by_floor,won_by_fall,lost_by_spear,lost_by_floor,lost_by_fall,"
            "verdict\n"
            "1,3,0,1,1,1,0.0000,47.500,0,0,0,0,1,0,hard\n"
            "2,1,0,0,1,0,0.0000,90.000,0,0,0,0,0,0,undecided\n"
            "3,4,4,0,0,0,1.0000,25.000,2,1,1,0,0,0,easy\n"
            "4,2,1,1,0,0,0.5000,8.500,1,0,0,1,0,0,\n");
  const std::string table = FormatTable(s);
  EXPECT_NE(table.find("1 hard, 1 easy"), std::string::npos) << table;
  // The wins over opponent 3 by kind: two by spear, one by floor, one by fall.
  EXPECT_NE(table.find("2/1/1"), std::string::npos) << table;
}

TEST(SimReport, ChartDrawsEveryOpponentAndEscapesItsTitle) {
  // Each opponent gets four matches and wins for the player in opponent % 5 of them: opponent 7
  // gives wins with seeds 1 and 2 and losses with 3 and 4. Of 40 opponents, 8 fall on each
  // remainder from 0 to 4.
  std::vector<SimMatchResult> results;
  for (int opponent = 0; opponent < 40; ++opponent)
    for (uint64_t seed = 1; seed <= 4; ++seed)
      results.push_back(
          Result(opponent, seed,
                 seed <= static_cast<uint64_t>(opponent % 5) ? SimOutcome::Win : SimOutcome::Lose,
                 KnockOut::Spear, 10));
  const std::string svg = FormatSvgChart(Summarize(results), "a <b> & \"c\"");
  EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
  EXPECT_NE(svg.find("</svg>\n"), std::string::npos);
  EXPECT_NE(svg.find("a &lt;b&gt; &amp; &quot;c&quot;"), std::string::npos);
  for (int opponent = 0; opponent < 40; ++opponent) {
    // Its bar in the strip (one part for wins, one for losses) and its cell in the grid.
    const std::string title = "<title>opponent " + std::to_string(opponent) + ":";
    // The colon that ends the title keeps opponent 1 from also counting the titles of 10 to 19.
    size_t count = 0;
    for (size_t at = svg.find(title); at != std::string::npos; at = svg.find(title, at + 1))
      ++count;
    // A part with no matches is not drawn. With 0 or 4 wins the bar has a single part, which makes
    // 2 titles with the grid cell; a mixed record has both parts and makes 3.
    EXPECT_EQ(count, opponent % 5 == 0 || opponent % 5 == 4 ? 2u : 3u) << opponent;
  }
  EXPECT_NE(svg.find("Of 40: 8 too hard"),
            std::string::npos);                          // opponents 0, 5, 10, ... win 0 of 4
  EXPECT_NE(svg.find("8 too easy"), std::string::npos);  // and 4, 9, 14, ... win 4 of 4
}

// Stand-in workers: the pool only needs a program that reads job lines and answers each.
std::vector<std::string> Worker(const std::string& perJob) {
  // One shell serves job after job from its standard input and ends when that closes, or earlier
  // when perJob exits or kills it. Inside perJob the job line is $job.
  return {"/bin/sh", "-c", "while read job; do " + perJob + "; done"};
}

TEST(SimWorkers, KeepsTheOrderOfTheJobsAndNamesTheOnesThatGotNoAnswer) {
  // A real result line, set between single quotes in the script so that the shell leaves its JSON
  // double quotes alone.
  const std::string good = ResultLine(Result(5, 1, SimOutcome::Win, KnockOut::Fall, 3));
  // Each job names what its worker does with it.
  const std::string perJob =
      "case $job in "
      "slow) sleep 0.2; echo noise; echo '" +
      good + "'; echo " + kJobDone +
      ";; "
      "crash) echo 'about to fail' >&2; kill -SEGV $$;; "
      "silent) echo 'no result here'; exit 0;; "
      "fail) echo '" +
      good +
      "'; exit 3;; "
      "*) echo \"$job\"; echo " +
      kJobDone +
      ";; "
      "esac";
  // The first four jobs try one behaviour each; a, b and c are simply echoed back. Only slow and
  // the echoed ones print kJobDone, the line that ends an answer: fail prints a valid result but
  // exits without the marker.
  const std::vector<std::string> jobs = {"slow", "crash", "silent", "fail", "a", "b", "c"};
  // One worker has to be replaced after each of the three deaths before it gets to a, b and c;
  // eight workers are more than there are jobs.
  for (int workers : {1, 2, 8}) {
    SCOPED_TRACE(workers);
    std::vector<size_t> progress;
    const std::vector<JobAnswer> r =
        RunWorkerJobs(Worker(perJob), jobs, workers, [&](size_t done, size_t total) {
          EXPECT_EQ(total, jobs.size());
          progress.push_back(done);
        });
    ASSERT_EQ(r.size(), jobs.size());
    // Jobs without an answer count as done too, and the count rises by one at a time, whichever
    // job ends first.
    EXPECT_EQ(progress, (std::vector<size_t>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(r[0].answered);
    // Output is handed over as it came, noise included, but without the marker line. With several
    // workers the sleep lets later jobs overtake this one, and it must still come back in slot 0.
    EXPECT_EQ(r[0].output, "noise\n" + good + "\n");
    EXPECT_FALSE(r[1].answered);
    // The shell kills itself with SIGSEGV, which is signal 11; the error also carries what it
    // wrote to stderr before that.
    EXPECT_NE(r[1].error.find("signal 11"), std::string::npos) << r[1].error;
    EXPECT_NE(r[1].error.find("about to fail"), std::string::npos) << r[1].error;
    // Exit status 0 is no success by itself: without the marker the job fails, and the last output
    // is quoted to show why.
    EXPECT_NE(r[2].error.find("status 0 and no result: no result here"), std::string::npos)
        << r[2].error;
    EXPECT_NE(r[3].error.find("status 3"), std::string::npos) << r[3].error;
    // The jobs after a worker died are played by the ones that replace it.
    for (size_t i = 4; i < jobs.size(); ++i) {
      EXPECT_TRUE(r[i].answered) << i;
      EXPECT_EQ(r[i].output, jobs[i] + "\n");
      EXPECT_GT(r[i].peakRssKiB, 0);
    }
  }
}

TEST(SimWorkers, AProgramThatCannotStartFailsEachJobWithTheReason) {
  // Neither a worker count of 0 nor a null progress callback may keep the call from returning one
  // answer per job.
  const std::vector<JobAnswer> r =
      RunWorkerJobs({"/nonexistent/lancers"}, {"9:1", "10:1"}, 0, nullptr);
  ASSERT_EQ(r.size(), 2u);
  for (const JobAnswer& a : r) {
    EXPECT_FALSE(a.answered);
    EXPECT_NE(a.error.find("/nonexistent/lancers"), std::string::npos) << a.error;
  }
}

TEST(SimWorkers, AWorkerServesEachJobLineAndEndsItsAnswer) {
  // The blank line between the jobs is skipped: it reaches neither the callback nor the output, so
  // no stray marker is sent that the pool could take for the end of another answer.
  std::istringstream in("17:1\n\n3:2\n");
  std::ostringstream out;
  std::vector<std::string> seen;
  ServeWorkerJobs(in, out, [&](const std::string& job, std::ostream& answer) {
    seen.push_back(job);
    answer << "played " << job << "\n";
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"17:1", "3:2"}));
  EXPECT_EQ(out.str(),
            std::string("played 17:1\n") + kJobDone + "\nplayed 3:2\n" + kJobDone + "\n");
}

// A warm engine plays a match as a new one does, whatever it played before.
TEST(SimEngine, AMatchPlaysTheSameOnAWarmEngineAsOnANewOne) {
  SimMatchSetup a;
  a.opponent = 17;
  a.seed = 1;
  a.maxFightSeconds = 6;
  a.strokesFile = std::string(LANCERS_ASSET_DIR) + "/authoring/strokes.json";
  // The second setup differs in both opponent and seed, so the shared engine has played another
  // match before it gets to the first one.
  SimMatchSetup b = a;
  b.opponent = 150;
  b.seed = 2;
  const SimMatchResult fresh = PlaySimMatch(a);
  // Without this check two runs that failed in the same way would compare equal and the test would
  // pass with nothing played.
  ASSERT_NE(fresh.outcome, SimOutcome::Error) << fresh.error;
  SimEngine sim;
  const SimMatchResult first = PlaySimMatch(sim, b);
  ASSERT_NE(first.outcome, SimOutcome::Error) << first.error;
  const SimMatchResult warm = PlaySimMatch(sim, a);
  // Comparing the written lines covers the times to the last digit, so even a small leftover from
  // the match before would show.
  EXPECT_EQ(ResultLine(warm), ResultLine(fresh));
}

TEST(SimBinary, BadArgumentsAreNamedWithStatusTwo) {
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Covers values out of range, text that is no number, names and files that do not exist, and
  // options that are fine alone but clash: 0 wins already fixes the opponent, so --opponents
  // cannot choose another.
  const Case cases[] = {
      {{"sim", "--seeds", "0"}, "--seeds: 0"},
      {{"sim", "--seeds", "many"}, "--seeds"},
      {{"sim", "--jobs", "-1"}, "--jobs: -1"},
      {{"sim", "--max-seconds", "0"}, "--max-seconds: 0"},
      {{"sim", "--max-seconds", "nan"}, "--max-seconds"},
      {{"sim", "--opponents", "0-300"}, "--opponents: '0-300'"},
      {{"sim", "--opponents", ""}, "--opponents: the value is empty"},
      {{"sim", "--cart", "NoSuchCart"}, "--cart:"},
      {{"sim", "--strokes", dir.File("missing.json")}, "--strokes:"},
      {{"sim", "--scene", "NoSuchScene"}, "--scene:"},
      {{"sim", "--one", "17"}, "--one: '17' must be OPPONENT:SEED"},
      {{"sim", "--one", "999:1"}, "--one: '999:1'"},
      {{"sim", "--wins", "-1"}, "--wins: -1"},
      {{"sim", "--wins", "0", "--opponents", "3"},
       "--opponents: a player with 0 wins meets the scripted pairing 0"},
      {{"sim", "--bogus"}, "--bogus"},
  };
  for (const Case& c : cases) {
    const auto r = RunLancers(c.args, dir.File("run"));
    EXPECT_EQ(r.status, 2) << c.args.back() << "\n" << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args.back() << "\n" << r.err;
    // Standard output stays empty, so a caller that reads results from it never meets an error
    // message there.
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
}

TEST(SimBinary, TheSameSeedsGiveTheSameTablesWhateverTheNumberOfWorkers) {
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  // Names the files after the job count, so both runs keep theirs side by side for the comparison.
  // Two opponents with two seeds make the 4 matches.
  auto run = [&](const std::string& jobs) {
    const std::string tag = "jobs" + jobs;
    const auto r = RunLancers({"sim", "--opponents", "17,150", "--seeds", "2", "--max-seconds",
                               "12", "--jobs", jobs, "--csv", dir.File(tag + ".csv"), "--match-csv",
                               dir.File(tag + "-matches.csv"), "--chart", dir.File(tag + ".svg")},
                              dir.File(tag));
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("4 matches against 2 opponents"), std::string::npos) << r.out;
    // No terminal here, so no progress bar either.
    EXPECT_EQ(r.err.find('\r'), std::string::npos);
    return r.out;
  };
  const std::string one = run("1"), three = run("3");
  const std::string oneMatches = testing::ReadWholeFile(dir.File("jobs1-matches.csv"));
  EXPECT_EQ(oneMatches, testing::ReadWholeFile(dir.File("jobs3-matches.csv")));
  EXPECT_EQ(testing::ReadWholeFile(dir.File("jobs1.csv")),
            testing::ReadWholeFile(dir.File("jobs3.csv")));
  EXPECT_EQ(testing::ReadWholeFile(dir.File("jobs1.svg")),
            testing::ReadWholeFile(dir.File("jobs3.svg")));
  // The table too, up to the line with the wall time.
  EXPECT_EQ(one.substr(0, one.find("4 matches")), three.substr(0, three.find("4 matches")));
  // Every match was played with a drawn cart of several pieces.
  EXPECT_EQ(std::count(oneMatches.begin(), oneMatches.end(), '\n'), 5);
  std::istringstream lines(oneMatches);
  std::string line;
  std::getline(lines, line);
  // Pins the column order that the indices below rely on: 3 is pieces, 4 is arena, 5 is the
  // outcome.
  EXPECT_EQ(line,
            "opponent,seed,cart,pieces,arena,outcome,knock_out,fight_seconds,game_seconds,error");
  int decided = 0;
  while (std::getline(lines, line)) {
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
    // The last column is the error. When it is empty the row ends in a comma and splits into one
    // field fewer than the header has, so the check asks only for the columns used here.
    ASSERT_GE(fields.size(), 7u) << line;
    EXPECT_GT(std::stoi(fields[3]), 2) << line;  // drawn pieces beside the built-in parts
    EXPECT_FALSE(fields[4].empty()) << line;     // an arena
    EXPECT_NE(fields[5], "error") << line;
    decided += fields[5] == "win" || fields[5] == "lose";
  }
  // The lances reach the riders: most jousts end within seconds instead of locking up.
  EXPECT_GE(decided, 3) << oneMatches;
}

// One match process: the opponent it met comes from the level setup, as the game chooses it for a
// player with that many wins.
TEST(SimBinary, WinsChooseTheMatchAPlayerWithThemGets) {
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  struct Case {
    const char* wins;
    const char* one;
    int opponent;
    const char* cart;
  };
  // Opponent -1 leaves the choice to the level setup, so 9 wins lead to a boss. In the last case
  // the named opponent 17 is met whatever the number of wins.
  const Case cases[] = {
      {"0", "-1:1", 0, "StarterCart_0"},
      {"3", "-1:2", 3, "StarterCart_3"},
      {"9", "-1:1", 0, "BossCart_0"},
      {"5", "17:1", 17, "EnemyCart_17"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wins);
    const auto r = RunLancers({"sim", "--one", c.one, "--wins", c.wins, "--max-seconds", "4"},
                              dir.File(std::string("wins") + c.wins));
    EXPECT_EQ(r.status, 0) << r.err;
    // Only the first line of the output is parsed as the result; without a line break the whole
    // text would be taken.
    std::optional<SimMatchResult> result = ParseResultLine(r.out.substr(0, r.out.find('\n')));
    ASSERT_TRUE(result) << r.out;
    EXPECT_NE(result->outcome, SimOutcome::Error) << result->error;
    EXPECT_EQ(result->opponent, c.opponent);
    EXPECT_NE(result->opponentCart.find(c.cart), std::string::npos) << result->opponentCart;
  }
}

// --plain draws the plain shapes of a new player, one after another by seed, and holds the drag;
// the library's own carts are not among them.
TEST(SimBinary, PlainShapesAreTheirOwnStrokeChoice) {
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  const auto r = RunLancers({"sim", "--plain", "--opponents", "17", "--seeds", "5", "--max-seconds",
                             "10", "--match-csv", dir.File("plain.csv")},
                            dir.File("plain"));
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  const std::string csv = testing::ReadWholeFile(dir.File("plain.csv"));
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);
  std::set<std::string> carts;
  while (std::getline(lines, line)) {
    // The cart is the third column, so this skips two commas: in a row that starts "17,1,Plain" it
    // gives 5, where the name begins.
    const size_t from = line.find(',', line.find(',') + 1) + 1;
    const std::string cart = line.substr(from, line.find(',', from) - from);
    EXPECT_EQ(cart.rfind("Plain", 0), 0u) << line;
    EXPECT_EQ(line.find(",error,"), std::string::npos) << line;
    carts.insert(cart);
  }
  // Five seeds must give five different shapes; a repeated one would shrink the set.
  EXPECT_EQ(carts.size(), 5u) << csv;
  // A cart named together with --plain is looked up among the plain shapes only, so a name in the
  // style of the library's carts is refused as a bad argument.
  const auto named = RunLancers({"sim", "--plain", "--cart", "EnemyCart_0"}, dir.File("named"));
  EXPECT_EQ(named.status, 2);
  EXPECT_NE(named.err.find("plain-shapes.json has no entry named \"EnemyCart_0\""),
            std::string::npos)
      << named.err;
}

// The first scripted opponent is there to be beaten: plain library drawings, charged straight at
// it, win nearly every time (the whole library: docs/balance.md).
TEST(SimBinary, PlainDrawingsWinTheFirstScriptedMatch) {
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  // No opponent is named: with 0 wins the scripted pairing decides it, so the ten seeds change the
  // player's drawing and not whom it meets.
  const auto r = RunLancers({"sim", "--wins", "0", "--seeds", "10", "--max-seconds", "30",
                             "--match-csv", dir.File("first.csv")},
                            dir.File("first"));
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  const std::string csv = testing::ReadWholeFile(dir.File("first.csv"));
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);
  int wins = 0, matches = 0;
  while (std::getline(lines, line)) {
    ++matches;
    // The commas on both sides make this match a whole cell, the outcome, and not part of a name.
    // The comparison adds 1 or 0.
    wins += line.find(",win,") != std::string::npos;
  }
  // Fixes the total, so that the 8 below means 8 of 10 and leaves room for two matches that are
  // not won.
  EXPECT_EQ(matches, 10);
  EXPECT_GE(wins, 8) << csv;
}

}  // namespace
}  // namespace lancers
