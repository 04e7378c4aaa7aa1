// Frames for the terminal display. The escape sequences this file emits:
//   ESC [ 0 m          colours back to the terminal's own (before a full clear)
//   ESC [ 2 J          clear the whole terminal (first frame, after a resize)
//   ESC [ ? 25 l / h   hide the cursor while cells are drawn, show it after
//   ESC [ row ; col H  move the cursor
//   ESC [ f ; b m      foreground (30-37, 90-97) and background (40-47,
//                      100-107) of the standard 16 colours
#include <algorithm>
#include <string>

#include "platform/frame_renderer.h"

namespace verse {

namespace {

// The text screen's colour numbers in the order of the ANSI colours
// (black, blue, green, cyan, red, magenta, brown, white).
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

int fg_code(int c) { return (c < 8 ? 30 : 90) + kAnsi[c & 7]; }
int bg_code(int c) { return (c < 8 ? 40 : 100) + kAnsi[c & 7]; }

void move(std::string& out, int row, int column) {
  out += "\x1b[" + std::to_string(row) + ';' + std::to_string(column) + 'H';
}

// Up to this many unchanged cells between two changed ones on a row are
// written again rather than skipped with a cursor move (which takes 6 to 8
// bytes).
constexpr int kShortGap = 5;

// Only printable ASCII reaches the terminal: any other byte in a cell
// would be a control code or half of a character.
char shown(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return u >= 32 && u < 127 ? c : '?';
}

}  // namespace

void FrameRenderer::set_size(int rows, int columns) {
  rows_ = std::clamp(rows, 1, Screen::kRows);
  columns_ = std::clamp(columns, 1, Screen::kColumns);
}

void FrameRenderer::colours(std::string& out, const Cell& cell) {
  if (cell.fg == fg_ && cell.bg == bg_) return;
  out += "\x1b[";
  if (cell.fg != fg_) out += std::to_string(fg_code(cell.fg));
  if (cell.fg != fg_ && cell.bg != bg_) out += ';';
  if (cell.bg != bg_) out += std::to_string(bg_code(cell.bg));
  out += 'm';
  fg_ = cell.fg;
  bg_ = cell.bg;
}

std::string FrameRenderer::frame(const Screen& screen) {
  std::string out;
  bool all = !valid_;
  if (all) {
    out += "\x1b[0m\x1b[2J";
    fg_ = bg_ = -1;
  }
  bool drawn = false;
  int at_row = 0, at_column = 0;  // where the terminal's cursor stands now
  for (int r = 1; r <= rows_; ++r) {
    for (int c = 1; c <= columns_; ++c) {
      const Cell& cell = screen.cell(r, c);
      Cell& last = last_[r - 1][c - 1];
      if (!all && cell == last) continue;
      if (!drawn) out += "\x1b[?25l";
      drawn = true;
      if (r == at_row && c > at_column && c - at_column <= kShortGap) {
        // Rewriting a few unchanged cells is shorter than a cursor move.
        for (int g = at_column; g < c; ++g) {
          colours(out, screen.cell(r, g));
          out += shown(screen.cell(r, g).ch);
        }
      } else if (r != at_row || c != at_column) {
        move(out, r, c);
      }
      colours(out, cell);
      out += shown(cell.ch);
      last = cell;
      at_row = r;
      at_column = c + 1;  // autowrap is off: past the last column is never used
    }
  }
  valid_ = true;
  // Column 81 (a full row) shows the cursor on the last column.
  int row = std::min(screen.row(), rows_);
  int column = std::min(screen.column(), columns_);
  bool there = drawn ? (row == at_row && column == at_column) : (row == cursor_row_ && column == cursor_column_);
  if (!there) move(out, row, column);
  if (drawn) out += "\x1b[?25h";
  cursor_row_ = row;
  cursor_column_ = column;
  return out;
}

}  // namespace verse
