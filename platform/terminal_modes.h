// Changes of terminal mode, each with its undo, run in reverse order on
// every way out: at the normal end, through exit(), and (for the terminal's
// own changes) in a crash signal's handler.
#pragma once

#include <functional>
#include <vector>

namespace verse {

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
  // The alternate screen with autowrap off and the keypad in transmit mode;
  // colours and cursor put back.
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

// Gives the terminal back from a crash signal's handler: only calls that
// are safe there (the prepared sequence, the saved modes).
void give_terminal_back_in_handler();

}  // namespace verse
