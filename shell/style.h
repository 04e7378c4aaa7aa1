// What a style hands the program shell: its operations and its values of the
// eleven style parameters. A style is one such description; the shell runs it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "platform/console.h"
#include "platform/out.h"
#include "shell/print_job.h"

namespace verse {

struct Place {
  int row;
  int column;
};

struct TitleSpacing {
  int before;  // empty lines before the title
  int after;   // empty lines after it
};

struct Style {
  // The program's name, shown in the error report.
  std::string_view program;

  // --- operations ---
  // Fills the poem state once per poem, right after the start sequence.
  std::function<void(Engine&)> compose;
  // Writes the poem lines in the chosen order; draws and changes nothing.
  std::function<void(Out&)> write_body;
  // The poem's title; an empty one takes the default title in a screen pass.
  std::string* title = nullptr;
  // 3. Variable reset: empties every variable of the style (none: no reset).
  std::function<void()> reset;
  // 10. Screen-pass draws: run in every screen pass after the default title
  // is applied and before the title block; never in a copy.
  std::function<void(Engine&)> screen_draws;
  // Start steps a style adds: a dialogue once, before the first poem (its
  // questions), and a step before every banner.
  std::function<void(Engine&, Console&)> dialogue;
  std::function<void(Engine&, Console&)> before_banner;

  // --- 1. start sequence ---
  bool colours_once = false;      // colours set once at program start, not before every poem
  bool clock_seed_once = false;   // the clock seed only before the first poem
  bool quiet_first_poem = false;  // no screen clear and no banner before the first poem

  // --- 2. banner ---
  std::string_view banner = " ** CREATION IN PROGRESS **";
  Place banner_at = {11, 25};

  // --- 4. title spacing ---
  TitleSpacing title_spacing = {3, 1};
  std::optional<TitleSpacing> file_title_spacing;  // where a file pass differs
  std::string_view default_title;                  // empty: none

  // --- 6. trailing lines ---
  int trailing_lines_screen = 0;
  int trailing_lines_copy = 0;

  // --- 7. menu ---
  bool menu_through_channel = true;  // false: channel closed first, menu written on the screen
  int menu_blank_lines = 3;

  // --- 8. printer prompt place ---
  Place printer_prompt_at = {10, 27};
  bool clear_after_printer_key = true;

  // --- 9. progress messages (none: not shown) ---
  std::optional<Place> printing_at = Place{10, 30};
  std::optional<Place> saving_at = Place{10, 31};

  // --- print jobs ---
  PrintJobs print_jobs = PrintJobs::kOnePerPass;
};

inline constexpr std::string_view kMenuLine = "<P>RINT, <S>AVE, S<A>ME STYLE, <M>AIN MENU";

// The colours of every screen: bright white on blue.
inline constexpr int kForeground = 15;
inline constexpr int kBackground = 1;
// The save prompt's place, the same in every style.
inline constexpr Place kSavePromptAt = {10, 10};

}  // namespace verse
