// The signals that end a program from outside, and the one wait that acts
// on them. A signal handler only records: the ending signal in one place
// that every thread may read, and a byte in a pipe that wakes the wait.
// Every blocking wait of the program (for a key, for output to be taken,
// for a file, for the spooler's worker) is wait_for, which looks at the
// recorded ending signal before it waits and after every wake, and never
// clears it.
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

// What a wait does besides waiting.
struct WaitActions {
  // Run after a resize, and after the terminal was taken again (the
  // keyboard's waits repaint); null: left to a later wait.
  const std::function<void()>* on_resize = nullptr;
};

// The one wait: until fd is ready for events (poll's POLLIN or POLLOUT:
// true), or until deadline_ms passes on now_ms()'s clock (false; -1 waits
// without limit). Before it waits and after every wake, an ending signal
// recorded throws SignalExit, a stop signal stops the program (returning
// once it is continued and in the foreground again), and a resize runs
// actions.on_resize. A failing poll returns true: the caller's read or
// write tells what is wrong.
bool wait_for(int fd, short events, long long deadline_ms, const WaitActions& actions = {});

// While one lives, the program is on its way out by an ending signal and
// still sends what must go out (a run's print job): the waits go on past
// the signal recorded already and end at the next one.
class OnTheWayOut {
 public:
  OnTheWayOut();
  ~OnTheWayOut();
  OnTheWayOut(const OnTheWayOut&) = delete;
  OnTheWayOut& operator=(const OnTheWayOut&) = delete;

 private:
  unsigned before_;
};

// Writes all of bytes, going on after interrupted or partial writes. While
// it waits for the output to take them, an ending signal throws SignalExit
// (and a stop signal stops the program); a reader that has gone (EPIPE)
// throws SignalExit for SIGPIPE, and any other failure OutputFailed.
void write_all(int fd, std::string_view bytes);

// The ending signal that has come from outside (the program is to end by
// it), or 0. Any thread may read it.
int ending_signal();

// True while a stop signal is recorded and not yet acted on.
bool stop_signal_recorded();

// While one lives, the calling thread blocks every signal but the crash
// signals: a thread started meanwhile leaves the ending signals to the
// program's own thread, and a fault on it still gives the terminal back.
class WorkerSignalMask {
 public:
  WorkerSignalMask();
  ~WorkerSignalMask();
  WorkerSignalMask(const WorkerSignalMask&) = delete;
  WorkerSignalMask& operator=(const WorkerSignalMask&) = delete;

 private:
  sigset_t before_;
};

// The signals. Every signal whose default action ends the process is
// caught. A crash signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP,
// SIGSYS) gives the terminal back in its handler and ends the process by
// the same signal at once; every other one is recorded, and the next wait
// throws SignalExit. SIGWINCH is recorded for a repaint. Once the terminal
// is to be taken (watch_stops), SIGTSTP, SIGTTIN and SIGTTOU give it back
// and stop the process; on SIGCONT it is taken again and drawn whole.
// SIGPIPE or SIGXFSZ the system sends for the program's own failing write
// is left to that write's error.
class SignalWatch {
 public:
  // Makes the wake pipe and installs the handlers; modes gets the undo
  // that puts the old ones back. Without the pipe (no descriptor left)
  // signals would be lost: throws std::system_error before anything else.
  explicit SignalWatch(TerminalModes& modes);
  // Also the stop signals and SIGCONT, from now on.
  void watch_stops();
  // Returns once the program's process group is the foreground of
  // terminal tty (stopping by SIGTTOU until it is), or at once where no job
  // control would ever continue it. An ending signal recorded meanwhile
  // throws SignalExit, before the terminal is touched.
  void wait_for_foreground(int tty);
  // The stop signals and SIGCONT only (a write in progress cannot repaint).
  void act_on_stops();
  // The read end of the pipe the handlers wake the wait through.
  int wake_fd() const;

 private:
  void stop(int signo);

  TerminalModes& modes_;
};

// Waits until fd is readable (true) or timeout_ms passes (false; -1 waits
// without limit): wait_for with signals' repaint, or with no repaint where
// signals is null.
bool wait_readable(int fd, SignalWatch* signals, int timeout_ms, const std::function<void()>& on_resize);

}  // namespace verse
