// Terminal modes on a POSIX system: raw keys and the alternate screen,
// each undone on every way out. The escape sequences this file emits:
//   ESC [ ? 1049 h / l   alternate screen on (at start) / off (on the way out)
//   ESC [ ? 7 l / h      autowrap off, so writing the last cell never scrolls
//                        / back on
//   ESC [ ? 1 h ESC =    keypad transmit mode on (cursor keys and keypad in
//                        their application forms), as full-screen programs
//                        do; without it st sends other sequences for Delete
//                        and Insert
//   ESC [ ? 1 l ESC >    keypad transmit mode off (on the way out)
//   ESC [ ? 25 h         cursor shown (on the way out)
//   ESC [ 0 m            colours reset (on the way out)
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "platform/signals.h"
#include "platform/terminal_modes.h"

namespace verse {

namespace {

// How long a mode change on the way out waits for a terminal that takes
// nothing: the program ends regardless.
constexpr int kPutWaitMs = 1000;

// The modes in force, for the exit() path.
TerminalModes* g_active_modes = nullptr;

void restore_at_exit() {
  if (g_active_modes) g_active_modes->restore();
}

// What the crash handler gives back: the terminal in raw mode and its
// modes before, the terminal on the alternate screen; -1 when not.
volatile sig_atomic_t g_raw_fd = -1;
termios g_saved_modes{};
volatile sig_atomic_t g_screen_fd = -1;
constexpr char kScreenOn[] = "\x1b[?1049h\x1b[?7l\x1b[?1h\x1b=";
constexpr char kScreenBack[] = "\x1b[0m\x1b[?25h\x1b[?1l\x1b>\x1b[?7h\x1b[?1049l";

// Writes bytes to the terminal for a change of mode: waits a bounded time
// for a terminal that takes nothing, and a failure is nobody's to hear.
void put(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    pollfd out = {fd, POLLOUT, 0};
    int ready = ::poll(&out, 1, kPutWaitMs);
    // A stop signal for this very write (SIGTTOU: the terminal is not
    // ours now) is no reason to go on trying.
    if (ready < 0 && errno == EINTR && !stop_signal_recorded()) continue;
    if (ready <= 0) return;
    ssize_t n = ::write(fd, bytes.data(), std::min(bytes.size(), kWriteChunk));
    if (n < 0 && errno == EINTR && !stop_signal_recorded()) continue;
    if (n < 0 && errno == EAGAIN) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

void give_terminal_back_in_handler() {
  int screen = g_screen_fd;
  if (screen >= 0) {
    [[maybe_unused]] ssize_t n = write(screen, kScreenBack, sizeof kScreenBack - 1);
  }
  int raw = g_raw_fd;
  if (raw >= 0) tcsetattr(raw, TCSANOW, &g_saved_modes);
}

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
        put(fd, kScreenOn);
        g_screen_fd = fd;
      },
      [fd] {
        g_screen_fd = -1;
        put(fd, kScreenBack);
      });
}

}  // namespace verse
