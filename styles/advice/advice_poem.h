// The advice poem: seven or eight lines of second-person advice, in one of
// three line orders.
#pragma once

#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/word_table.h"
#include "platform/out.h"
#include "shell/style.h"
#include "styles/common/layout_rolls.h"

namespace advice {

const verse::WordTable& words();

// The poem's slots; plain picks (and the picks that replace them) are views
// into the word table, joined lines are strings.
struct AdvicePoem {
  std::string title;
  std::string imperative_line;
  std::string_view aside;
  std::string_view first_manner, second_manner;
  std::string time_clause;
  std::string_view things_line, doings_line;
  std::string reflection_1, reflection_2;
  std::string_view second_imperative;
  std::string_view conjunction, second_conjunction;
  std::string_view when_phrase;
  verse::LayoutRolls<5> r;  // the layout rolls 1 to 5; all 0 after an early finish
};

enum class AdviceOrder { kA, kB, kC };
AdviceOrder line_order(const AdvicePoem& poem);

void compose_advice_poem(AdvicePoem& poem, verse::Engine& engine);
void write_advice_poem(const AdvicePoem& poem, verse::Out& out);

// The advice poem's description for the program shell.
verse::Style advice_style(AdvicePoem& poem);

}  // namespace advice
