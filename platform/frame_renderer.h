// The bytes that bring a terminal from the last frame to the screen model.
#pragma once

#include <array>
#include <string>

#include "platform/screen.h"

namespace verse {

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

}  // namespace verse
