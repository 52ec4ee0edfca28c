#pragma once
#include <array>
#include <string>
#include <vector>

#include "app/SimMatch.h"

namespace lancers {

// What the matches against one opponent came to.
struct OpponentSummary {
  int opponent = 0;
  int matches = 0;  // all of them, errors included
  int wins = 0;
  int losses = 0;
  int timeouts = 0;
  int errors = 0;
  double medianSeconds = 0;  // fight length over the played matches (a timeout counts its cap)
  // Knock-outs by kind (spear, floor, fall): of the opponent's rider, and of the player's.
  std::array<int, 3> wonBy{};
  std::array<int, 3> lostBy{};

  int played() const { return matches - errors; }
  // Wins over played matches; 0 when none was played.
  double winRate() const;
};

// Below this share of wins an opponent is marked too hard, above the other too easy.
constexpr double kTooHard = 0.25;
constexpr double kTooEasy = 0.75;

// "hard", "easy", "" (in between), "undecided" (every fight timed out) or "unplayed" (every
// match failed).
std::string Verdict(const OpponentSummary& s);

// Text made safe inside an SVG element or attribute.
std::string EscapeXml(const std::string& text);

// One summary per opponent that has results, in opponent order.
std::vector<OpponentSummary> Summarize(const std::vector<SimMatchResult>& results);

// The table printed at the end of a run, with a totals line.
std::string FormatTable(const std::vector<OpponentSummary>& summaries);
// The same figures as CSV, one line per opponent after a header.
std::string FormatCsv(const std::vector<OpponentSummary>& summaries);
// Every match on a line of its own, in the order given.
std::string FormatMatchCsv(const std::vector<SimMatchResult>& results);
// A chart of the win rates: the opponents sorted from hardest to easiest with the two
// thresholds, and a grid of all of them coloured by win rate.
std::string FormatSvgChart(const std::vector<OpponentSummary>& summaries, const std::string& title);

}  // namespace lancers
