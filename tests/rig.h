// A program run in memory, for tests: the shell over a fixed clock,
// scripted keys, the screen model read back, and printers and files that
// keep what they got.
#pragma once

#include <string>
#include <vector>

#include "shell/program.h"
#include "shell/style.h"
#include "tests/fakes.h"

namespace verse::testing {

struct Rig {
  explicit Rig(const WordTable& table, TimeOfDay time = {12, 34, 56, 50});

  // Runs the style until the program ends.
  void run(const Style& style);
  std::string row(int r) const { return screen.text(r); }
  std::vector<std::string> rows() const { return screen_rows(screen); }

  FixedClock clock;
  Screen screen;
  ShownScreens display;  // the screens shown, in order
  ScriptedKeyboard keys;
  MemoryDevices devices;
  Engine engine;
  Platform platform;
};

// A style's run through the shell: its poem, a rig, and its description
// bound to that poem (the poem is made first, the description refers to it).
template <class Poem>
struct StyleRun {
  StyleRun(const WordTable& table, Style (*describe)(Poem&), TimeOfDay time)
      : rig(table, time), style(describe(poem)) {}
  Poem poem;
  Rig rig;
  Style style;
};

// The screens that stood at a wait for the menu key (the line editor waits
// too, once a key, but without the menu line).
std::vector<std::vector<std::string>> menu_screens(const Rig& rig);

}  // namespace verse::testing
