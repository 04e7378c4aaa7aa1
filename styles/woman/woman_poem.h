// The woman poem: a second-person portrait of one woman ("SHE ") in six or
// seven lines. Its slots are composed once per poem; its layout, and with it
// the line order, the ending and maybe the title, is drawn in every screen pass.
#pragma once

#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/word_table.h"
#include "styles/common/line_orders.h"
#include "platform/out.h"
#include "shell/style.h"

namespace woman {

const verse::WordTable& words();

// The poem's slots; plain picks are views into the word table.
struct WomanPoem {
  std::string title;
  std::string_view noun, determiner, qualifier;
  std::string subject_line;
  std::string_view first_predicate, second_predicate, third_predicate;
  std::string_view address_term;
  std::string action_line;
  std::string_view she_statement;
  std::string she_line;
  std::string_view adverbial;
  std::string and_line;
  std::string_view scene_line, connective;
  std::string lead_in;
  std::string_view link_word, conclusion, opener;
  verse::LineOrderRolls r;  // the layout rolls R1 to R7
};

using verse::LineOrder;
LineOrder line_order(const WomanPoem& poem);

void compose_woman_poem(WomanPoem& poem, verse::Engine& engine);
void pick_woman_subject(WomanPoem& poem, verse::Engine& engine);
void draw_woman_layout(WomanPoem& poem, verse::Engine& engine);
void redraw_woman_ending(WomanPoem& poem, verse::Engine& engine);
void write_woman_poem(const WomanPoem& poem, verse::Out& out);

// The woman poem's description for the program shell.
verse::Style woman_style(WomanPoem& poem);

}  // namespace woman
