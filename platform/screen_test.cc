#include "platform/screen.h"

#include <gtest/gtest.h>

#include "engine/errors.h"
#include "tests/fakes.h"

namespace verse {
namespace {

using verse::testing::error_of;

TEST(Screen, EightyCharactersAndALineEndTakeOneRow) {
  Screen s;
  s.clear();
  s.write(std::string(80, 'A'), true);
  EXPECT_EQ(s.text(1), std::string(80, 'A'));
  EXPECT_EQ(s.row(), 2);
  EXPECT_EQ(s.column(), 1);
  s.write(std::string(80, 'B'), false);
  EXPECT_EQ(s.column(), 81);  // past the last column until the next character
  EXPECT_EQ(s.row(), 2);
}

TEST(Screen, LongTextWrapsAndTheFitRuleMovesShortOnes) {
  Screen s;
  s.clear();
  s.write(std::string(120, 'X'), true);
  EXPECT_EQ(s.text(1), std::string(80, 'X'));
  EXPECT_EQ(s.text(2), std::string(40, 'X'));
  EXPECT_EQ(s.row(), 3);

  s.move_cursor(10, 60);
  s.write("", false);
  s.write(std::string(30, 'Y'), false);  // 21 columns left: starts on the next row
  EXPECT_EQ(s.text(10), "");
  EXPECT_EQ(s.text(11), std::string(30, 'Y'));

  s.move_cursor(12, 1);
  s.write("", true);  // an empty text with a line end gives an empty row
  EXPECT_EQ(s.row(), 13);
}

// A text of exactly the columns left on the cursor's row stays on that row;
// one character more starts on the next row.
TEST(Screen, FitRuleAtTheColumnsLeft) {
  struct Case {
    int column;      // where the cursor stands
    int length;      // of the text written there
    int row;         // where the text begins: 10 or, moved on, 11
    int first;       // its first column
    int end_row, end_column;
  };
  const Case cases[] = {
      {2, 79, 10, 2, 10, 81},  {2, 80, 11, 1, 11, 81},
      {31, 50, 10, 31, 10, 81}, {31, 51, 11, 1, 11, 52},
      {80, 1, 10, 80, 10, 81},  {80, 2, 11, 1, 11, 3},
  };
  for (const Case& c : cases) {
    Screen s;
    s.clear();
    s.move_cursor(10, c.column);
    s.write(std::string(c.length, 'T'), false);
    std::string at = "at column " + std::to_string(c.column) + ", " + std::to_string(c.length) + " characters";
    std::string row(static_cast<std::size_t>(c.first - 1), ' ');
    row += std::string(static_cast<std::size_t>(c.length), 'T');
    EXPECT_EQ(s.text(c.row), row) << at;
    if (c.row == 11) {
      EXPECT_EQ(s.text(10), "") << at;
    }
    EXPECT_EQ(s.row(), c.end_row) << at;
    EXPECT_EQ(s.column(), c.end_column) << at;
  }
}

TEST(Screen, LineEndOnRow24ScrollsTheWindowOnly) {
  Screen s;
  s.clear();
  s.set_cell(25, 1, Cell{'K', 15, 1});
  for (int r = 1; r <= 24; ++r) {
    s.move_cursor(r, 1);
    s.write(std::string(1, static_cast<char>('A' + r - 1)), false);
  }
  s.move_cursor(24, 5);
  s.line_end();
  EXPECT_EQ(s.text(1), "B");
  EXPECT_EQ(s.text(23), "X");
  EXPECT_EQ(s.text(24), "");
  EXPECT_EQ(s.text(25), "K");
  EXPECT_EQ(s.row(), 24);
}

TEST(Screen, CursorPositionsOutsideTheScreenAreIllegal) {
  Screen s;
  EXPECT_EQ(error_of([&] { s.move_cursor(25, 80); }), 0);
  EXPECT_EQ(error_of([&] { s.move_cursor(0, 1); }), 5);
  EXPECT_EQ(error_of([&] { s.move_cursor(26, 1); }), 5);
  EXPECT_EQ(error_of([&] { s.move_cursor(1, 81); }), 5);
  s.set_label_line(true);
  EXPECT_EQ(error_of([&] { s.move_cursor(25, 1); }), 5);
}

TEST(Screen, ColoursApplyToWhatIsWrittenNext) {
  Screen s;
  s.set_colours(15, 1);
  s.clear();
  EXPECT_EQ(s.cell(25, 80), (Cell{' ', 15, 1}));
  s.write("A", false);
  s.set_colours(14, 4);
  s.write("B", false);
  EXPECT_EQ(s.cell(1, 1), (Cell{'A', 15, 1}));
  EXPECT_EQ(s.cell(1, 2), (Cell{'B', 14, 4}));
}

}  // namespace
}  // namespace verse
