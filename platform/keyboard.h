// The keyboard as the programs see it: key values in the order typed, none
// discarded. Waiting blocks without using CPU.
#pragma once

#include <string>

namespace verse {

// Thrown by a keyboard at the end of redirected input, or of a test script:
// the program ends as by end program.
struct EndOfInput {};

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
