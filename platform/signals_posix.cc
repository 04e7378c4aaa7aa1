// The signals on a POSIX system: handlers that only record and wake the
// waits through a pipe, the crash handler that gives the terminal back,
// and the waits that act on what was recorded.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <type_traits>

#include "platform/signals.h"
#include "platform/system_clock.h"
#include "platform/terminal_modes.h"

namespace verse {

namespace {

// What the signal handlers may touch.
volatile sig_atomic_t g_exit_signal = 0;
volatile sig_atomic_t g_signal_arrived = 0;
volatile sig_atomic_t g_stop_signal = 0;
volatile sig_atomic_t g_continued = 0;
volatile sig_atomic_t g_resized = 0;
int g_wake[2] = {-1, -1};
// The watch whose stop handling the writes use.
SignalWatch* g_watch = nullptr;

static_assert(std::is_same_v<sig_atomic_t, int>, "the spooler's cancel flag is an int");

const int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
const int kStopSignals[] = {SIGTSTP, SIGTTIN, SIGTTOU};

// Every other signal whose default action ends the process (the real-time
// signals are added where they are installed).
const int kEndingSignals[] = {
    SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF,
    SIGIO,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

bool is_stop(int signo) { return signo == SIGTSTP || signo == SIGTTIN || signo == SIGTTOU; }

extern "C" void on_signal(int signo, siginfo_t* info, void*) {
  int saved = errno;
  if (signo == SIGWINCH) {
    g_resized = 1;
  } else if (signo == SIGCONT) {
    g_continued = 1;
  } else if (is_stop(signo)) {
    g_stop_signal = signo;
  } else if ((signo == SIGPIPE || signo == SIGXFSZ) && info && info->si_code == SI_USER &&
             info->si_pid == getpid()) {
    // The system's notice of our own failing write: the write's error
    // (EPIPE, EFBIG) says the same and is acted on there.
  } else {
    if (!g_exit_signal) g_exit_signal = signo;
    g_signal_arrived = 1;
  }
  char byte = 1;
  [[maybe_unused]] ssize_t n = write(g_wake[1], &byte, 1);
  errno = saved;
}

// Only calls that are safe in a handler: the terminal given back, then the
// signal again with its default action (a core dump where it makes one)
// once the handler returns.
extern "C" void on_crash(int signo) {
  int saved = errno;
  give_terminal_back_in_handler();
  signal(signo, SIG_DFL);
  raise(signo);
  errno = saved;
}

// The crash handler's own stack, so that a stack overflow can still give
// the terminal back. Set once for the process.
alignas(16) char g_crash_stack[64 * 1024];

void use_crash_stack() {
  static bool set = false;
  if (set) return;
  set = true;
  stack_t stack{};
  stack.ss_sp = g_crash_stack;
  stack.ss_size = sizeof g_crash_stack;
  sigaltstack(&stack, nullptr);
}

void install(int signo, TerminalModes& modes, bool crash) {
  struct sigaction old {};
  if (sigaction(signo, nullptr, &old) != 0) return;
  // A signal ignored by whoever started us (nohup) stays ignored.
  if (old.sa_handler == SIG_IGN) return;
  struct sigaction act {};
  sigemptyset(&act.sa_mask);
  if (crash) {
    use_crash_stack();
    act.sa_handler = on_crash;
    act.sa_flags = SA_RESETHAND | SA_ONSTACK;
  } else {
    act.sa_sigaction = on_signal;
    act.sa_flags = SA_SIGINFO;  // no SA_RESTART: a blocked wait returns and looks at the flags
  }
  sigaction(signo, &act, nullptr);
  modes.push([signo, old] { sigaction(signo, &old, nullptr); });
}

void drain_wake() {
  char buf[64];
  while (g_wake[0] >= 0 && read(g_wake[0], buf, sizeof buf) > 0) {
  }
}

// Waits until fd takes output (or tells why not), acting on the signals.
void wait_writable(int fd) {
  for (;;) {
    if (int s = g_exit_signal) throw SignalExit{s};
    if (g_watch) g_watch->act_on_stops();
    pollfd fds[2] = {{fd, POLLOUT, 0}, {g_wake[0], POLLIN, 0}};
    int n = ::poll(fds, 2, -1);
    if (n < 0 && errno != EINTR) return;  // let the write report what is wrong
    if (n > 0 && fds[1].revents) drain_wake();
    if (n > 0 && fds[0].revents) return;
  }
}

}  // namespace

void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    wait_writable(fd);
    ssize_t n = ::write(fd, bytes.data(), std::min(bytes.size(), kWriteChunk));
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    int err = n < 0 ? errno : EIO;
    if (err == EINTR || err == EAGAIN) continue;
    if (err == EPIPE) throw SignalExit{SIGPIPE};
    throw OutputFailed{err};
  }
}

