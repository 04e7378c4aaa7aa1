// How the screen model reaches the user. The console tells its display about
// every operation and asks it to show the model when the program waits; a
// display uses what it needs:
//  - a terminal display redraws the changed cells of the model in one write
//    at each show;
//  - a plain display (output redirected) writes each text as written and each
//    line end as a newline, and nothing for clears and cursor moves, what it
//    has at each show;
//  - a test display does nothing: tests read the model.
#pragma once

#include <string_view>

#include "platform/screen.h"

namespace verse {

class Display {
 public:
  virtual ~Display() = default;
  // The program waits: bring the terminal up to date with the model.
  virtual void show(const Screen&) {}
  // Plain output: the text of a console write, and a line end.
  virtual void text(std::string_view) {}
  virtual void line_end() {}
  // An input line the user typed, once it is entered (plain output shows it;
  // a terminal has already shown it in the model).
  virtual void typed_line(std::string_view) {}
  virtual void beep() {}
  // Something else may have written on the terminal (a copy saved to a
  // terminal device): draw everything again at the next show.
  virtual void repaint() {}
  // Lines that must still be readable after the program has ended (the
  // error report): a terminal writes them again on the normal screen.
  virtual void keep_after_exit(std::string_view) {}
  // True when standard output is not a terminal.
  virtual bool redirected() const { return false; }
};

}  // namespace verse
