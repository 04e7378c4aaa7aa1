// The terminal on a POSIX system: raw keys, the alternate screen, the
// signals that end a program from outside, and plain input and output when
// they are not a terminal. The escape sequences this file emits (the
// frames' own are listed in terminal_frame.cc):
//   ESC [ ? 1049 h / l   alternate screen on (at start) / off (on the way out)
//   ESC [ ? 7 l / h      autowrap off, so writing the last cell never scrolls
//                        / back on
//   ESC [ ? 25 h         cursor shown (on the way out)
//   ESC [ 0 m            colours reset (on the way out)
//   BEL (7)              the beep
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <type_traits>

#include "platform/keys.h"
#include "platform/terminal.h"

namespace verse {

namespace {

// A lone Esc is the Esc key once nothing follows within this time.
constexpr long long kEscWaitMs = 50;
// The most one write() is given: a pipe that polls writable takes this
// much without blocking, so a wait for output is always a poll.
constexpr std::size_t kWriteChunk = 4096;
// How long a mode change on the way out waits for a terminal that takes
// nothing: the program ends regardless.
constexpr int kPutWaitMs = 1000;

long long now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The modes in force, for the exit() path.
TerminalModes* g_active_modes = nullptr;

void restore_at_exit() {
  if (g_active_modes) g_active_modes->restore();
}

// What the signal handlers may touch.
volatile sig_atomic_t g_exit_signal = 0;
volatile sig_atomic_t g_signal_arrived = 0;
volatile sig_atomic_t g_stop_signal = 0;
volatile sig_atomic_t g_continued = 0;
volatile sig_atomic_t g_resized = 0;
int g_wake[2] = {-1, -1};
// What the crash handler gives back: the terminal in raw mode and its
// modes before, the terminal on the alternate screen; -1 when not.
volatile sig_atomic_t g_raw_fd = -1;
termios g_saved_modes{};
volatile sig_atomic_t g_screen_fd = -1;
constexpr char kScreenBack[] = "\x1b[0m\x1b[?25h\x1b[?7h\x1b[?1049l";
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

// Only calls that are safe in a handler: the prepared sequence, the saved
// modes, then the signal again with its default action (a core dump where
// it makes one) once the handler returns.
extern "C" void on_crash(int signo) {
  int saved = errno;
  int screen = g_screen_fd;
  if (screen >= 0) {
    [[maybe_unused]] ssize_t n = write(screen, kScreenBack, sizeof kScreenBack - 1);
  }
  int raw = g_raw_fd;
  if (raw >= 0) tcsetattr(raw, TCSANOW, &g_saved_modes);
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

// Writes bytes to the terminal for a change of mode: waits a bounded time
// for a terminal that takes nothing, and a failure is nobody's to hear.
void put(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    pollfd out = {fd, POLLOUT, 0};
    int ready = ::poll(&out, 1, kPutWaitMs);
    // A stop signal for this very write (SIGTTOU: the terminal is not
    // ours now) is no reason to go on trying.
    if (ready < 0 && errno == EINTR && !g_stop_signal) continue;
    if (ready <= 0) return;
    ssize_t n = ::write(fd, bytes.data(), std::min(bytes.size(), kWriteChunk));
    if (n < 0 && errno == EINTR && !g_stop_signal) continue;
    if (n < 0 && errno == EAGAIN) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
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

// --- modes ---

TerminalModes::TerminalModes() {
  static bool registered = false;
  if (!registered) std::atexit(restore_at_exit);
  registered = true;
  g_active_modes = this;
}

TerminalModes::~TerminalModes() {
  restore();
  if (g_active_modes == this) g_active_modes = nullptr;
}

void TerminalModes::push_terminal(int fd, std::function<void()> apply, std::function<void()> undo) {
  if (terminal_ < 0) terminal_ = fd;
  apply();
  changes_.push_back({std::move(apply), std::move(undo)});
}

void TerminalModes::restore() {
  while (!changes_.empty()) {
    Change change = std::move(changes_.back());
    changes_.pop_back();
    // A terminal change given back by suspend() is undone already.
    if (!(change.apply && suspended_)) change.undo();
  }
  suspended_ = false;
  terminal_ = -1;
}

void TerminalModes::suspend() {
  if (suspended_) return;
  for (auto it = changes_.rbegin(); it != changes_.rend(); ++it)
    if (it->apply) it->undo();
  suspended_ = true;
}

void TerminalModes::resume() {
  for (Change& change : changes_)
    if (change.apply) change.apply();
  suspended_ = false;
}

void TerminalModes::raw_mode(int fd) {
  termios saved{};
  if (tcgetattr(fd, &saved) != 0) return;
  termios raw = saved;
  raw.c_lflag &= ~(ECHO | ICANON | IEXTEN);  // keys unseen and one at a time; Ctrl+V is a key
  raw.c_lflag &= ~ISIG;                      // Ctrl+C, Ctrl+Z, Ctrl+\ are keys, not signals
  raw.c_iflag &= ~(IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | INPCK);  // Ctrl+S/Q are keys; bytes as sent
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  g_saved_modes = saved;
  push_terminal(
      fd,
      [fd, raw] {
        // TCSANOW, not TCSAFLUSH: keys typed while the program starts are kept.
        if (tcsetattr(fd, TCSANOW, &raw) == 0) g_raw_fd = fd;
      },
      [fd, saved] {
        if (g_raw_fd < 0) return;  // raw mode could not be set
        g_raw_fd = -1;
        tcsetattr(fd, TCSADRAIN, &saved);
      });
}

void TerminalModes::full_screen(int fd) {
  push_terminal(
      fd,
      [fd] {
        put(fd, "\x1b[?1049h\x1b[?7l");
        g_screen_fd = fd;
      },
      [fd] {
        g_screen_fd = -1;
        put(fd, kScreenBack);
      });
}

// --- signals ---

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

// --- terminal display ---

TerminalDisplay::TerminalDisplay(int fd, TerminalModes& modes) : fd_(fd) {
  modes.full_screen(fd);
  resized();
}

void TerminalDisplay::resized() {
  winsize size{};
  if (ioctl(fd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    renderer_.set_size(size.ws_row, size.ws_col);
  renderer_.invalidate();
}

void TerminalDisplay::show(const Screen& screen) {
  std::string frame = renderer_.frame(screen);
  if (!frame.empty()) write_all(fd_, frame);
}

void TerminalDisplay::beep() { write_all(fd_, "\a"); }

PlainDisplay::~PlainDisplay() {
  try {
    flush();
  } catch (...) {
    // The program is ending already; what could not be written is lost.
  }
}

void PlainDisplay::flush() {
  if (pending_.empty()) return;
  write_all(fd_, pending_);
  pending_.clear();
}

// --- terminal keyboard ---

TerminalKeyboard::TerminalKeyboard(int fd, TerminalModes& modes, SignalWatch& signals)
    : fd_(fd), signals_(signals) {
  modes.raw_mode(fd);
}

// Reads what the terminal has sent; false when it is gone.
bool TerminalKeyboard::read_some() {
  char buf[256];
  ssize_t n = ::read(fd_, buf, sizeof buf);
  if (n < 0) return errno == EINTR || errno == EAGAIN;
  if (n == 0) return false;
  decoder_.feed(std::string_view(buf, static_cast<std::size_t>(n)));
  if (decoder_.pending()) pending_since_ms_ = now_ms();
  return true;
}

bool TerminalKeyboard::esc_timed_out() const {
  return decoder_.pending() && now_ms() - pending_since_ms_ >= kEscWaitMs;
}

std::string TerminalKeyboard::poll() {
  while (wait_readable(fd_, &signals_, 0, on_resize)) {
    if (!read_some()) throw EndOfInput{};
  }
  if (!decoder_.has_key() && esc_timed_out()) decoder_.timeout();
  return decoder_.take();
}

std::string TerminalKeyboard::wait() {
  for (;;) {
    if (decoder_.has_key()) return decoder_.take();
    int timeout = -1;
    if (decoder_.pending()) {
      long long left = kEscWaitMs - (now_ms() - pending_since_ms_);
      if (left <= 0) {
        decoder_.timeout();
        continue;
      }
      timeout = static_cast<int>(left);
    }
    if (wait_readable(fd_, &signals_, timeout, on_resize)) {
      if (!read_some()) throw EndOfInput{};
    }
  }
}

void TerminalKeyboard::discard() {
  while (wait_readable(fd_, &signals_, 0, on_resize)) {
    if (!read_some()) break;
  }
  decoder_.clear();
}

// --- redirected input ---

bool StreamKeyboard::next(std::string& key) {
  while (at_ < buffer_.size()) {
    char c = buffer_[at_++];
    bool pair = c == '\n' && after_cr_;
    after_cr_ = c == '\r';
    if (pair) continue;
    key = (c == '\r' || c == '\n') ? std::string(1, keys::kEnter) : std::string(1, c);
    return true;
  }
  return false;
}

void StreamKeyboard::fill() {
  char buf[4096];
  ssize_t n = ::read(fd_, buf, sizeof buf);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (n <= 0) {
    end_ = true;
    return;
  }
  buffer_.erase(0, at_);
  at_ = 0;
  buffer_.append(buf, static_cast<std::size_t>(n));
}

std::string StreamKeyboard::poll() {
  std::string key;
  if (next(key)) return key;
  if (!end_ && wait_readable(fd_, signals_, 0, on_resize)) fill();
  if (next(key)) return key;
  if (end_) throw EndOfInput{};
  return "";
}

std::string StreamKeyboard::wait() {
  std::string key;
  while (!next(key)) {
    if (end_) throw EndOfInput{};
    if (wait_readable(fd_, signals_, -1, on_resize)) fill();
  }
  return key;
}

void StreamKeyboard::discard() {
  // Keys still unread in the input are the user's script: only what is
  // buffered now is dropped.
  at_ = buffer_.size();
}

}  // namespace verse
