/*
 * Feeds argument lists to ParseCommandLine in memory and checks the options, the status it asks
 * for and the text it writes. Parse builds the argc and argv that a real start would give and
 * collects both output streams. Two tables drive the main tests: one pairs arguments with a check
 * on the resulting options, the other with a word that the error text must contain.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace lancers {
namespace {

struct Parsed {
  ParsedCommandLine result;
  std::string out, err;
};

// Puts a program name in front as argv[0]. The insert has to come before argv is filled: argv
// holds pointers into the strings of args, and a later change to the vector could leave them
// dangling.
Parsed Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "lancers");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  Parsed p;
  p.result = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
  p.out = out.str();
  p.err = err.str();
  return p;
}

struct Good {
  std::vector<std::string> args;
  std::function<bool(const RunOptions&)> check;
};

TEST(CommandLine, AcceptsEveryOption) {
  // Some rows sit on an edge: the seed is 2^64 - 1, the largest unsigned 64-bit value, and a frame
  // step of 0.3333333 is taken while the next test expects 0.34 to be refused.
  const Good cases[] = {
      {{}, [](const RunOptions& o) { return !o.headless && !o.seed && !o.frames && !o.prefs; }},
      {{"--headless", "--seed", "18446744073709551615"},
       [](const RunOptions& o) { return o.headless && o.seed == 18446744073709551615ull; }},
      {{"--frame-dt", "0.02"}, [](const RunOptions& o) { return o.frameDt == 0.02f; }},
      {{"--frame-dt", "0.3333333"}, [](const RunOptions& o) { return o.frameDt.has_value(); }},
      {{"--seconds", "2.5"}, [](const RunOptions& o) { return o.seconds == 2.5 && !o.frames; }},
      {{"--frames", "120"}, [](const RunOptions& o) { return o.frames == 120 && !o.seconds; }},
      {{"--window", "300x600", "--fullscreen"},
       [](const RunOptions& o) { return o.width == 300 && o.height == 600 && o.fullscreen; }},
      {{"--screenshot", "a@b.png@1.5", "--screenshot", "c.png@0"},
       [](const RunOptions& o) {
         return o.screenshots.size() == 2 && o.screenshots[0].path == "a@b.png" &&
                o.screenshots[0].seconds == 1.5 && o.screenshots[1].seconds == 0;
       }},
      {{"--ads", "interactive"}, [](const RunOptions& o) { return o.ads == "interactive"; }},
      {{"--scene", "LoopTest", "--data-dir", "/tmp/x", "--log", "l.txt"},
       [](const RunOptions& o) {
         return o.scene == "LoopTest" && o.dataDir == "/tmp/x" && o.logFile == "l.txt";
       }},
      {{"--script", "s.jsonl", "--record", "r.jsonl", "--dump-scene", "d.json"},
       [](const RunOptions& o) {
         return o.scriptFile == "s.jsonl" && o.recordFile == "r.jsonl" &&
                o.dumpSceneFile == "d.json";
       }},
      {{"prefs", "set", "volume", "float", "-0.5", "--data-dir", "/tmp/p"},
       [](const RunOptions& o) {
         // -0.5 starts with a dash and must still be read as the value, not as an option.
         return o.prefs && o.prefsArgs.action == "set" && o.prefsArgs.key == "volume" &&
                o.prefsArgs.type == "float" && o.prefsArgs.value == "-0.5" &&
                o.prefsArgs.dataDir == "/tmp/p";
       }},
      {{"--data-dir", "/tmp/q", "prefs", "list"},
       [](const RunOptions& o) { return o.prefs && o.prefsArgs.dataDir == "/tmp/q"; }},
  };
  for (const Good& c : cases) {
    const Parsed p = Parse(c.args);
    const std::string joined = ::testing::PrintToString(c.args);
    EXPECT_FALSE(p.result.exitNow) << joined << ": " << p.err;
    EXPECT_TRUE(c.check(p.result.options)) << joined;
  }
}

TEST(CommandLine, RejectsBadValuesWithStatusTwo) {
  // A bare --seed lacks its value, and --seconds with --frames is refused although each is valid
  // alone.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--frobnicate"}, "--frobnicate"},
      {{"--seed", "-3"}, "--seed"},
      {{"--seed", "twelve"}, "--seed"},
      {{"--frame-dt", "0"}, "--frame-dt"},
      {{"--frame-dt", "0.34"}, "--frame-dt"},
      {{"--frame-dt", "nan"}, "--frame-dt"},
      {{"--seconds", "-1"}, "--seconds"},
      {{"--frames", "1.5"}, "--frames"},
      {{"--seconds", "1", "--frames", "60"}, "excludes"},
      {{"--window", "540"}, "--window"},
      {{"--window", "0x960"}, "--window"},
      {{"--screenshot", "shot.png"}, "--screenshot"},
      {{"--screenshot", "shot.png@soon"}, "--screenshot"},
      {{"--ads", "maybe"}, "--ads"},
      {{"--seed"}, "--seed"},
      {{"prefs"}, "action"},
  };
  for (const auto& [args, expected] : cases) {
    const Parsed p = Parse(args);
    const std::string joined = ::testing::PrintToString(args);
    EXPECT_EQ(p.result.exitNow, kExitUsage) << joined;
    EXPECT_NE(p.err.find(expected), std::string::npos) << joined << ": " << p.err;
    // Errors belong on the error stream alone, so output piped elsewhere stays empty.
    EXPECT_EQ(p.out, "") << joined;
  }
}

TEST(CommandLine, HelpListsTheOptionsAndExitsZero) {
  const Parsed p = Parse({"--help"});
  EXPECT_EQ(p.result.exitNow, kExitOk);
  for (const char* option : {"--headless", "--frame-dt", "--screenshot", "--ads", "prefs"})
    EXPECT_NE(p.out.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace lancers
