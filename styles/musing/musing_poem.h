// The musing poem: a reflective poem of seven lines, mostly in the first
// person, opened by a list of activities or by a clause of observations,
// then an invitation, a topic, a claim and a conclusion.
#pragma once

#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/word_table.h"
#include "platform/out.h"
#include "shell/style.h"

namespace musing {

const verse::WordTable& words();

// The poem's lines, its title and the working values of its composition.
// Plain picks are views into the word table.
struct MusingPoem {
  std::string title;
  std::string first_opening, second_opening, third_opening;
  std::string_view invitation;
  std::string topic;
  std::string claim;
  std::string_view conclusion;
  int layout_roll = 0;

  // Working values, kept as the program keeps all its variables.
  bool list_opening = false;
  std::string_view activity, modal_phrase, second_activity, third_activity, list_conjunction;
  std::string_view setting_clause, clause_conjunction, observation, held_back_observation, third_observation;
  std::string_view alternative_topic, connective;
  std::string question_line;
};

// Layout rolls up to this one put the invitation and the topic first.
inline constexpr int kLastInvitationFirst = 50;

// Fills the seven lines and the title; draws 21 times for a list opening,
// 24 or 26 for a clause opening, plus every retry.
void compose_musing_poem(MusingPoem& poem, verse::Engine& engine);
// The draw that follows the composition and chooses the line order.
void take_layout_roll(MusingPoem& poem, verse::Engine& engine);
void write_musing_poem(const MusingPoem& poem, verse::Out& out);

// The musing poem's description for the program shell.
verse::Style musing_style(MusingPoem& poem);

}  // namespace musing
