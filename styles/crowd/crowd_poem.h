// The crowd poem: a second-person poem of six or seven lines about a group
// of people ("THEY "), in one of three line orders.
#pragma once

#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/word_table.h"
#include "styles/common/line_orders.h"
#include "platform/out.h"
#include "shell/style.h"

namespace crowd {

const verse::WordTable& words();

// The poem's slots; plain picks are views into the word table.
struct CrowdPoem {
  std::string title;
  std::string_view group_noun, determiner, qualifier;
  std::string subject_line;
  std::string action_line;
  std::string_view address_term;
  std::string they_line;
  std::string_view statement_line;
  std::string and_line;
  std::string_view adverbial, scene_line, connective;
  std::string lead_in;
  std::string_view conclusion, opener, link_word;
  verse::LineOrderRolls r;  // the layout rolls R1 to R7
};

using verse::LineOrder;
LineOrder line_order(const CrowdPoem& poem);
// Line orders A and B with R4 below 50 draw their ending anew in every screen pass.
bool ending_redrawn(const CrowdPoem& poem);

void compose_crowd_poem(CrowdPoem& poem, verse::Engine& engine);
void pick_group_subject(CrowdPoem& poem, verse::Engine& engine);
void redraw_crowd_ending(CrowdPoem& poem, verse::Engine& engine);
void write_crowd_poem(const CrowdPoem& poem, verse::Out& out);

// The crowd poem's description for the program shell.
verse::Style crowd_style(CrowdPoem& poem);

}  // namespace crowd
