// A small program on the real platform layer for the end-to-end tests: the
// shell's run with a fixed poem, and a line input before it whose result is
// printed after the program has ended.
//
//   console_probe          line input at row 5, then the poem and the menu
//   console_probe quiet    no line input: straight to the poem and the menu
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/word_table.h"
#include "shell/program.h"
#include "shell/style.h"

namespace {

constexpr verse::LineKey kKeys[] = {1};
constexpr std::uint32_t kFirst[] = {0, 1};
constexpr std::string_view kItems[] = {"PROBE"};
constexpr verse::WordTable kTable(kKeys, kFirst, kItems);

std::string typed;
bool asked = false;
std::string title;

}  // namespace

int main(int argc, char** argv) {
  bool quiet = argc > 1 && std::strcmp(argv[1], "quiet") == 0;
  verse::Style style{
      .program = "console_probe",
      .compose = [](verse::Engine&) {},
      .write_body =
          [](verse::Out& out) {
            out.write("FIRST PROBE LINE");
            out.write("SECOND", false);
            out.write(" LINE JOINED");
          },
      .title = &title,
      .dialogue =
          [quiet](verse::Engine&, verse::Console& console) {
            if (quiet) return;
            console.move_cursor(5, 1);
            typed = console.line_input("TYPE: ");
            asked = true;
          },
      .default_title = "PROBE TITLE",
  };
  int status = verse::main_program(style, kTable);
  if (asked) std::printf("TYPED=[%s]\n", typed.c_str());
  return status;
}
