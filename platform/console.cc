#include "platform/console.h"

#include "engine/word_source.h"

namespace verse {

// The operations change the model only; the display is brought up to date
// when the program waits (refresh), so that one change of the screen is one
// write to the terminal.
void Console::clear() { screen_.clear(); }

void Console::move_cursor(int row, int column) { screen_.move_cursor(row, column); }

void Console::write(std::string_view text, bool line_end) {
  screen_.write(text, line_end);
  display_.text(text);
  if (line_end) display_.line_end();
}

std::string Console::poll_key() {
  refresh();
  return keyboard_.poll();
}

std::string Console::wait_key() {
  refresh();
  return keyboard_.wait();
}

// The line editor shows the prompt with the text it starts from.
std::string Console::line_input(std::string_view prompt) {
  write(prompt, false);
  std::string text = edit_line(screen_, display_, keyboard_);
  screen_.line_end();
  display_.line_end();
  return text;
}

std::string Console::prompted_input(std::string_view prompt) {
  for (;;) {
    write(prompt, false);
    write("? ", false);
    std::string line = edit_line(screen_, display_, keyboard_);
    screen_.line_end();
    display_.line_end();
    // One item by the word table's reading rules: anything but blanks
    // after it (a comma, text after a closing quote) refuses the line.
    auto items = split_word_line(line);
    if (items.size() == 1 && !items[0].syntax_error) return items[0].text;
    // After the Enter's line end, one more: a row stays empty, the message
    // stands below it, and the question is asked again on the next row.
    write("", true);
    write("Redo from start", true);
  }
}

}  // namespace verse
