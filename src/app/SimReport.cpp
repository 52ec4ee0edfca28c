/*
 * Turns raw match results into figures per opponent and renders them as a text table, CSV and an
 * SVG chart. Summarize comes first: its output feeds FormatTable, FormatCsv and FormatSvgChart,
 * while FormatMatchCsv works from the raw results. Verdict is the shared judgement behind the
 * printed words, the hard and easy counts and the chart's markings, and callers compare its exact
 * strings, so a changed word must be changed in those comparisons too. Nothing is kept between
 * calls; each formatter returns its text as a string.
 */
#include "app/SimReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace lancers {
namespace {

// The index is the slot in wonBy and lostBy, and also fixes the order of the spear/floor/fall
// columns in the outputs. None gives -1, which callers must test before indexing.
int KindIndex(KnockOut k) {
  switch (k) {
    case KnockOut::Spear:
      return 0;
    case KnockOut::Floor:
      return 1;
    case KnockOut::Fall:
      return 2;
    case KnockOut::None:
      break;
  }
  return -1;
}

// Takes a copy because it sorts. An even count averages the two middle values: 10, 1, 3, 2 sorts
// to 1, 2, 3, 10 and gives 2.5.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string Kinds(const std::array<int, 3>& k) {
  return fmt::format("{}/{}/{}", k[0], k[1], k[2]);
}

// Red for a rate of 0 through amber to green for 1.
std::string RateColour(double rate) {
  // Two linear ramps that meet at 0.5. Below it red stays at 220 and green climbs from 60 to 200;
  // above it red falls to 50 and green eases to 180. A rate of 0.25 gives rgb(220,130,60).
  const double r = rate < 0.5 ? 220 : 220 - (rate - 0.5) * 2 * 170;
  const double g = rate < 0.5 ? 60 + rate * 2 * 140 : 200 - (rate - 0.5) * 2 * 20;
  const double b = 60;
  return fmt::format("rgb({},{},{})", static_cast<int>(r), static_cast<int>(g),
                     static_cast<int>(b));
}

constexpr const char* kHardColour = "rgb(210,60,60)";
constexpr const char* kEasyColour = "rgb(60,170,90)";
constexpr const char* kMiddleColour = "rgb(120,140,190)";
constexpr const char* kUnplayedColour = "rgb(190,190,190)";
constexpr const char* kTimeoutColour = "rgb(225,225,225)";
constexpr const char* kLossColour = "rgb(120,40,40)";

std::string VerdictColour(const OpponentSummary& s) {
  const std::string v = Verdict(s);
  if (v == "hard") return kHardColour;
  if (v == "easy") return kEasyColour;
  // These two have no meaningful win rate, so they are grey. The empty verdict falls through to
  // the middle colour.
  if (v == "unplayed" || v == "undecided") return kUnplayedColour;
  return kMiddleColour;
}

}  // namespace

double OpponentSummary::winRate() const {
  // The cast keeps the division from truncating to 0. Timeouts count as played, so they pull the
  // rate down just as losses do.
  return played() > 0 ? static_cast<double>(wins) / played() : 0;
}

std::string Verdict(const OpponentSummary& s) {
  if (s.played() == 0) return "unplayed";
  // Must come before the rate test: with timeouts alone the rate is 0, which would read as "hard".
  if (s.wins + s.losses == 0) return "undecided";  // every fight ran into the cap
  const double rate = s.winRate();
  // Both comparisons are strict, so a rate of exactly 0.25 or 0.75 gets no mark. One win and four
  // timeouts give 0.2, which is "hard" without a single loss.
  if (rate < kTooHard) return "hard";
  if (rate > kTooEasy) return "easy";
  return "";
}

std::vector<OpponentSummary> Summarize(const std::vector<SimMatchResult>& results) {
  // The ordered map yields the summaries by ascending opponent number, and its operator[] starts a
  // new opponent with all counts at zero.
  std::map<int, OpponentSummary> by;
  std::map<int, std::vector<double>> lengths;
  for (const SimMatchResult& r : results) {
    OpponentSummary& s = by[r.opponent];
    s.opponent = r.opponent;
    ++s.matches;
    const int kind = KindIndex(r.knockOut);
    switch (r.outcome) {
      case SimOutcome::Win:
        ++s.wins;
        // A win without a knock-out kind still counts as a win, so the three kinds can add up to
        // less than the wins. Losses work the same way.
        if (kind >= 0) ++s.wonBy[kind];
        break;
      case SimOutcome::Lose:
        ++s.losses;
        if (kind >= 0) ++s.lostBy[kind];
        break;
      case SimOutcome::Timeout:
        ++s.timeouts;
        break;
      case SimOutcome::Error:
        ++s.errors;
        break;
    }
    // Failed matches stay out of the median, in line with played(), which leaves them out too.
    if (r.outcome != SimOutcome::Error) lengths[r.opponent].push_back(r.fightSeconds);
  }
  std::vector<OpponentSummary> out;
  for (auto& [opponent, s] : by) {
    // An opponent with nothing but errors has no lengths yet; the lookup makes an empty list and
    // the median becomes 0.
    s.medianSeconds = Median(lengths[opponent]);
    out.push_back(s);
  }
  return out;
}

