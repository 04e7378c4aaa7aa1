// The encounter poem: five lines about someone the reader meets, a woman in
// her form or a man in his form, with a term of address put at the end of
// one of lines 2 to 5.
#pragma once

#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/word_table.h"
#include "platform/out.h"
#include "shell/style.h"

namespace encounter {

const verse::WordTable& words();

// The poem's slots. Line 1 is a plain pick; the other lines can take an
// "AND " in front or the tail at the end.
struct EncounterPoem {
  std::string title;
  std::string_view line1;
  std::string line2, line3, line4, line5;
  std::string tail;  // ", " and the address term, or a single blank
};

// The word lists and rolls of one form.
struct EncounterForm {
  unsigned subject_list;
  int subject_range;
  unsigned predicate_list;
  int predicate_range;
  unsigned remark_list;
  int remark_range;
  unsigned address_list;
  int address_range;
  int line1_title_below;  // title candidates: roll(300) below these
  int line3_title_below;
  int line4_title_below;
  int line5_title_below;  // 0: line 5 is no candidate, and no roll is drawn
  std::string_view default_title;
  bool blanks_tail;       // roll(50) < 46 makes the tail one blank
};

inline constexpr EncounterForm kHerForm{
    .subject_list = 397, .subject_range = 240,
    .predicate_list = 527, .predicate_range = 419,
    .remark_list = 1224, .remark_range = 441,
    .address_list = 1449, .address_range = 41,
    .line1_title_below = 100, .line3_title_below = 80,
    .line4_title_below = 90, .line5_title_below = 90,
    .default_title = "YOUR POEM", .blanks_tail = true};
inline constexpr EncounterForm kHisForm{
    .subject_list = 2921, .subject_range = 225,
    .predicate_list = 3045, .predicate_range = 434,
    .remark_list = 3696, .remark_range = 434,
    .address_list = 3919, .address_range = 40,
    .line1_title_below = 80, .line3_title_below = 90,
    .line4_title_below = 90, .line5_title_below = 0,
    .default_title = "ANOTHER POEM", .blanks_tail = false};

// The compose operation: the form roll, the form, the tail placement.
void compose_encounter_poem(EncounterPoem& poem, verse::Engine& engine);
void compose_her_form(EncounterPoem& poem, verse::Engine& engine);
void compose_his_form(EncounterPoem& poem, verse::Engine& engine);

// One draw chooses the line that takes the tail first; a line ending in
// "?" or "!" hands it on to the next, line 5 to none.
void place_encounter_tail(EncounterPoem& poem, verse::Engine& engine);
void append_tail_line2(EncounterPoem& poem);
void append_tail_line3(EncounterPoem& poem);
void append_tail_line4(EncounterPoem& poem);
void append_tail_line5(EncounterPoem& poem);
void skip_tail(EncounterPoem& poem);

void write_encounter_poem(const EncounterPoem& poem, verse::Out& out);

// The encounter poem's description for the program shell.
verse::Style encounter_style(EncounterPoem& poem);

}  // namespace encounter
