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

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/keys.h"
#include "platform/terminal.h"

namespace verse {

namespace {

// A lone Esc is the Esc key once nothing follows within this time.
constexpr long long kEscWaitMs = 50;

long long now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The modes in force, for the exit() path.
TerminalModes* g_active_modes = nullptr;

void restore_at_exit() {
  if (g_active_modes) g_active_modes->restore();
}

// What the signal handler may touch.
volatile sig_atomic_t g_exit_signal = 0;
volatile sig_atomic_t g_resized = 0;
int g_wake[2] = {-1, -1};

extern "C" void on_signal(int signo) {
  int saved = errno;
  if (signo == SIGWINCH) g_resized = 1;
  else g_exit_signal = signo;
  char byte = 1;
  [[maybe_unused]] ssize_t n = write(g_wake[1], &byte, 1);
  errno = saved;
}

}  // namespace

void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the terminal or the reader is gone: nothing to tell
    bytes.remove_prefix(static_cast<std::size_t>(n));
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

void TerminalModes::restore() {
  while (!undo_.empty()) {
    auto undo = std::move(undo_.back());
    undo_.pop_back();
    undo();
  }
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
  // TCSANOW, not TCSAFLUSH: keys typed while the program starts are kept.
  if (tcsetattr(fd, TCSANOW, &raw) != 0) return;
  push([fd, saved] { tcsetattr(fd, TCSADRAIN, &saved); });
}

void TerminalModes::full_screen(int fd) {
  write_all(fd, "\x1b[?1049h");
  push([fd] { write_all(fd, "\x1b[?1049l"); });
  write_all(fd, "\x1b[?7l");
  push([fd] { write_all(fd, "\x1b[?7h"); });
  push([fd] { write_all(fd, "\x1b[0m\x1b[?25h"); });
}

// --- signals ---

SignalWatch::SignalWatch(TerminalModes& modes) {
  g_exit_signal = 0;
  g_resized = 0;
  if (g_wake[0] < 0 && pipe(g_wake) == 0) {
    for (int fd : g_wake) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
  for (int signo : {SIGTERM, SIGHUP, SIGINT, SIGWINCH}) {
    struct sigaction old {};
    sigaction(signo, nullptr, &old);
    // A signal ignored by whoever started us (nohup) stays ignored.
    if (old.sa_handler == SIG_IGN) continue;
    struct sigaction act {};
    act.sa_handler = on_signal;
    sigemptyset(&act.sa_mask);
    act.sa_flags = 0;  // no SA_RESTART: a blocked wait returns and looks at the flag
    sigaction(signo, &act, nullptr);
    modes.push([signo, old] { sigaction(signo, &old, nullptr); });
  }
  // A reader that went away (a pipe, a FIFO typed as a file name) is a
  // failed write, not the end of the program with the terminal still raw.
  struct sigaction ignore {}, old {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &old);
  modes.push([old] { sigaction(SIGPIPE, &old, nullptr); });
}

int SignalWatch::wake_fd() const { return g_wake[0]; }
int SignalWatch::exit_signal() const { return g_exit_signal; }

bool SignalWatch::take_resize() {
  if (!g_resized) return false;
  g_resized = 0;
  return true;
}

void SignalWatch::drain() {
  char buf[64];
  while (g_wake[0] >= 0 && read(g_wake[0], buf, sizeof buf) > 0) {
  }
}

bool wait_readable(int fd, SignalWatch* signals, int timeout_ms, const std::function<void()>& on_resize) {
  long long deadline = timeout_ms < 0 ? -1 : now_ms() + timeout_ms;
  for (;;) {
    if (signals) {
      signals->drain();
      if (int s = signals->exit_signal()) throw SignalExit{s};
      if (signals->take_resize() && on_resize) on_resize();
    }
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
