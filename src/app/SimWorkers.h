#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lancers {

// A worker process is started as `argv` (argv[0] the program) and reads jobs, one line each, on
// its standard input. For every job it writes what it has to say on standard output and ends the
// job with the line kJobDone; then it takes the next. At the end of its input it exits.
constexpr const char* kJobDone = "sim-job-done";

// What one job came to.
struct JobAnswer {
  bool answered = false;  // the worker wrote kJobDone for it
  std::string output;     // what the worker wrote for this job, without kJobDone
  // When not answered: how the worker ended (signal, status) and the last line it wrote.
  std::string error;
  long peakRssKiB = 0;  // of the worker process that played the job, once it has ended
};

// Runs every job on at most `workers` worker processes at once (at least one), each given the
// next job as soon as it has answered the last. A worker that dies or exits in the middle of a
// job leaves that job unanswered with the reason, and a new worker takes the jobs after it, so
// one crashing job never ends the run. Answers are in the order of `jobs`;
// `onDone(finished, total)` is called after each job.
std::vector<JobAnswer> RunWorkerJobs(const std::vector<std::string>& argv,
                                     const std::vector<std::string>& jobs, int workers,
                                     const std::function<void(size_t, size_t)>& onDone);

// The worker's side: reads job lines from `in` until it ends and answers each with `play`,
// followed by the line kJobDone, flushed at once.
void ServeWorkerJobs(std::istream& in, std::ostream& out,
                     const std::function<void(const std::string& job, std::ostream& out)>& play);

// The path of the running program (for starting copies of it), or empty.
std::string ThisProgram();

}  // namespace lancers