std::string FormatTable(const std::vector<OpponentSummary>& summaries) {
  // The column widths are repeated in the second heading, the rows and the totals line, so a
  // change to one must be made in all four.
  std::string t = fmt::format("{:>8} {:>7} {:>5} {:>6} {:>8} {:>6} {:>5} {:>8}  {:<11} {:<11} {}\n",
                              "opponent", "matches", "wins", "losses", "timeouts", "errors", "win%",
                              "median s", "won by", "lost by", "verdict");
  t += fmt::format("{:>8} {:>7} {:>5} {:>6} {:>8} {:>6} {:>5} {:>8}  {:<11} {:<11}\n", "", "", "",
                   "", "", "", "", "", "spr/flr/fal", "spr/flr/fal");
  // Summing into a summary lets winRate() pool the matches: 1 win of 1 and 0 of 3 give 25 %
  // overall, not the 50 % that averaging the two rates would give.
  OpponentSummary total;
  std::array<int, 2> verdicts{};
  for (const OpponentSummary& s : summaries) {
    const std::string verdict = Verdict(s);
    if (verdict == "hard") ++verdicts[0];
    if (verdict == "easy") ++verdicts[1];
    // The percentage is rounded for display but the verdict is not: 15 wins of 61 print as 25 and
    // are still "hard".
    t += fmt::format("{:>8} {:>7} {:>5} {:>6} {:>8} {:>6} {:>5.0f} {:>8.2f}  {:<11} {:<11} {}\n",
                     s.opponent, s.matches, s.wins, s.losses, s.timeouts, s.errors,
                     100 * s.winRate(), s.medianSeconds, Kinds(s.wonBy), Kinds(s.lostBy), verdict);
    total.matches += s.matches;
    total.wins += s.wins;
    total.losses += s.losses;
    total.timeouts += s.timeouts;
    total.errors += s.errors;
    for (int k = 0; k < 3; ++k) {
      total.wonBy[k] += s.wonBy[k];
      total.lostBy[k] += s.lostBy[k];
    }
  }
  // The median cell is left blank because an overall median cannot be worked out from the medians
  // of the opponents.
  t += fmt::format(
      "{:>8} {:>7} {:>5} {:>6} {:>8} {:>6} {:>5.0f} {:>8}  {:<11} {:<11} {} hard, {} easy\n", "all",
      total.matches, total.wins, total.losses, total.timeouts, total.errors, 100 * total.winRate(),
      "", Kinds(total.wonBy), Kinds(total.lostBy), verdicts[0], verdicts[1]);
  return t;
}

std::string FormatCsv(const std::vector<OpponentSummary>& summaries) {
  std::string csv =
      "opponent,matches,wins,losses,timeouts,errors,win_rate,median_seconds,"
      "won_by_spear,won_by_floor,won_by_fall,lost_by_spear,lost_by_floor,lost_by_fall,verdict\n";
  // The win rate is written as a fraction here, not as the percentage of the table. The values
  // must keep the order of the header's columns.
  for (const OpponentSummary& s : summaries)
    csv += fmt::format("{},{},{},{},{},{},{:.4f},{:.3f},{},{},{},{},{},{},{}\n", s.opponent,
                       s.matches, s.wins, s.losses, s.timeouts, s.errors, s.winRate(),
                       s.medianSeconds, s.wonBy[0], s.wonBy[1], s.wonBy[2], s.lostBy[0],
                       s.lostBy[1], s.lostBy[2], Verdict(s));
  return csv;
}

