// The text console: the screen model, its display and the keyboard, with
// the operations the programs use (colours, clear, cursor, writes, key
// poll, line input, prompted input). The display is brought up to date
// only when the program waits, so a whole screen reaches the terminal in
// one write.
#pragma once

#include <string>
#include <string_view>

#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/line_editor.h"
#include "platform/out.h"
#include "platform/screen.h"

namespace verse {

class Console final : public Out {
 public:
  Console(Screen& screen, Display& display, Keyboard& keyboard)
      : screen_(screen), display_(display), keyboard_(keyboard) {}

  void set_colours(int fg, int bg) { screen_.set_colours(fg, bg); }
  void clear();
  void move_cursor(int row, int column);
  void write(std::string_view text, bool line_end = true) override;

  // A key value, or "" when none is waiting.
  std::string poll_key();
  // Key poll repeated until a key arrives (the wait blocks).
  std::string wait_key();
  // The prompt unchanged, then one edited line; a line end after Enter.
  std::string line_input(std::string_view prompt);
  // The prompt and "? ", then one item of the edited line; a line holding
  // more than one item is refused with "Redo from start" and asked again.
  std::string prompted_input(std::string_view prompt);
  void beep() { display_.beep(); }

  // Brings the display up to date with the model: the operations above
  // change only the model, and the key poll, the key wait and the line
  // editor refresh before they wait. Whoever waits otherwise (a pause, a
  // long step, an output pass) or ends the program refreshes first.
  void refresh() { display_.show(screen_); }

 private:
  Screen& screen_;
  Display& display_;
  Keyboard& keyboard_;
};

}  // namespace verse
