/*
 * Checks the output channel and the console against in-memory devices and scripted keys. Each test
 * builds its own Channels, opens a name, writes, closes, and compares the exact bytes or screen
 * rows that result. Errors are compared by number, with 0 for none. The console tests type their
 * keys ahead, because the line editor reads them during the call.
 */
#include "platform/channel.h"

#include <gtest/gtest.h>

#include "engine/errors.h"
#include "tests/fakes.h"

namespace verse {
namespace {

using verse::testing::error_of;

// The order of the members matters: console holds references to the three before it, and channel
// to console and devices. Destruction runs backwards, so the channel abandons an open pass while
// its devices still exist.
struct Channels {
  Screen screen;
  Display display;
  testing::ScriptedKeyboard keys;
  testing::MemoryDevices devices;
  Console console{screen, display, keys};
  OutputChannel channel{console, devices};
};

TEST(Channel, PrinterBreaksAfterThe80thCharacter) {
  Channels c;
  c.channel.open("LPT1:");
  c.channel.write(std::string(80, 'A'));
  // The 80 A's brought the column back to 0, so these 120 get no break in front: 80 fill a line
  // and 40 start the next. The empty line in the result comes from the line end after the A's.
  c.channel.write(std::string(120, 'B'));
  c.channel.write(std::string(59, 'C'), false);  // column 59: 21 left
  c.channel.write(std::string(30, 'D'));
  c.channel.write("");
  c.channel.close();
  EXPECT_EQ(c.devices.printed[1], std::string(80, 'A') + "\r\n\r\n" + std::string(80, 'B') + "\r\n" +
                                      std::string(40, 'B') + "\r\n" + std::string(59, 'C') + "\r\n" +
                                      std::string(30, 'D') + "\r\n\r\n");
  // Five writes between one open and one close make one job.
  EXPECT_EQ(c.devices.jobs[1], 1);
}

// The printer's fit rule: a text of exactly the columns left of the 80
// stays on the line (and ends it); one character more starts a new line.
TEST(Channel, PrinterFitsATextOfExactlyTheColumnsLeft) {
  struct Case {
    int column;  // characters already on the line
    int length;
    std::string printed;
  };
  const std::string a1 = "A", a50(50, 'A'), a79(79, 'A');
  const Case cases[] = {
      {1, 79, a1 + std::string(79, 'B') + "\r\n\r\n"},
      {1, 80, a1 + "\r\n" + std::string(80, 'B') + "\r\n\r\n"},
      {50, 30, a50 + std::string(30, 'B') + "\r\n\r\n"},
      {50, 31, a50 + "\r\n" + std::string(31, 'B') + "\r\n"},
      {79, 1, a79 + "B\r\n\r\n"},
      {79, 2, a79 + "\r\nBB\r\n"},
  };
  for (const Case& k : cases) {
    Channels c;
    c.channel.open("LPT1:");
    c.channel.write(std::string(static_cast<std::size_t>(k.column), 'A'), false);
    c.channel.write(std::string(static_cast<std::size_t>(k.length), 'B'));
    c.channel.close();
    EXPECT_EQ(c.devices.printed[1], k.printed) << k.length << " characters after " << k.column;
  }
}

TEST(Channel, FileLinesHaveNoWidth) {
  Channels c;
  c.channel.open("POEM.TXT");
  c.channel.write(std::string(120, 'B'));
  c.channel.write(std::string(59, 'C'), false);
  c.channel.write(std::string(30, 'D'));
  c.channel.close();
  c.channel.close();  // twice is harmless
  EXPECT_EQ(c.devices.files["POEM.TXT"], std::string(120, 'B') + "\r\n" + std::string(59, 'C') +
                                             std::string(30, 'D') + "\r\n");
}

TEST(Channel, ScreenChannelWritesAtTheCursor) {
  Channels c;
  c.screen.clear();
  c.channel.open("scrn:");
  // From the top left corner 120 characters fill the 80 columns of row 1 and leave 40 on row 2.
  c.channel.write(std::string(120, 'X'));
  c.channel.close();
  EXPECT_EQ(c.screen.text(2), std::string(40, 'X'));
  c.channel.open("CONS:");  // the console is the screen too
  c.channel.write("Y");
  EXPECT_EQ(c.screen.text(3), "Y");
}

TEST(Channel, DeviceNames) {
  struct Case {
    const char* name;
    int error_at_open;
    int error_at_write;
  };
  // KYBD: opens and fails only when written to. LPT1:X is a device with an unknown suffix, but
  // LPT1.TXT, without the colon, is a file.
  const Case cases[] = {
      {"", 52, 0},        {"LPT1:X", 64, 0},  {"COM1:", 68, 0}, {"com2:", 68, 0}, {"PIPE:", 68, 0},
      {"KYBD:", 0, 5},    {"LPT1:BIN", 0, 0}, {"lpt3:", 0, 0},  {"SCRN", 0, 0},   {"LPT1.TXT", 0, 0},
      {"SCRN:BIN", 0, 0},
  };
  for (const Case& k : cases) {
    Channels c;
    EXPECT_EQ(error_of([&] { c.channel.open(k.name); }), k.error_at_open) << k.name;
    // A failed open leaves the channel closed, so a write would only raise the error for that.
    if (k.error_at_open) continue;
    EXPECT_EQ(error_of([&] { c.channel.write("HI"); }), k.error_at_write) << k.name;
    c.channel.close();
  }
  Channels c;
  c.channel.open("lpt3:");
  c.channel.write("X");
  c.channel.close();
  EXPECT_EQ(c.devices.printed[3], "X\r\n");
  c.channel.open("SCRN");  // no colon: a file of that name
  c.channel.close();
  EXPECT_EQ(c.devices.files.count("SCRN"), 1u);
  c.channel.open("LPT1:BIN");  // raw: no breaking, no line feed
  c.channel.write(std::string(90, 'R'));
  c.channel.close();
  EXPECT_EQ(c.devices.printed[1], std::string(90, 'R') + "\r");
}

TEST(Console, PromptedInputTakesOneItem) {
  Channels c;
  c.screen.clear();
  // The comma makes the first line two items, so it is refused. Quoted, the same text is one item,
  // and its quotes are dropped from the answer.
  c.keys.type("SMITH, JOHN\r\"SMITH, JOHN\"\r");
  EXPECT_EQ(c.console.prompted_input("NAME "), "SMITH, JOHN");
  EXPECT_EQ(c.screen.text(1), "NAME ? SMITH, JOHN");
  EXPECT_EQ(c.screen.text(2), "");
  EXPECT_EQ(c.screen.text(3), "Redo from start");
  EXPECT_EQ(c.screen.text(4), "NAME ? \"SMITH, JOHN\"");
  // Row 1 holds the question, row 2 stays empty, row 3 has the message and row 4 the second
  // question, so Enter leaves the cursor on row 5.
  EXPECT_EQ(c.screen.row(), 5);
  // A bare Enter counts as one empty item and is accepted. The unquoted answer loses its blanks on
  // both sides.
  c.keys.type("\r   PLAIN   \r");
  EXPECT_EQ(c.console.prompted_input("A"), "");
  EXPECT_EQ(c.console.prompted_input("B"), "PLAIN");
}

TEST(Console, LineInputShowsThePromptUnchanged) {
  Channels c;
  c.screen.clear();
  // The prompt starts at column 10, so the row reads back with nine blanks in front.
  c.console.move_cursor(10, 10);
  c.keys.type("a, b\r");
  EXPECT_EQ(c.console.line_input("NAME OF FILE TO SAVE: "), "a, b");
  EXPECT_EQ(c.screen.text(10), std::string(9, ' ') + "NAME OF FILE TO SAVE: a, b");
  EXPECT_EQ(c.screen.row(), 11);
  EXPECT_EQ(c.screen.column(), 1);
}

}  // namespace
}  // namespace verse