std::string FormatMatchCsv(const std::vector<SimMatchResult>& results) {
  std::string csv =
      "opponent,seed,cart,pieces,arena,outcome,knock_out,fight_seconds,game_seconds,error\n";
  for (const SimMatchResult& r : results) {
    std::string error = r.error;
    // A double quote would end the quoted error field early, so it becomes a single quote. Commas
    // in the message are covered by the quotes around it.
    std::replace(error.begin(), error.end(), '"', '\'');
    csv += fmt::format("{},{},{},{},{},{},{},{:.4f},{:.4f},\"{}\"\n", r.opponent, r.seed, r.cart,
                       r.pieces, r.arena, OutcomeName(r.outcome), KnockOutName(r.knockOut),
                       r.fightSeconds, r.gameSeconds, error);
  }
  return csv;
}

std::string FormatSvgChart(const std::vector<OpponentSummary>& summaries,
                           const std::string& title) {
  constexpr int kWidth = 1000, kMargin = 50;
  constexpr int kStripTop = 76, kStripHeight = 220;
  // 18 columns of 50 fill exactly the 900 between the margins, so the grid lines up with the
  // strip; change these numbers together.
  constexpr int kColumns = 18, kCellW = 50, kCellH = 30;
  // Rounds up: 18 opponents need one row, 19 need two. With none, the height below still leaves
  // room for one row.
  const int rows = static_cast<int>((summaries.size() + kColumns - 1) / kColumns);
  const int gridTop = kStripTop + kStripHeight + 70;
  const int height = gridTop + std::max(rows, 1) * kCellH + 60;
  const int plotWidth = kWidth - 2 * kMargin;

  std::string svg = fmt::format(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" viewBox=\"0 0 {0} "
      "{1}\" font-family=\"sans-serif\">\n"
      "<rect width=\"{0}\" height=\"{1}\" fill=\"white\"/>\n"
      "<text x=\"{2}\" y=\"30\" font-size=\"18\" font-weight=\"bold\">{3}</text>\n",
      kWidth, height, kMargin, EscapeXml(title));

  // The strip: every opponent's win rate, hardest first.
  std::vector<const OpponentSummary*> sorted;
  // The pointers refer into `summaries`, which keeps its own order for the grid further down.
  for (const OpponentSummary& s : summaries) sorted.push_back(&s);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const OpponentSummary* a, const OpponentSummary* b) {
                     if (a->winRate() != b->winRate()) return a->winRate() < b->winRate();
                     // At equal win rates the larger share of losses counts as harder.
                     // Cross-multiplying compares the shares without fractions: 3 lost of 4
                     // against 1 of 4 gives 12 > 4.
                     return a->losses * b->played() > b->losses * a->played();
                   });
  int hard = 0, easy = 0;
  for (const OpponentSummary& s : summaries) {
    hard += Verdict(s) == "hard";
    easy += Verdict(s) == "easy";
  }
  svg += fmt::format(
      "<text x=\"{0}\" y=\"50\" font-size=\"13\">The player's wins (coloured), timeouts (pale) "
      "and losses (dark) against each opponent, hardest first.</text>\n"
      "<text x=\"{0}\" y=\"64\" font-size=\"13\">Of {5}: {1} too hard (wins below {2:.0f} %), {3} "
      "too easy (wins above {4:.0f} %).</text>\n",
      kMargin, hard, 100 * kTooHard, easy, 100 * kTooEasy, summaries.size());
  const int stripBottom = kStripTop + kStripHeight;
  svg += fmt::format(
      "<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"none\" stroke=\"#888\"/>\n",
      kMargin, kStripTop, plotWidth, kStripHeight);
  for (double tick : {0.0, 0.25, 0.5, 0.75, 1.0}) {
    // SVG's y grows downwards, so heights are subtracted from the bottom edge at 296: the 25 %
    // tick lies at 241.
    const double y = stripBottom - tick * kStripHeight;
    svg += fmt::format(
        "<text x=\"{}\" y=\"{:.1f}\" font-size=\"11\" text-anchor=\"end\">{:.0f} %</text>\n",
        kMargin - 4, y + 4, 100 * tick);
  }
  if (!sorted.empty()) {
    const double barW = static_cast<double>(plotWidth) / sorted.size();
    for (size_t i = 0; i < sorted.size(); ++i) {
      const OpponentSummary& s = *sorted[i];
      // Wins from the bottom, then timeouts, then losses: a glance tells a stalemate from a
      // defeat.
      const double played = std::max(s.played(), 1);
      // Leaves a gap of half a unit between bars, but keeps a bar at least half a unit wide when
      // there are very many opponents.
      const double x = kMargin + i * barW, w = std::max(barW - 0.5, 0.5);
      double y = stripBottom;
      const std::pair<int, std::string> parts[] = {
          {s.wins, VerdictColour(s)}, {s.timeouts, kTimeoutColour}, {s.losses, kLossColour}};
      for (const auto& [count, colour] : parts) {
        if (count == 0) continue;
        const double h = count / played * kStripHeight;
        // A rect is placed by its top edge, so y moves up before drawing. With 2 won, 1 timed out
        // and 1 lost, the heights are 110, 55 and 55 and the tops 186, 131 and 76, the last being
        // the top of the strip.
        y -= h;
        svg += fmt::format(
            "<rect x=\"{:.2f}\" y=\"{:.2f}\" width=\"{:.2f}\" height=\"{:.2f}\" fill=\"{}\">"
            "<title>opponent {}: {} won, {} timed out, {} lost</title></rect>\n",
            x, y, w, h, colour, s.opponent, s.wins, s.timeouts, s.losses);
      }
    }
    // Name the extremes under the strip.
    const size_t named = std::min<size_t>(5, sorted.size());
    std::string hardest, easiest;
    // Reads from both ends of the sorted list, most extreme first. With fewer than ten opponents
    // the same one can appear in both lists.
    for (size_t i = 0; i < named; ++i) {
      hardest += fmt::format("{}{}", i ? ", " : "", sorted[i]->opponent);
      easiest += fmt::format("{}{}", i ? ", " : "", sorted[sorted.size() - 1 - i]->opponent);
    }
    svg += fmt::format(
        "<text x=\"{}\" y=\"{}\" font-size=\"12\">hardest: {}</text>\n"
        "<text x=\"{}\" y=\"{}\" font-size=\"12\" text-anchor=\"end\">easiest: {}</text>\n",
        kMargin, stripBottom + 18, hardest, kWidth - kMargin, stripBottom + 18, easiest);
  }
  // Drawn after the bars because SVG paints in document order; earlier, the bars would cover the
  // dashes.
  for (double line : {kTooHard, kTooEasy}) {
    const double y = stripBottom - line * kStripHeight;
    svg += fmt::format(
        "<line x1=\"{}\" y1=\"{:.1f}\" x2=\"{}\" y2=\"{:.1f}\" stroke=\"#333\" "
        "stroke-dasharray=\"6,4\"/>\n",
        kMargin, y, kMargin + plotWidth, y);
  }

  // The grid: every opponent in number order, its cell coloured by its win rate.
  svg += fmt::format(
      "<text x=\"{}\" y=\"{}\" font-size=\"13\">Each opponent by number: wins / played; red "
      "hard, green easy, grey none decided; a cell outlined thick is marked too hard or too "
      "easy</text>\n",
      kMargin, gridTop - 12);
  for (size_t i = 0; i < summaries.size(); ++i) {
    const OpponentSummary& s = summaries[i];
    // Cells fill row by row in the order given: index 20 lands in column 2 of the second row, at x
    // 150 and y 396.
    const int x = kMargin + static_cast<int>(i % kColumns) * kCellW;
    const int y = gridTop + static_cast<int>(i / kColumns) * kCellH;
    const std::string verdict = Verdict(s);
    // Without this test an opponent with no decided fight would have a rate of 0 and show as deep
    // red.
    const std::string fill = s.wins + s.losses > 0 ? RateColour(s.winRate()) : kUnplayedColour;
    const bool marked = verdict == "hard" || verdict == "easy";
    // The rect is inset by 1 on each side because a stroke straddles its edge; a marked cell's
    // outline of width 2 then just fits without touching its neighbours.
    svg += fmt::format(
        "<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"{}\" stroke=\"{}\" "
        "stroke-width=\"{}\"><title>opponent {}: {} won, {} lost, {} timed out, median {:.1f} "
        "s</title></rect>\n"
        "<text x=\"{}\" y=\"{}\" font-size=\"10\" text-anchor=\"middle\">{}</text>\n"
        "<text x=\"{}\" y=\"{}\" font-size=\"9\" text-anchor=\"middle\">{}/{}</text>\n",
        x + 1, y + 1, kCellW - 2, kCellH - 2, fill, marked ? "#222" : "white", marked ? 2 : 1,
        s.opponent, s.wins, s.losses, s.timeouts, s.medianSeconds, x + kCellW / 2, y + 12,
        s.opponent, x + kCellW / 2, y + 24, s.wins, s.played());
  }
  svg += "</svg>\n";
  return svg;
}

// Works one character at a time, so the ampersands it writes are not escaped again. Apostrophes
// pass unchanged, so an attribute value has to stand in double quotes.
std::string EscapeXml(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace lancers
