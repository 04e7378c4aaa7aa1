// The real terminal under the console: the screen model drawn on a
// terminal (or plain text when output is redirected), keys read from a
// terminal in raw mode (or bytes from redirected input), the signals that
// end a program from outside, and every change of terminal mode undone on
// the way out.
#pragma once

#include <signal.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"
#include "platform/key_decoder.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace verse {

// Writes all of bytes, going on after interrupted or partial writes. While
// it waits for the output to take them, an ending signal throws SignalExit
// (and a stop signal stops the program); a reader that has gone (EPIPE)
// throws SignalExit for SIGPIPE, and any other failure OutputFailed.
void write_all(int fd, std::string_view bytes);

// The output cannot be written (a full disk, an I/O error): errno's value.
struct OutputFailed {
  int error;
};

// The ending signal that has come from outside (the program is to end by
// it), or 0.
int ending_signal();

// Set to 1 by every ending signal. A library wait that takes a cancel flag
// (the spooler's) clears it as it starts and watches it: a signal that
// comes during the wait ends it.
volatile sig_atomic_t& ending_signal_arrived();

// Waits until fd is readable (work done on another thread); an ending
// signal that arrives meanwhile (ending_signal_arrived) throws SignalExit.
void wait_for_work(int fd);

// The bytes that bring a terminal from the last frame to the model: only
// the cells that changed, colours only where they change, then the cursor.
class FrameRenderer {
 public:
  // The terminal's size: cells beyond it are not drawn.
  void set_size(int rows, int columns);
  // The next frame clears the terminal and draws every cell.
  void invalidate() { valid_ = false; }
  std::string frame(const Screen& screen);

 private:
  void colours(std::string& out, const Cell& cell);

  std::array<std::array<Cell, Screen::kColumns>, Screen::kRows> last_{};
  bool valid_ = false;
  int cursor_row_ = 0, cursor_column_ = 0;
  int fg_ = -1, bg_ = -1;  // the terminal's colours now; -1 unknown
  int rows_ = Screen::kRows, columns_ = Screen::kColumns;
};

// Changes of terminal mode, each with its undo; restore() runs the undos
// in reverse order, once, and also runs if the process exits through
// exit() while the modes are changed. The terminal's own changes (raw
// keys, the full screen) can be given back for a while (suspend) and taken
// again (resume); a crash signal's handler undoes them too.
class TerminalModes {
 public:
  TerminalModes();
  ~TerminalModes();
  TerminalModes(const TerminalModes&) = delete;
  TerminalModes& operator=(const TerminalModes&) = delete;

  void push(std::function<void()> undo) { changes_.push_back({nullptr, std::move(undo)}); }
  // A change of the terminal: apply takes it again after a suspend.
  void push_terminal(int fd, std::function<void()> apply, std::function<void()> undo);
  void restore();
  void suspend();
  void resume();
  // The terminal whose modes are changed, or -1.
  int terminal() const { return terminal_; }
  // Raw keys: no echo, no line editing, no signals from keys, no flow control.
  void raw_mode(int fd);
  // The alternate screen with autowrap off; colours and cursor put back.
  void full_screen(int fd);

 private:
  struct Change {
    std::function<void()> apply;  // empty: not a change of the terminal
    std::function<void()> undo;
  };
  std::vector<Change> changes_;
  bool suspended_ = false;
  int terminal_ = -1;
};

// The signals. Every signal whose default action ends the process is
// caught. A crash signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP,
// SIGSYS) gives the terminal back in its handler and ends the process by
// the same signal at once; every other one is recorded, and the next wait
// (for a key or for output to be taken) throws SignalExit. SIGWINCH is
// recorded for a repaint. Once the terminal is taken (watch_stops),
// SIGTSTP, SIGTTIN and SIGTTOU give it back and stop the process; on
// SIGCONT it is taken again and drawn whole. Handlers only record and
// wake the waits through a pipe. SIGPIPE or SIGXFSZ the system sends for
// the program's own failing write is left to that write's error.
class SignalWatch {
 public:
  // Installs the handlers; modes gets the undo that puts the old ones back.
  explicit SignalWatch(TerminalModes& modes);
  // Also the stop signals and SIGCONT, from now on.
  void watch_stops();
  int wake_fd() const;
  // The signal that asks the program to end, or 0.
  int exit_signal() const;
  // True once after each resize, and after the terminal was taken again.
  bool take_resize();
  void drain();
  // Acts on what was recorded: throws SignalExit for an ending signal,
  // stops for a stop signal (returning once continued), runs on_resize
  // after a resize or a continue.
  void act(const std::function<void()>& on_resize);
  // The stop signals and SIGCONT only (a write in progress cannot repaint).
  void act_on_stops();

 private:
  void stop(int signo);

  TerminalModes& modes_;
};

// Waits until fd is readable (true) or timeout_ms passes (false; -1 waits
// without limit), acting on the signals meanwhile (SignalWatch::act).
bool wait_readable(int fd, SignalWatch* signals, int timeout_ms, const std::function<void()>& on_resize);

class TerminalDisplay : public Display {
 public:
  TerminalDisplay(int fd, TerminalModes& modes);
  void show(const Screen& screen) override;
  void beep() override;
  void repaint() override { resized(); }
  void keep_after_exit(std::string_view line) override { kept_.emplace_back(line); }
  // The terminal changed size: everything is drawn again at the next show.
  void resized();
  const std::vector<std::string>& kept() const { return kept_; }

 private:
  int fd_;
  FrameRenderer renderer_;
  std::vector<std::string> kept_;
};

// Output that is not a terminal: no escape sequences, each text as written
// and each line end as a newline; clears and cursor moves write nothing.
class PlainDisplay : public Display {
 public:
  explicit PlainDisplay(int fd) : fd_(fd) {}
  ~PlainDisplay() override;
  void show(const Screen&) override { flush(); }
  void text(std::string_view t) override { pending_ += t; }
  void line_end() override { pending_ += '\n'; }
  void typed_line(std::string_view t) override {
    pending_ += t;
    flush();
  }
  bool redirected() const override { return true; }
  // Writes what is pending; throws as write_all does.
  void flush();
  // Forgets what is pending (the program ends by a signal or a failure).
  void drop() { pending_.clear(); }

 private:
  int fd_;
  std::string pending_;
};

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
