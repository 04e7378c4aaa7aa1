// The signals that end a program from outside, and the waits that act on
// them. Every signal whose default action ends the process is caught: a
// crash signal gives the terminal back at once, any other is recorded, and
// the next wait (for a key, for output to be taken, for work on another
// thread) throws SignalExit.
#pragma once

#include <signal.h>

#include <cstddef>
#include <functional>
#include <string_view>

namespace verse {

class TerminalModes;

// Thrown by a wait (a keyboard's, a write's) when a signal that ends the
// process arrived from outside, or for SIGPIPE when the reader of the
// output has gone: the program's passes are dropped, the terminal
// restored, and the process ends by that signal.
struct SignalExit {
  int signal;
};

// The output cannot be written (a full disk, an I/O error): errno's value.
struct OutputFailed {
  int error;
};

// The most one write() is given: a pipe that polls writable takes this
// much without blocking, so a wait for output is always a poll.
constexpr std::size_t kWriteChunk = 4096;

// Writes all of bytes, going on after interrupted or partial writes. While
// it waits for the output to take them, an ending signal throws SignalExit
// (and a stop signal stops the program); a reader that has gone (EPIPE)
// throws SignalExit for SIGPIPE, and any other failure OutputFailed.
void write_all(int fd, std::string_view bytes);

// The ending signal that has come from outside (the program is to end by
// it), or 0.
int ending_signal();

// Set to 1 by every ending signal. A library wait that takes a cancel flag
// (the spooler's) clears it as it starts and watches it: a signal that
// comes during the wait ends it.
volatile sig_atomic_t& ending_signal_arrived();

// True while a stop signal is recorded and not yet acted on.
bool stop_signal_recorded();

// Waits until fd is readable (work done on another thread); an ending
// signal that arrives meanwhile (ending_signal_arrived) throws SignalExit.
void wait_for_work(int fd);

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

}  // namespace verse