int ending_signal() { return g_exit_signal; }
volatile sig_atomic_t& ending_signal_arrived() { return g_signal_arrived; }

bool stop_signal_recorded() { return g_stop_signal != 0; }

void wait_for_work(int fd) {
  for (;;) {
    if (g_signal_arrived && g_exit_signal) throw SignalExit{g_exit_signal};
    pollfd fds[2] = {{fd, POLLIN, 0}, {g_wake[0], POLLIN, 0}};
    int n = ::poll(fds, 2, -1);
    if (n < 0 && errno != EINTR) return;  // the reader of fd tells what is wrong
    if (n > 0 && fds[1].revents) drain_wake();
    if (n > 0 && fds[0].revents) return;
  }
}

SignalWatch::SignalWatch(TerminalModes& modes) : modes_(modes) {
  g_exit_signal = 0;
  g_signal_arrived = 0;
  g_stop_signal = 0;
  g_continued = 0;
  g_resized = 0;
  if (g_wake[0] < 0 && pipe(g_wake) == 0) {
    for (int fd : g_wake) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
  for (int signo : kCrashSignals) install(signo, modes, true);
  for (int signo : kEndingSignals) install(signo, modes, false);
  for (int signo = SIGRTMIN; signo <= SIGRTMAX; ++signo) install(signo, modes, false);
  install(SIGWINCH, modes, false);
  g_watch = this;
  // Once the handlers are put back, nothing recorded is acted on again
  // (the program acts on it after the restore).
  modes.push([this] {
    if (g_watch == this) g_watch = nullptr;
    g_exit_signal = 0;
    g_stop_signal = 0;
    g_continued = 0;
  });
}

void SignalWatch::watch_stops() {
  g_stop_signal = 0;
  g_continued = 0;
  for (int signo : kStopSignals) install(signo, modes_, false);
  install(SIGCONT, modes_, false);
}

int SignalWatch::wake_fd() const { return g_wake[0]; }
int SignalWatch::exit_signal() const { return g_exit_signal; }

bool SignalWatch::take_resize() {
  if (!g_resized) return false;
  g_resized = 0;
  return true;
}

void SignalWatch::drain() { drain_wake(); }

void SignalWatch::act(const std::function<void()>& on_resize) {
  drain();
  if (int s = g_exit_signal) throw SignalExit{s};
  act_on_stops();
  if (take_resize() && on_resize) on_resize();
}

void SignalWatch::act_on_stops() {
  if (int s = g_stop_signal) {
    g_stop_signal = 0;
    stop(s);
  }
  if (g_continued) {
    // Continued after a stop we did not see (SIGSTOP): the terminal may
    // have been changed meanwhile.
    g_continued = 0;
    modes_.resume();
    g_resized = 1;
  }
}

// Stops the process by signo with the terminal given back; returns once
// continued, with the terminal taken again and a repaint asked for.
void SignalWatch::stop(int signo) {
  auto stop_by = [](int s) {
    g_continued = 0;
    struct sigaction dfl {}, ours {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(s, &dfl, &ours);
    raise(s);  // stopped here; a group without a job-control parent is not stopped at all
    sigaction(s, &ours, nullptr);
    return g_continued != 0;
  };
  modes_.suspend();
  bool continued = stop_by(signo);
  // Continued in the background (a shell's bg): the terminal is not ours
  // to take; stop again until it is.
  int tty = modes_.terminal();
  while (continued && tty >= 0) {
    pid_t fg = tcgetpgrp(tty);
    if (fg < 0 || fg == getpgrp()) break;
    continued = stop_by(SIGTTOU);
  }
  // What the giving back itself raised (SIGTTOU from the background) is
  // answered by the stop just made.
  g_stop_signal = 0;
  g_continued = 0;
  modes_.resume();
  g_resized = 1;
}

bool wait_readable(int fd, SignalWatch* signals, int timeout_ms, const std::function<void()>& on_resize) {
  long long deadline = timeout_ms < 0 ? -1 : now_ms() + timeout_ms;
  for (;;) {
    if (signals) signals->act(on_resize);
    int left = deadline < 0 ? -1 : static_cast<int>(std::max(0LL, deadline - now_ms()));
    pollfd fds[2] = {{fd, POLLIN, 0}, {signals ? signals->wake_fd() : -1, POLLIN, 0}};
    int n = ::poll(fds, 2, left);
    if (n < 0 && errno != EINTR) return true;  // let the read report what is wrong
    if (n > 0 && fds[0].revents) return true;
    if (n == 0) return false;
  }
}

}  // namespace verse
