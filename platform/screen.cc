/*
 * Text goes through put, which wraps late: a full row leaves the cursor at column 81, and the next
 * character or line end moves it down.
 */
#include "platform/screen.h"

#include "engine/errors.h"

namespace verse {

void Screen::clear() {
  for (auto& row : cells_) row.fill(Cell{' ', fg_, bg_});
  row_ = 1;
  column_ = 1;
}

void Screen::move_cursor(int row, int column) {
  int last_row = label_line_ ? kWindowRows : kRows;
  if (row < 1 || row > last_row || column < 1 || column > kColumns) raise_error(ErrorCode::kIllegalFunctionCall);
  row_ = row;
  column_ = column;
}

void Screen::scroll() {
  for (int r = 0; r + 1 < kWindowRows; ++r) cells_[r] = cells_[r + 1];
  cells_[kWindowRows - 1].fill(Cell{' ', fg_, bg_});
}

void Screen::line_end() {
  if (row_ >= kWindowRows) {
    scroll();
    // A line end on row 25 also lands here: rows 1..24 scroll and the cursor moves up to 24.
    row_ = kWindowRows;
  } else {
    ++row_;
  }
  column_ = 1;
}

void Screen::put(char c) {
  if (column_ > kColumns) line_end();
  cells_[row_ - 1][column_ - 1] = Cell{c, fg_, bg_};
  ++column_;
}

void Screen::write(std::string_view text, bool end) {
  int left = kColumns + 1 - column_;
  // At column 60, 21 columns are left, so 30 characters start on the next row.
  if (static_cast<int>(text.size()) > left && column_ != 1) line_end();
  for (char c : text) put(c);
  if (end) line_end();
}

std::string Screen::text(int row) const {
  std::string s;
  for (const Cell& c : cells_[row - 1]) s += c.ch;
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace verse
