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
#include "styles/encounter/encounter_lists.h"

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
  verse::List subjects;
  verse::List predicates;
  verse::List remarks;
  verse::List address_terms;
  int line1_title_below;  // title candidates: roll(300) below these
  int line3_title_below;
  int line4_title_below;
  int line5_title_below;  // 0: line 5 is no candidate, and no roll is drawn
  std::string_view default_title;
  bool blanks_tail;       // roll(50) < 46 makes the tail one blank
};

inline constexpr EncounterForm kHerForm{
    .subjects = lists::kHerSubject,
    .predicates = lists::kHerPredicate,
    .remarks = lists::kHerRemark,
    .address_terms = lists::kHerAddressTerm,
    .line1_title_below = 100, .line3_title_below = 80,
    .line4_title_below = 90, .line5_title_below = 90,
    .default_title = "YOUR POEM", .blanks_tail = true};
inline constexpr EncounterForm kHisForm{
    .subjects = lists::kHisSubject,
    .predicates = lists::kHisPredicate,
    .remarks = lists::kHisRemark,
    .address_terms = lists::kHisAddressTerm,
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
// Offers the tail to lines first_line (2 to 5) to 5 in turn; 0 offers it to none.
void append_tail(EncounterPoem& poem, int first_line);

void write_encounter_poem(const EncounterPoem& poem, verse::Out& out);

// The encounter poem's description for the program shell.
verse::Style encounter_style(EncounterPoem& poem);

}  // namespace encounter
