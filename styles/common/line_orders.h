// The body of a poem laid out in one of three line orders by its layout
// rolls R1 to R7: the crowd poem's form, which the woman poem shares with a
// line of its own pronoun. Every screen pass may draw the rolls anew, so the
// order is read from them each time the body is written.
#pragma once

#include <string_view>

#include "platform/out.h"
#include "styles/common/layout_rolls.h"

namespace verse {

enum class LineOrder { kA, kB, kC };

// The crowd poem's seven layout rolls R1 to R7.
using LineOrderRolls = LayoutRolls<7>;

// R1 up to 100 gives order A; above it, R2 from 100 on gives B, below it C.
inline LineOrder line_order(const LineOrderRolls& r) {
  if (r[1] <= 100) return LineOrder::kA;
  return r[2] >= 100 ? LineOrder::kB : LineOrder::kC;
}

// The lines the orders arrange; `pronoun` is the line that opens with the
// poem's pronoun ("THEY ", "SHE ").
struct OrderedLines {
  std::string_view opener, subject, action, pronoun, and_line, scene;
  std::string_view connective, lead_in, link_word, conclusion;
};

// Writes the lines in the order the rolls R1 to R7 give.
void write_in_line_order(const OrderedLines& lines, const LineOrderRolls& r, Out& out);

// The same for a poem whose slots bear the names both poems give them.
template <class Poem>
void write_in_line_order(const Poem& p, std::string_view pronoun_line, Out& out) {
  write_in_line_order({.opener = p.opener,
                       .subject = p.subject_line,
                       .action = p.action_line,
                       .pronoun = pronoun_line,
                       .and_line = p.and_line,
                       .scene = p.scene_line,
                       .connective = p.connective,
                       .lead_in = p.lead_in,
                       .link_word = p.link_word,
                       .conclusion = p.conclusion},
                      p.r, out);
}

}  // namespace verse
