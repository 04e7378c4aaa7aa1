// The 80x25 text screen as the programs see it: cells of a character and its
// colours, a cursor (row 1..25, column 1..81) and the current colours.
// Every console operation goes through this model; a Display shows it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace verse {

struct Cell {
  char ch = ' ';
  std::uint8_t fg = 7;
  std::uint8_t bg = 0;
  bool operator==(const Cell&) const = default;
};

class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;
  static constexpr int kWindowRows = 24;  // rows 1..24 scroll; row 25 never does

  Screen() = default;

  void set_colours(int fg, int bg) {
    fg_ = static_cast<std::uint8_t>(fg & 15);
    bg_ = static_cast<std::uint8_t>(bg & 15);
  }
  // Blanks in the current colours; cursor to 1,1.
  void clear();
  // Rows 1..24 (25 while the label line is hidden), columns 1..80; raises
  // "Illegal function call" elsewhere.
  void move_cursor(int row, int column);
  // The fit rule, then each character at the cursor, wrapping past column 80.
  void write(std::string_view text, bool line_end);
  void line_end();
  // One character at the cursor, wrapping from column 81 (no fit rule).
  void put(char c);

  int row() const { return row_; }
  int column() const { return column_; }
  // Puts the cursor anywhere on the screen without the range check, column
  // 81 included (the line editor leaves it there after a full row).
  void place_cursor(int row, int column) {
    row_ = row;
    column_ = column;
  }
  std::uint8_t fg() const { return fg_; }
  std::uint8_t bg() const { return bg_; }

  const Cell& cell(int row, int column) const { return cells_[row - 1][column - 1]; }
  void set_cell(int row, int column, Cell c) { cells_[row - 1][column - 1] = c; }
  // A row's characters, trailing blanks dropped (for tests and reports).
  std::string text(int row) const;
  // Shifts rows 1..24 up by one and blanks row 24 in the current colours.
  void scroll();

  bool label_line_shown() const { return label_line_; }
  void set_label_line(bool shown) { label_line_ = shown; }

 private:
  std::array<std::array<Cell, kColumns>, kRows> cells_{};
  int row_ = 1;
  int column_ = 1;
  std::uint8_t fg_ = 7;
  std::uint8_t bg_ = 0;
  bool label_line_ = false;
};

}  // namespace verse
