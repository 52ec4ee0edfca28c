/*
 * Plays match jobs in child processes, a limited number at a time, from a single thread.
 * RunMatchJobs fills the free slots through Start, polls the children's pipes and gathers their
 * output; end of file on a pipe means that child is done, so it is reaped and Finish turns its
 * output and exit status into a result. A child that cannot start or dies becomes an Error result,
 * and the other jobs go on.
 */
#include "app/SimWorkers.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>
#include <cerrno>
#include <climits>
#include <sstream>

extern char** environ;

namespace lancers {
namespace {

// What a running child has written so far.
struct Running {
  // The job's place in both the work and the results, needed because children finish in any order.
  size_t index = 0;
  pid_t pid = -1;
  int fd = -1;
  std::string output;
};

// Keeps the tail of a child's output short enough for one message.
std::string LastLine(const std::string& output) {
  std::string text = output;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  const size_t from = text.rfind('\n');
  std::string last = from == std::string::npos ? text : text.substr(from + 1);
  if (last.size() > 300) last = last.substr(0, 300) + "...";
  return last;
}

SimMatchResult Finish(const MatchJob& job, const Running& child, int status, const rusage& usage) {
  std::optional<SimMatchResult> parsed;
  std::istringstream lines(child.output);
  for (std::string line; std::getline(lines, line);)
    if (auto r = ParseResultLine(line)) parsed = r;
  SimMatchResult result;
  // A printed result counts only with exit status 0; a child that crashes after writing it is
  // still an error.
  if (parsed && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    result = *parsed;
  } else {
    result.opponent = job.opponent;
    result.seed = job.seed;
    result.outcome = SimOutcome::Error;
    std::string how = WIFSIGNALED(status)
                          ? fmt::format("the match process died of signal {} ({})",
                                        WTERMSIG(status), strsignal(WTERMSIG(status)))
                          : fmt::format("the match process exited with status {} and no result",
                                        WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    const std::string last = LastLine(child.output);
    result.error = last.empty() ? how : how + ": " + last;
  }
  result.peakRssKiB = usage.ru_maxrss;
  return result;
}

// Starts one child with its stdout and stderr on a pipe; false with `error` set on failure.
bool Start(const MatchJob& job, Running& child, std::string& error) {
  int fds[2];
  // Close-on-exec keeps this pipe out of children started later, whose copies of the write end
  // would hold back end of file. The dup2 copies lack the flag and survive the exec.
  if (pipe2(fds, O_CLOEXEC) != 0) {
    error = std::string("cannot make a pipe: ") + strerror(errno);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
  std::vector<char*> argv;
  // The pointers borrow from job.argv, which must outlive the spawn call. The first word must be a
  // path, as posix_spawn does not search PATH.
  for (const std::string& word : job.argv) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent holds its own write end, reading would never reach end of file.
  close(fds[1]);
  // posix_spawn returns the error number itself, so errno is not consulted.
  if (rc != 0) {
    close(fds[0]);
    error = fmt::format("cannot start {}: {}", job.argv[0], strerror(rc));
    return false;
  }
  child.pid = pid;
  child.fd = fds[0];
  return true;
}

}  // namespace

std::string ThisProgram() {
  char buffer[PATH_MAX];
  // readlink adds no terminator, so the string is built from the returned length.
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  return std::string(buffer, static_cast<size_t>(n));
}

std::vector<SimMatchResult> RunMatchJobs(const std::vector<MatchJob>& work, int jobs,
                                         const std::function<void(size_t, size_t)>& onDone) {
  // Sized up front so that results keep the order of the work, whatever order the children finish
  // in.
  std::vector<SimMatchResult> results(work.size());
  std::vector<Running> running;
  size_t next = 0, finished = 0;
  const size_t limit = static_cast<size_t>(jobs < 1 ? 1 : jobs);
  // A child's pipe may be the last open reader when the parent stops early; do not die of it.
  signal(SIGPIPE, SIG_IGN);

  while (finished < work.size()) {
    while (running.size() < limit && next < work.size()) {
      Running child;
      child.index = next;
      std::string error;
      if (Start(work[next], child, error)) {
        running.push_back(std::move(child));
      } else {
        SimMatchResult& r = results[next];
        r.opponent = work[next].opponent;
        r.seed = work[next].seed;
        r.outcome = SimOutcome::Error;
        r.error = error;
        ++finished;
        if (onDone) onDone(finished, work.size());
      }
      ++next;
    }
    // Polling no descriptors without a timeout would wait forever.
    if (running.empty()) continue;

    std::vector<pollfd> polls;
    for (const Running& child : running) polls.push_back({child.fd, POLLIN, 0});
    if (poll(polls.data(), polls.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;  // cannot happen with valid descriptors; the children are reaped below
    }
    // Runs backward so that erasing a child shifts only entries already handled, and polls[i]
    // still belongs to running[i].
    for (size_t i = running.size(); i-- > 0;) {
      if (!(polls[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Running& child = running[i];
      char buffer[4096];
      const ssize_t n = read(child.fd, buffer, sizeof buffer);
      if (n > 0) {
        child.output.append(buffer, static_cast<size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      // End of file or a read error ends up here; the wait below then blocks until the process has
      // exited.
      close(child.fd);
      int status = 0;
      rusage usage{};
      while (wait4(child.pid, &status, 0, &usage) < 0 && errno == EINTR) {
      }
      results[child.index] = Finish(work[child.index], child, status, usage);
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
      ++finished;
      if (onDone) onDone(finished, work.size());
    }
  }
  // Only reached early if poll failed: reap what is left.
  for (Running& child : running) {
    close(child.fd);
    int status = 0;
    rusage usage{};
    // waitpid reports no usage, so the peak memory stays 0, the value for not measured.
    waitpid(child.pid, &status, 0);
    results[child.index] = Finish(work[child.index], child, status, usage);
  }
  return results;
}

}  // namespace lancers
