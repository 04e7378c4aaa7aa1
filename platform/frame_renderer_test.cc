/*
 * Checks frames as strings of escape sequences and text, with no terminal needed. A renderer
 * remembers the cells, colours and cursor it last sent, so within a test each expected string
 * depends on the frames rendered before it.
 */
#include "platform/frame_renderer.h"

#include <gtest/gtest.h>

#include <string>

namespace verse {
namespace {

TEST(FrameRenderer, DrawsOnlyWhatChanged) {
  Screen screen;
  screen.set_colours(15, 1);
  screen.clear();
  FrameRenderer r;
  std::string first = r.frame(screen);
  EXPECT_EQ(first.rfind("\x1b[0m\x1b[2J\x1b[?25l\x1b[1;1H\x1b[97;44m", 0), 0u);
  EXPECT_EQ(first.find("\x1b[97"), first.rfind("\x1b[97"));  // colours set once
  EXPECT_EQ(r.frame(screen), "");

  screen.move_cursor(5, 10);
  screen.write("X", false);
  EXPECT_EQ(r.frame(screen), "\x1b[?25l\x1b[5;10HX\x1b[?25h");  // the cursor is already after X

  screen.move_cursor(7, 1);
  EXPECT_EQ(r.frame(screen), "\x1b[7;1H");

  screen.set_colours(14, 1);
  screen.write("AB", false);
  // Only the foreground differs from the 15 on 1 already in force, so 93 goes out without a
  // background code.
  EXPECT_EQ(r.frame(screen), "\x1b[?25l\x1b[7;1H\x1b[93mAB\x1b[?25h");

  // A short run of unchanged cells between changes is written through.
  screen.move_cursor(9, 1);
  screen.write("ONE TWO", false);
  r.frame(screen);
  screen.move_cursor(9, 1);
  screen.write("OWE TOO", false);
  // Columns 2 and 6 differ: after W the cursor stands at 3, a gap of 3, so E, space and T are
  // resent.
  EXPECT_EQ(r.frame(screen), "\x1b[?25l\x1b[9;2HWE TO\x1b[9;8H\x1b[?25h");
}

TEST(FrameRenderer, KeepsWithinASmallTerminalAndRepaintsAfterResize) {
  Screen screen;
  screen.clear();
  screen.move_cursor(20, 70);
  screen.write("Z", false);
  FrameRenderer r;
  r.set_size(10, 40);
  std::string f = r.frame(screen);
  // The model's cursor, at row 20, is clamped to row 10 as well.
  EXPECT_EQ(f.find("\x1b[11;"), std::string::npos);
  EXPECT_EQ(f.find(";41H"), std::string::npos);
  EXPECT_EQ(f.find('Z'), std::string::npos);
  r.set_size(25, 80);
  r.invalidate();
  f = r.frame(screen);
  EXPECT_NE(f.find("\x1b[2J"), std::string::npos);
  EXPECT_NE(f.find('Z'), std::string::npos);
}

TEST(FrameRenderer, ControlBytesNeverReachTheTerminal) {
  Screen screen;
  screen.set_cell(1, 1, Cell{'\x1b', 7, 0});
  screen.set_cell(1, 2, Cell{'\xe9', 7, 0});
  FrameRenderer r;
  std::string f = r.frame(screen);
  // Both cells share their colours, so no sequence separates the two question marks.
  EXPECT_NE(f.find("??"), std::string::npos);
  EXPECT_EQ(f.find('\xe9'), std::string::npos);
}

}  // namespace
}  // namespace verse
