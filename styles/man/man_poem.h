// The man poem: ten lines about one man ("HE "), in two halves of five, with
// five of its lines rebuilt while they are too long for the screen.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/word_table.h"
#include "platform/out.h"
#include "shell/style.h"

namespace man {

const verse::WordTable& words();

// The longest line the poem keeps; a longer one is built again.
inline constexpr std::size_t kMaxLine = 79;

// The poem's slots. They live from poem to poem (there is no reset), and each
// composition sets every one of them before any is read.
struct ManPoem {
  std::string title;
  std::string_view who_phrase, what_phrase;
  std::string who_line;                    // line 1
  std::string_view comment_line;           // line 2
  std::string_view predicate, circumstance;
  std::string he_line;                     // line 3
  std::string_view first_link_word;
  std::string first_link_line;             // line 4
  std::string_view second_link_word, second_predicate, reason_phrase;
  std::string second_link_line;            // line 5
  std::string_view conjunction, motion_phrase, place_phrase;
  std::string journey_line;                // line 6
  std::string_view outcome_line;           // line 7
  std::string_view explanation_line;       // line 8
  std::string_view tag, things_phrase, fate_phrase;
  std::string fate_line;                   // line 9
  std::string_view condition_line;         // line 10
  int half_order_roll = 0;
};

// Lines 1 to 10 in poem order.
std::array<std::string_view, 10> poem_lines(const ManPoem& poem);
// Above 90 the halves stand in poem order; otherwise lines 6 to 10 come first.
bool second_half_first(const ManPoem& poem);

void compose_man_poem(ManPoem& poem, verse::Engine& engine);
void write_man_poem(const ManPoem& poem, verse::Out& out);

// The man poem's description for the program shell.
verse::Style man_style(ManPoem& poem);

}  // namespace man
