// The signals on a POSIX system: handlers that only record and wake the
// wait through a pipe, the crash handler that gives the terminal back,
// and the one wait that acts on what was recorded.
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <string_view>
#include <system_error>

#include "platform/signals.h"
#include "platform/system_clock.h"
#include "platform/terminal_modes.h"

namespace verse {

namespace {

// What the signal handlers may touch. The ending signal is the one read
// by every thread (the spooler's worker too): a lock-free atomic, which a
// handler may store. Each ending signal also counts, so that a wait on the
// way out can tell a new one from the one recorded before it.
std::atomic<int> g_ending_signal{0};
std::atomic<unsigned> g_ending_count{0};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<unsigned>::is_always_lock_free,
              "a signal handler stores the ending signal");
volatile sig_atomic_t g_stop_signal = 0;
volatile sig_atomic_t g_continued = 0;
volatile sig_atomic_t g_resized = 0;
int g_wake[2] = {-1, -1};
// The watch whose stop handling the waits use.
SignalWatch* g_watch = nullptr;
// OnTheWayOut scopes alive, and the count of ending signals when the
// outermost began.
int g_way_out_depth = 0;
unsigned g_way_out_from = 0;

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
    int none = 0;
    g_ending_signal.compare_exchange_strong(none, signo);
    g_ending_count.fetch_add(1);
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

// Throws for an ending signal the current wait must act on: any recorded
// one, or on the way out one that came after the way out began.
void check_ending() {
  int s = g_ending_signal.load();
  if (!s) return;
  if (g_way_out_depth > 0 && g_ending_count.load() == g_way_out_from) return;
  throw SignalExit{s};
}

// Stops the process by signo with its default action; true once it is
// continued (a group without a job-control parent is not stopped at all).
bool stop_until_continued(int signo) {
  g_continued = 0;
  struct sigaction dfl {}, ours {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(signo, &dfl, &ours);
  raise(signo);  // stopped here
  sigaction(signo, &ours, nullptr);
  return g_continued != 0;
}

// True when the terminal tty is another process group's foreground.
bool in_background(int tty) {
  pid_t fg = tcgetpgrp(tty);
  return fg >= 0 && fg != getpgrp();
}

}  // namespace

bool wait_for(int fd, short events, long long deadline_ms, const WaitActions& actions) {
  for (;;) {
    check_ending();
    if (g_watch) g_watch->act_on_stops();
    // A continue brings an ending signal that came while stopped first.
    check_ending();
    if (actions.on_resize && *actions.on_resize && g_resized) {
      g_resized = 0;
      // The repaint may drain the wake pipe: look again before waiting.
      (*actions.on_resize)();
      continue;
    }
    int left = -1;
    if (deadline_ms >= 0) left = static_cast<int>(std::clamp(deadline_ms - now_ms(), 0LL, 1LL << 30));
    pollfd fds[2] = {{fd, events, 0}, {g_wake[0], POLLIN, 0}};
    int n = ::poll(fds, 2, left);
    if (n < 0 && errno != EINTR) return true;
    if (n > 0 && fds[1].revents) {
      // Whatever woke us is looked at before anything else.
      drain_wake();
      continue;
    }
    if (n > 0 && fds[0].revents) return true;
    if (n == 0 && left >= 0) return false;
  }
}

OnTheWayOut::OnTheWayOut() : before_(g_way_out_from) {
  if (g_way_out_depth++ == 0) g_way_out_from = g_ending_count.load();
}

OnTheWayOut::~OnTheWayOut() {
  --g_way_out_depth;
  g_way_out_from = before_;
}

void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    wait_for(fd, POLLOUT, -1);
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

int ending_signal() { return g_ending_signal.load(); }

bool stop_signal_recorded() { return g_stop_signal != 0; }

WorkerSignalMask::WorkerSignalMask() {
  sigset_t all;
  sigfillset(&all);
  for (int signo : kCrashSignals) sigdelset(&all, signo);
  pthread_sigmask(SIG_SETMASK, &all, &before_);
}

WorkerSignalMask::~WorkerSignalMask() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

SignalWatch::SignalWatch(TerminalModes& modes) : modes_(modes) {
  if (g_wake[0] < 0) {
    if (pipe(g_wake) != 0) {
      g_wake[0] = g_wake[1] = -1;
      throw std::system_error(errno, std::generic_category(), "cannot watch for signals");
    }
    for (int fd : g_wake) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
  g_ending_signal = 0;
  g_stop_signal = 0;
  g_continued = 0;
  g_resized = 0;
  for (int signo : kCrashSignals) install(signo, modes, true);
  for (int signo : kEndingSignals) install(signo, modes, false);
  for (int signo = SIGRTMIN; signo <= SIGRTMAX; ++signo) install(signo, modes, false);
  install(SIGWINCH, modes, false);
  g_watch = this;
  // Once the handlers are put back, nothing recorded is acted on again
  // (the program acts on it after the restore).
  modes.push([this] {
    if (g_watch == this) g_watch = nullptr;
    g_ending_signal = 0;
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

void SignalWatch::wait_for_foreground(int tty) {
  for (;;) {
    if (int s = g_ending_signal.load()) throw SignalExit{s};
    if (!in_background(tty)) return;
    if (!stop_until_continued(SIGTTOU)) return;
  }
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
    if (g_ending_signal.load()) return;  // the program ends instead
    modes_.resume();
    g_resized = 1;
  }
}

// Stops the process by signo with the terminal given back; returns once
// continued, with the terminal taken again and a repaint asked for. After
// every continue an ending signal recorded meanwhile (a shell's kill: TERM,
// then CONT) is returned to first, the terminal left as given back.
void SignalWatch::stop(int signo) {
  modes_.suspend();
  bool continued = stop_until_continued(signo);
  // Continued in the background (a shell's bg): the terminal is not ours
  // to take; stop again until it is.
  int tty = modes_.terminal();
  while (continued && !g_ending_signal.load() && tty >= 0 && in_background(tty))
    continued = stop_until_continued(SIGTTOU);
  // What the giving back itself raised (SIGTTOU from the background) is
  // answered by the stop just made.
  g_stop_signal = 0;
  g_continued = 0;
  if (g_ending_signal.load()) return;
  modes_.resume();
  g_resized = 1;
}

int SignalWatch::wake_fd() const { return g_wake[0]; }

bool wait_readable(int fd, SignalWatch* signals, int timeout_ms, const std::function<void()>& on_resize) {
  WaitActions actions;
  if (signals) actions.on_resize = &on_resize;
  return wait_for(fd, POLLIN, timeout_ms < 0 ? -1 : now_ms() + timeout_ms, actions);
}

}  // namespace verse
