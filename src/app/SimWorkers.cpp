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
#include <istream>
#include <ostream>
#include <sstream>

extern char** environ;

namespace lancers {
namespace {

constexpr size_t kIdle = static_cast<size_t>(-1);

// A running worker and what it has written since its job began.
struct Worker {
  pid_t pid = -1;
  int toChild = -1;    // its standard input
  int fromChild = -1;  // its standard output and error
  size_t job = kIdle;
  std::string output;
  std::vector<size_t> played;  // the jobs it answered, for its peak memory
};

// Keeps the tail of a worker's output short enough for one message.
std::string LastLine(const std::string& output) {
  std::string text = output;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  const size_t from = text.rfind('\n');
  std::string last = from == std::string::npos ? text : text.substr(from + 1);
  if (last.size() > 300) last = last.substr(0, 300) + "...";
  return last;
}

std::string HowItEnded(int status, const std::string& output) {
  std::string how = WIFSIGNALED(status)
                        ? fmt::format("the worker died of signal {} ({})", WTERMSIG(status),
                                      strsignal(WTERMSIG(status)))
                        : fmt::format("the worker exited with status {} and no result",
                                      WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  const std::string last = LastLine(output);
  return last.empty() ? how : how + ": " + last;
}

// Starts a worker with pipes on its standard input and output (error too); false with `error`.
bool Start(const std::vector<std::string>& words, Worker& worker, std::string& error) {
  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0) {
    error = std::string("cannot make a pipe: ") + strerror(errno);
    return false;
  }
  if (pipe2(out, O_CLOEXEC) != 0) {
    error = std::string("cannot make a pipe: ") + strerror(errno);
    close(in[0]);
    close(in[1]);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
  std::vector<char*> argv;
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  close(out[1]);
  if (rc != 0) {
    close(in[1]);
    close(out[0]);
    error = fmt::format("cannot start {}: {}", words.empty() ? "" : words[0], strerror(rc));
    return false;
  }
  worker.pid = pid;
  worker.toChild = in[1];
  worker.fromChild = out[0];
  return true;
}

void Send(Worker& worker, size_t job, const std::string& line) {
  worker.job = job;
  worker.output.clear();
  const std::string text = line + "\n";
  size_t sent = 0;
  while (sent < text.size()) {
    const ssize_t n = write(worker.toChild, text.data() + sent, text.size() - sent);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // it has gone; its end is read from its output
    sent += static_cast<size_t>(n);
  }
}

// The job's answer, when the output holds the line that ends it.
bool TakeAnswer(Worker& worker, std::string& answer) {
  const std::string done = std::string(kJobDone) + "\n";
  for (size_t at = worker.output.find(done); at != std::string::npos;
       at = worker.output.find(done, at + 1)) {
    if (at > 0 && worker.output[at - 1] != '\n') continue;
    answer = worker.output.substr(0, at);
    worker.output.erase(0, at + done.size());
    return true;
  }
  return false;
}

}  // namespace

std::string ThisProgram() {
  char buffer[PATH_MAX];
  // readlink adds no terminator, so the string is built from the returned length.
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  return std::string(buffer, static_cast<size_t>(n));
}

std::vector<JobAnswer> RunWorkerJobs(const std::vector<std::string>& argv,
                                     const std::vector<std::string>& jobs, int workers,
                                     const std::function<void(size_t, size_t)>& onDone) {
  std::vector<JobAnswer> answers(jobs.size());
  std::vector<Worker> running;
  size_t next = 0, finished = 0;
  const size_t limit = static_cast<size_t>(workers < 1 ? 1 : workers);
  // A worker's pipe may be gone when it died; do not die of writing to it.
  signal(SIGPIPE, SIG_IGN);
  auto finish = [&] {
    ++finished;
    if (onDone) onDone(finished, jobs.size());
  };

  while (finished < jobs.size() || !running.empty()) {
    // Idle workers take the next jobs; new workers are started while jobs wait.
    for (Worker& worker : running)
      if (worker.job == kIdle && next < jobs.size()) {
        Send(worker, next, jobs[next]);
        ++next;
      }
    while (running.size() < limit && next < jobs.size()) {
      Worker worker;
      std::string error;
      if (!Start(argv, worker, error)) {
        answers[next].error = error;
        ++next;
        finish();
        continue;
      }
      Send(worker, next, jobs[next]);
      ++next;
      running.push_back(std::move(worker));
    }
    // No work left for an idle worker: the end of its input lets it exit.
    for (Worker& worker : running)
      if (worker.job == kIdle && next >= jobs.size() && worker.toChild >= 0) {
        close(worker.toChild);
        worker.toChild = -1;
      }
    if (running.empty()) continue;

    std::vector<pollfd> polls;
    for (const Worker& worker : running) polls.push_back({worker.fromChild, POLLIN, 0});
    if (poll(polls.data(), polls.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;  // cannot happen with valid descriptors; the workers are reaped below
    }
    for (size_t i = running.size(); i-- > 0;) {
      if (!(polls[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Worker& worker = running[i];
      char buffer[4096];
      const ssize_t n = read(worker.fromChild, buffer, sizeof buffer);
      if (n > 0) {
        worker.output.append(buffer, static_cast<size_t>(n));
        std::string answer;
        if (worker.job != kIdle && TakeAnswer(worker, answer)) {
          answers[worker.job].answered = true;
          answers[worker.job].output = std::move(answer);
          worker.played.push_back(worker.job);
          worker.job = kIdle;
          finish();
        }
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      // The worker has ended.
      close(worker.fromChild);
      if (worker.toChild >= 0) close(worker.toChild);
      int status = 0;
      rusage usage{};
      while (wait4(worker.pid, &status, 0, &usage) < 0 && errno == EINTR) {
      }
      if (worker.job != kIdle) {
        answers[worker.job].error = HowItEnded(status, worker.output);
        answers[worker.job].peakRssKiB = usage.ru_maxrss;
        finish();
      }
      for (size_t job : worker.played) answers[job].peakRssKiB = usage.ru_maxrss;
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  // Only reached early if poll failed: end what is left.
  for (Worker& worker : running) {
    if (worker.toChild >= 0) close(worker.toChild);
    close(worker.fromChild);
    int status = 0;
    waitpid(worker.pid, &status, 0);
    if (worker.job != kIdle) answers[worker.job].error = HowItEnded(status, worker.output);
  }
  return answers;
}

void ServeWorkerJobs(std::istream& in, std::ostream& out,
                     const std::function<void(const std::string& job, std::ostream& out)>& play) {
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    play(line, out);
    out << kJobDone << "\n" << std::flush;
  }
}

}  // namespace lancers
