#include "platform/signals.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include "platform/system_clock.h"
#include "platform/terminal_modes.h"

namespace verse {
namespace {

// A pipe whose read end never becomes readable (the writer stays open).
struct Silent {
  int fd[2];
  Silent() { EXPECT_EQ(pipe(fd), 0); }
  ~Silent() {
    close(fd[0]);
    close(fd[1]);
  }
};

// The signal a wait ended by, 0 when it returned (ready or timed out);
// `ms` is how long it took.
int ended_by(const std::function<void()>& wait, long long* ms = nullptr) {
  long long start = now_ms();
  int signo = 0;
  try {
    wait();
  } catch (const SignalExit& e) {
    signo = e.signal;
  }
  if (ms) *ms = now_ms() - start;
  return signo;
}

TEST(Wait, ASignalRecordedBeforeTheWaitEndsItAndStaysRecorded) {
  TerminalModes modes;
  SignalWatch signals(modes);
  Silent silent;
  kill(getpid(), SIGTERM);
  long long ms = 0;
  auto wait = [&] { wait_for(silent.fd[0], POLLIN, now_ms() + 2000); };
  EXPECT_EQ(ended_by(wait, &ms), SIGTERM);
  EXPECT_LT(ms, 500);
  // Taken from the wake pipe, the signal is still the wait's to act on.
  char bytes[64];
  while (read(signals.wake_fd(), bytes, sizeof bytes) > 0) {
  }
  EXPECT_EQ(ended_by(wait, &ms), SIGTERM);
  EXPECT_LT(ms, 500);
  EXPECT_EQ(ending_signal(), SIGTERM);
}

TEST(Wait, ATermDuringTheRepaintEndsTheKeyWait) {
  TerminalModes modes;
  SignalWatch signals(modes);
  Silent keys;
  // The repaint is running when the TERM comes, and its own wait for the
  // terminal takes the TERM's byte from the wake pipe.
  std::function<void()> repaint = [&] {
    kill(getpid(), SIGTERM);
    char bytes[64];
    while (read(signals.wake_fd(), bytes, sizeof bytes) > 0) {
    }
  };
  kill(getpid(), SIGWINCH);
  long long ms = 0;
  EXPECT_EQ(ended_by([&] { wait_for(keys.fd[0], POLLIN, now_ms() + 2000, {&repaint}); }, &ms), SIGTERM);
  EXPECT_LT(ms, 500) << "the TERM was seen only at the deadline";
}

TEST(Wait, OnTheWayOutGoesPastTheRecordedSignalAndEndsAtTheNext) {
  TerminalModes modes;
  SignalWatch signals(modes);
  Silent silent;
  kill(getpid(), SIGTERM);
  OnTheWayOut going_out;
  long long ms = 0;
  EXPECT_EQ(ended_by([&] { wait_for(silent.fd[0], POLLIN, now_ms() + 100); }, &ms), 0);
  EXPECT_GE(ms, 100);
  std::thread later([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(getpid(), SIGHUP);
  });
  EXPECT_EQ(ended_by([&] { wait_for(silent.fd[0], POLLIN, now_ms() + 5000); }, &ms), SIGTERM);
  EXPECT_LT(ms, 2000);
  later.join();
}

TEST(WorkerSignalMask, AThreadStartedUnderItTakesOnlyTheCrashSignals) {
  sigset_t seen;
  {
    WorkerSignalMask mask;
    std::thread([&seen] { pthread_sigmask(SIG_BLOCK, nullptr, &seen); }).join();
  }
  for (int signo : {SIGTERM, SIGINT, SIGHUP, SIGWINCH, SIGTSTP, SIGCONT})
    EXPECT_TRUE(sigismember(&seen, signo)) << "not blocked: " << signo;
  for (int signo : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS})
    EXPECT_FALSE(sigismember(&seen, signo)) << "blocked: " << signo;
  sigset_t now;
  pthread_sigmask(SIG_BLOCK, nullptr, &now);
  EXPECT_FALSE(sigismember(&now, SIGTERM)) << "the program's own thread keeps the ending signals";
}

}  // namespace
}  // namespace verse
