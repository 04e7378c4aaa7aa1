/*
 * Runs the line editor against a real Screen, a display that records calls and a scripted
 * keyboard. Each test queues its keys first, Enter included where the edit should finish, and then
 * edit() places the cursor and lets the editor consume them. Results are read from the returned
 * text, the screen's cells and cursor, and the recorded calls. Positions matter: the start cell
 * decides where the text wraps and whether the window scrolls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/line_editor.h"
#include "platform/keys.h"
#include "tests/fakes.h"

namespace verse {
namespace {

using keys::extended;

class RecordingDisplay : public Display {
 public:
  void beep() override { ++beeps; }
  void typed_line(std::string_view t) override { typed.emplace_back(t); }
  void text(std::string_view t) override { texts += t; }
  int beeps = 0;
  std::vector<std::string> typed;
  std::string texts;
};

// One screen, display and key script that live across several edits, so a later edit() sees what
// an earlier one left. type() and press() return the editor to allow chaining in the order the
// keys are pressed.
struct Editor {
  Screen screen;
  RecordingDisplay display;
  testing::ScriptedKeyboard keys;

  // Runs the editor from row, column over the keys given so far.
  std::string edit(int row = 5, int column = 1) {
    screen.place_cursor(row, column);
    return edit_line(screen, display, keys);
  }
  Editor& type(std::string_view s) {
    keys.type(s);
    return *this;
  }
  Editor& press(unsigned char scan) {
    keys.press(extended(scan));
    return *this;
  }
};

TEST(LineEditor, OverwritesUntilInsertIsSwitchedOn) {
  Editor e;
  e.type("ABC").press(keys::kHome).type("X");
  // X replaces A, YZ goes in before BC, and D is added at the end: XYZBCD. \x12 and D are separate
  // literals because D is a hex digit.
  e.press(keys::kIns).type("YZ").press(keys::kEnd).type("\x12" "D");  // End: off; Ctrl+R: on
  e.press(keys::kLeft).type("E\r");                                     // Left: off
  EXPECT_EQ(e.edit(), "XYZBCE");
  EXPECT_EQ(e.screen.text(5), "XYZBCE");
}

TEST(LineEditor, MovesSwitchInsertOffAndEditingKeysDoNot) {
  Editor e;
  e.type("ABCD").press(keys::kIns).press(keys::kLeft).type("x");  // Left: overwrite again
  // From ABCx, Backspace takes the x and y follows. Tab at position 4 adds four blanks, Ctrl+T
  // twice restores the labels, and Delete at the end finds nothing.
  e.press(keys::kIns).type("\x08" "y\t").type("\x14" "\x14").press(keys::kDel).type("z\r");
  EXPECT_EQ(e.edit(), "ABCy    z");
}

TEST(LineEditor, TabTypesBlanksToTheNextMultipleOfEight) {
  Editor e;
  e.type("AB\tC\t\tD").press(keys::kHome).press(keys::kIns).type("\tE\r");
  // Tab stops count from the start of the text, not from the screen's column 30. AB gets six
  // blanks, C at position 8 gets seven, and the next Tab a full eight.
  EXPECT_EQ(e.edit(20, 30), "        EAB      C               D");
}

TEST(LineEditor, RightAtTheEndAddsABlank) {
  Editor e;
  e.type("A").press(keys::kRight).press(keys::kRight).type("B\r");
  EXPECT_EQ(e.edit(), "A  B");
}

TEST(LineEditor, ErasingKeys) {
  struct Case {
    std::vector<std::string> keys;
    std::string text;
  } cases[] = {
      {{"ABC DEF", "\x1b", "G"}, "G"},
      {{"ABC DEF", "\x15", "H"}, "H"},
      {{"ABC DEF", extended(keys::kHome), extended(keys::kCtrlRight), extended(keys::kCtrlEnd)}, "ABC "},
      {{"ABC DEF", "\x0b", "\x06", "\x05", "X"}, "ABC X"},
      {{"ABCD", extended(keys::kLeft), extended(keys::kLeft), "\x08", extended(keys::kDel)}, "AD"},
      {{"ONE, TWO", "\x02", "\x02", "Z"}, "ZNE, TWO"},
      {{"ONE, TWO", extended(keys::kCtrlLeft), "Z", "\x0e", "!"}, "ONE, ZWO!"},
      {{"AB", "\x08", "\x08", "\x08", extended(keys::kDel), "C"}, "C"},
      {{"AB", extended(keys::kUp), extended(keys::kPageDown), extended(keys::kF1), "\x01"}, "AB"},
  };
  for (const Case& c : cases) {
    Editor e;
    for (const std::string& k : c.keys) {
      // An extended key must arrive whole; typed as text, its zero byte and scan code would be two
      // separate keys.
      if (keys::is_extended(k)) e.keys.press(k);
      else e.type(k);
    }
    e.type("\r");
    // The second key names the failing case, so each case needs at least two entries.
    EXPECT_EQ(e.edit(), c.text) << c.keys[1];
    // The returned text keeps trailing blanks, as in "ABC ", but the row's text is compared
    // without them.
    std::string shown = c.text;
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    EXPECT_EQ(e.screen.text(5), shown);
  }
}

TEST(LineEditor, ACharacterBeyondAsciiChangesNothing) {
  Editor e;
  e.type("AB").press(keys::kHome);
  e.keys.press("\xc3\xa9");  // overwrite mode: nothing replaced
  e.press(keys::kIns);
  e.keys.press("\xe2\x82\xac");
  // If one of these keys had switched insert off, C would replace A and give CB.
  e.type("\xff" "C\r");  // insert mode stays on
  EXPECT_EQ(e.edit(), "CAB");
  EXPECT_EQ(e.screen.text(5), "CAB");
  Editor full;
  full.type(std::string(255, 'X'));
  full.keys.press("\xc3\xa9");
  full.type("\r");
  EXPECT_EQ(full.edit(1, 1), std::string(255, 'X'));
  // Even with the text full there is no beep, because such a key never reaches the length check.
  EXPECT_EQ(full.display.beeps, 0);
}

TEST(LineEditor, TheTwoHundredFiftySixthCharacterBeeps) {
  Editor e;
  e.type(std::string(256, 'X'));
  // At position 255 Tab is one blank, still too many. Y replaces a character, so the length stays
  // 255 and it is accepted without a beep.
  e.press(keys::kRight).type("\t").press(keys::kHome).type("Y").press(keys::kIns).type("Z\r");
  std::string text = e.edit(1, 1);
  EXPECT_EQ(text, "Y" + std::string(254, 'X'));
  EXPECT_EQ(e.display.beeps, 4);  // the 256th X, Right at the end, Tab, the inserted Z
}

TEST(LineEditor, WrappingTextScrollsTheWindowAndLeavesRow25) {
  Editor e;
  e.screen.place_cursor(1, 1);
  e.screen.write("TOP", true);
  e.screen.place_cursor(25, 1);
  e.screen.write("ROW 25", false);
  e.type(std::string(20, 'A')).press(keys::kHome).press(keys::kIns).type("BB\r");
  // Columns 70 to 80 hold 11 of the 22 characters, so the rest needs a second row. The window
  // scrolls once and the start moves from row 24 to 23.
  EXPECT_EQ(e.edit(24, 70), "BB" + std::string(20, 'A'));
  EXPECT_EQ(e.screen.text(23).substr(69), "BB" + std::string(9, 'A'));
  EXPECT_EQ(e.screen.text(24), std::string(11, 'A'));
  EXPECT_EQ(e.screen.text(25), "ROW 25");
  EXPECT_EQ(e.screen.text(1), "");  // "TOP" scrolled away
  EXPECT_EQ(e.screen.row(), 24);
  EXPECT_EQ(e.screen.column(), 12);
}

TEST(LineEditor, DeletingRedrawsTheRowsTheTextCovered) {
  Editor e;
  // The 30 characters cover 21 cells of row 3 and nine of row 4. After Ctrl+End the redraw must
  // blank as many cells as were drawn before, or row 4 would keep its As.
  e.type(std::string(30, 'A')).press(keys::kHome).press(keys::kCtrlEnd).type("B\r");
  EXPECT_EQ(e.edit(3, 60), "B");
  EXPECT_EQ(e.screen.text(3).substr(59), "B");
  EXPECT_EQ(e.screen.text(4), "");
}

TEST(LineEditor, AfterEnterTheCursorStandsAfterTheText) {
  Editor e;
  e.type(std::string(80, 'A') + "\r");
  e.edit(7, 1);
  EXPECT_EQ(e.screen.row(), 7);
  // While editing, the cursor after 80 characters is at row 8, column 1; Enter moves it back to
  // column 81 of row 7.
  EXPECT_EQ(e.screen.column(), 81);
}

TEST(LineEditor, LabelLineOnRow25) {
  Editor e;
  e.type("\x14\r");
  e.edit();
  EXPECT_TRUE(e.screen.label_line_shown());
  EXPECT_NE(e.screen.text(25), "");
  // The same screen is used again, so this second Ctrl+T finds the labels shown and clears them.
  e.type("\x14\r");
  e.edit();
  EXPECT_FALSE(e.screen.label_line_shown());
  EXPECT_EQ(e.screen.text(25), "");
}

TEST(LineEditor, CtrlCWritesBreakAfterTheText) {
  Editor e;
  // Home leaves the cursor on A; the break must first move past the text, or *Break* would
  // overwrite ABC.
  e.type("ABC").press(keys::kHome).type("\x03");
  e.screen.place_cursor(9, 10);
  EXPECT_THROW(edit_line(e.screen, e.display, e.keys), BreakKey);
  EXPECT_EQ(e.screen.text(9), "         ABC*Break*");
  EXPECT_EQ(e.display.texts, "*Break*");
}

TEST(LineEditor, TheDisplayGetsTheTypedLineOnceAtEnter) {
  Editor e;
  e.type("AB\x08" "C\r");
  EXPECT_EQ(e.edit(), "AC");
  EXPECT_EQ(e.display.typed, std::vector<std::string>{"AC"});
}

TEST(LineEditor, EndOfInputEndsTheEdit) {
  Editor e;
  e.type("AB");
  // No Enter is queued, so the exception from the keyboard's wait passes out through the editor
  // and no text is returned.
  EXPECT_THROW(e.edit(), EndOfInput);
}

}  // namespace
}  // namespace verse
