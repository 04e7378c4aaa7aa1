// The keyboards on a POSIX system: keys read from a terminal in raw mode
// through the key decoder, or bytes from redirected input.
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/keys.h"
#include "platform/signals.h"
#include "platform/system_clock.h"
#include "platform/terminal_keyboard.h"
#include "platform/terminal_modes.h"

namespace verse {

namespace {

// A lone Esc is the Esc key once nothing follows within this time.
constexpr long long kEscWaitMs = 50;

}  // namespace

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
