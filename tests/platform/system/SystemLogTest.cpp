/*
 * Sends lines through the static Log and compares what reaches its three outputs: stderr, an
 * optional file and any live LogCapture. The settings are shared by the whole process, so the
 * fixture resets them after each test. Tests close the file before reading it back, so that the
 * content they compare is complete.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/support/TempDir.h"
#include "platform/system/Log.h"
#include "platform/system/LogCapture.h"

namespace lancers {
namespace {

// Binary mode keeps line endings as written. A file that cannot be opened reads as empty text, so
// a comparison with expected lines fails.
std::string ReadFile(const std::string& path) {
  std::ifstream stream(path, std::ios::binary);
  std::ostringstream text;
  text << stream.rdbuf();
  return text.str();
}

// Keeps other tests' stderr setting intact whatever a test does.
class SystemLog : public ::testing::Test {
 protected:
  // Runs even when an ASSERT ends a test early, so no log file stays open into the next test.
  // Tests that closed the file themselves close it a second time here.
  void TearDown() override {
    Log::CloseFile();
    Log::SetStderrEnabled(true);
  }
};

TEST_F(SystemLog, CaptureRecordsLevelAndExactTextWithEnginePrefix) {
  LogCapture capture;
  // Braces and trailing spaces must pass through untouched: the text is a finished message, not a
  // format string.
  Log::Info("Fight started: {0}  ");
  Log::Warn("Offline earnings {1} exceeded");
  Log::EngineInfo("scene loaded");
  Log::EngineWarn("font missing");
  Log::EngineError("store unreadable");

  const std::vector<LogLine> expected = {
      {LogLevel::Info, "Fight started: {0}  "},
      {LogLevel::Warn, "Offline earnings {1} exceeded"},
      {LogLevel::Info, "[engine] scene loaded"},
      {LogLevel::Warn, "[engine] font missing"},
      {LogLevel::Error, "[engine] store unreadable"},
  };
  EXPECT_EQ(capture.lines(), expected);
  EXPECT_TRUE(capture.Contains("exceeded"));
  EXPECT_TRUE(capture.Contains("[engine] font"));
  // The prefix belongs to the Engine calls alone; plain Info text stays without it.
  EXPECT_FALSE(capture.Contains("[engine] Fight"));
}

TEST_F(SystemLog, CaptureSeesOnlyLinesWhileAliveAndNestedCapturesBothSee) {
  Log::SetStderrEnabled(false);
  Log::Info("before");
  LogCapture outer;
  {
    // The inner capture ends with this block and must not detach the outer one, which goes on to
    // receive the next line.
    LogCapture inner;
    Log::Info("both");
    EXPECT_EQ(inner.lines().size(), 1u);
  }
  Log::Info("outer only");
  EXPECT_EQ(outer.lines(),
            (std::vector<LogLine>{{LogLevel::Info, "both"}, {LogLevel::Info, "outer only"}}));
  outer.Clear();
  EXPECT_TRUE(outer.lines().empty());
  Log::Warn("after clear");
  // Clear empties the record but leaves the capture attached.
  EXPECT_EQ(outer.lines().size(), 1u);
}

TEST_F(SystemLog, StderrAndFileGetLetterSpaceText) {
  testing::TempDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string path = dir.File("run.log");
  std::string error;
  ASSERT_TRUE(Log::OpenFile(path, &error)) << error;

  ::testing::internal::CaptureStderr();
  Log::Info("Fight started");
  Log::Warn("Cart too heavy");
  Log::EngineError("no audio device");
  // Reading the captured text also ends the capture and restores the real stderr.
  const std::string onStderr = ::testing::internal::GetCapturedStderr();
  Log::CloseFile();

  // One letter for the level, a space, the text and a newline, identical on both outputs.
  const std::string expected = "I Fight started\nW Cart too heavy\nE [engine] no audio device\n";
  EXPECT_EQ(onStderr, expected);
  EXPECT_EQ(ReadFile(path), expected);
}

TEST_F(SystemLog, StderrCanBeTurnedOffWhileFileAndCaptureContinue) {
  testing::TempDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string path = dir.File("quiet.log");
  ASSERT_TRUE(Log::OpenFile(path));
  LogCapture capture;

  Log::SetStderrEnabled(false);
  EXPECT_FALSE(Log::StderrEnabled());
  ::testing::internal::CaptureStderr();
  Log::Info("silent line");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  Log::CloseFile();

  EXPECT_EQ(ReadFile(path), "I silent line\n");
  EXPECT_TRUE(capture.Contains("silent line"));
}

TEST_F(SystemLog, OpenFileFailureNamesThePathAndKeepsThePreviousFile) {
  testing::TempDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string good = dir.File("good.log");
  // This file stays open on purpose: the failed opens below must leave it as the current output.
  ASSERT_TRUE(Log::OpenFile(good));

  const std::string bad = dir.File("missing-folder/bad.log");
  std::string error;
  EXPECT_FALSE(Log::OpenFile(bad, &error));
  EXPECT_NE(error.find(bad), std::string::npos) << error;
  EXPECT_FALSE(Log::OpenFile(bad));  // no error slot: must not crash

  Log::SetStderrEnabled(false);
  Log::Info("still here");
  Log::CloseFile();
  EXPECT_EQ(ReadFile(good), "I still here\n");
}

TEST_F(SystemLog, LinesFromManyThreadsArriveWhole) {
  testing::TempDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string path = dir.File("threads.log");
  ASSERT_TRUE(Log::OpenFile(path));
  // Keeps 1200 lines out of the test's own output.
  Log::SetStderrEnabled(false);
  LogCapture capture;

  constexpr int kThreads = 4;
  constexpr int kLines = 300;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // `t` is captured by value because the loop changes it while the threads are running.
    threads.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) {
        Log::Info("thread " + std::to_string(t) + " line " + std::to_string(i));
      }
    });
  }
  // All writers must finish before the file closes, or late lines would be missing from it.
  for (std::thread& thread : threads) thread.join();
  Log::CloseFile();

  EXPECT_EQ(capture.lines().size(), static_cast<size_t>(kThreads * kLines));
  std::istringstream file(ReadFile(path));
  std::string line;
  int count = 0;
  // Holds the next index expected from each thread. Lines of different threads may interleave
  // freely.
  std::vector<int> nextLine(kThreads, 0);
  while (std::getline(file, line)) {
    int thread = -1;
    int index = -1;
    // A result of 2 means both numbers were read; a line broken up by another thread would fail to
    // match.
    ASSERT_EQ(std::sscanf(line.c_str(), "I thread %d line %d", &thread, &index), 2) << line;
    // The bounds are asserted first because the number indexes nextLine.
    ASSERT_GE(thread, 0);
    ASSERT_LT(thread, kThreads);
    // Each thread's own lines stay in order.
    EXPECT_EQ(index, nextLine[thread]++);
    ++count;
  }
  // Together with the order check, 4 * 300 lines means that none was lost or written twice.
  EXPECT_EQ(count, kThreads * kLines);
}

}  // namespace
}  // namespace lancers
