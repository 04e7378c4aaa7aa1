// The keyboards of the real program: keys read from a terminal in raw
// mode, or bytes from redirected input.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/key_decoder.h"
#include "platform/keyboard.h"

namespace verse {

class SignalWatch;
class TerminalModes;

class TerminalKeyboard : public Keyboard {
 public:
  TerminalKeyboard(int fd, TerminalModes& modes, SignalWatch& signals);
  std::string poll() override;
  std::string wait() override;
  void discard() override;
  // Run when the terminal has changed size (the display repaints).
  std::function<void()> on_resize;

 private:
  bool read_some();
  bool esc_timed_out() const;

  int fd_;
  SignalWatch& signals_;
  KeyDecoder decoder_;
  long long pending_since_ms_ = 0;
};

// Input that is not a terminal: every byte is a key; "\n", "\r" and a
// "\r\n" pair are one Enter ("\r"); the end of input throws EndOfInput.
class StreamKeyboard : public Keyboard {
 public:
  StreamKeyboard(int fd, SignalWatch* signals) : fd_(fd), signals_(signals) {}
  std::string poll() override;
  std::string wait() override;
  void discard() override;
  bool redirected() const override { return true; }
  std::function<void()> on_resize;

 private:
  bool next(std::string& key);
  void fill();

  int fd_;
  SignalWatch* signals_;
  std::string buffer_;
  std::size_t at_ = 0;
  bool after_cr_ = false;
  bool end_ = false;
};

}  // namespace verse
