#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/SimMatch.h"

namespace lancers {

// One match process to run: the program and its words, and what the match is, for the result
// when the process gives none.
struct MatchJob {
  std::vector<std::string> argv;  // argv[0] is the program
  int opponent = 0;
  uint64_t seed = 0;
};

// Runs every job as a child process, at most `jobs` at a time (at least one), and reads the
// result line each one writes. A process that writes none (it crashed, was killed, or the line
// is garbled) gives an Error result saying how it ended and what it last wrote. Each result
// carries the peak resident memory of its process. Results are in the order of `work`;
// `onDone(finished, total)` is called after each process ends.
std::vector<SimMatchResult> RunMatchJobs(const std::vector<MatchJob>& work, int jobs,
                                         const std::function<void(size_t, size_t)>& onDone);

// The path of the running program (for starting copies of it), or empty.
std::string ThisProgram();

}  // namespace lancers
