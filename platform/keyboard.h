// The keyboard as the programs see it: key values in the order typed, none
// discarded. Waiting blocks without using CPU.
#pragma once

#include <string>

namespace verse {

// Thrown by a keyboard at the end of redirected input, or of a test script:
// the program ends as by end program.
struct EndOfInput {};

// Thrown by a wait (a keyboard's, a write's) when a signal that ends the
// process arrived from outside, or for SIGPIPE when the reader of the
// output has gone: the program's passes are dropped, the terminal
// restored, and the process ends by that signal.
struct SignalExit {
  int signal;
};

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // The oldest waiting key, or "" at once when none is waiting.
  virtual std::string poll() = 0;
  // The oldest waiting key, waiting (blocked) for one when none is waiting.
  virtual std::string wait() = 0;
  // Drops every key that is waiting now.
  virtual void discard() {
    while (!poll().empty()) {
    }
  }
  // True when standard input is not a terminal.
  virtual bool redirected() const { return false; }
};

}  // namespace verse
