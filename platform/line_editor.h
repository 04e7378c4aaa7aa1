// The line editor under line input and prompted input: edits a text of at
// most 255 characters from the screen's cursor until Enter and returns it
// (the line end after it is the caller's), showing every change on the
// display and reading keys from the keyboard.
#pragma once

#include <string>

#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace verse {

// Ctrl+C or Ctrl+Break in the line editor: the program stops with "*Break*".
struct BreakKey {};

// Raises BreakKey on Ctrl+C, after writing "*Break*" after the text.
std::string edit_line(Screen& screen, Display& display, Keyboard& keyboard);

}  // namespace verse
