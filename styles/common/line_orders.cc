/*
 * Writes a poem's lines to the output in the order its layout rolls choose. Orders A and B differ
 * in their first two lines and then share the middle and the ending. Order C puts the lead-in and
 * conclusion first and finishes with a closing block of its own. R3 to R5 are read for A and B
 * alone, R6 and R7 for C alone. Nothing is stored here, so equal lines and rolls give equal
 * output.
 */
#include "styles/common/line_orders.h"

namespace verse {

namespace {

void middle_block(const OrderedLines& l, const LineOrderRolls& r, Out& out) {
  // This branch leaves the scene line out, so orders A and B come to six lines when R3 is 89 and
  // to seven when it is 90.
  if (r[3] < 90) {
    out.write(l.and_line);
    out.write(l.pronoun);
  } else {
    out.write(l.pronoun);
    out.write(l.and_line);
    out.write(l.scene);
  }
}

// A screen pass that re-drew the ending (R4 < 50) puts no connective in front.
void ending_block(const OrderedLines& l, const LineOrderRolls& r, Out& out) {
  if (r[4] >= 50 && r[5] > 50)
    write_joined(out, l.connective, l.lead_in);
  else
    out.write(l.lead_in);
  write_joined(out, l.link_word, l.conclusion);
}

// Both branches write the scene line, so order C has seven lines whatever R6 is.
void closing_block(const OrderedLines& l, const LineOrderRolls& r, Out& out) {
  if (r[6] < 70) {
    out.write(l.and_line);
    out.write(l.pronoun);
    out.write(l.scene);
    return;
  }
  out.write(l.pronoun);
  out.write(l.and_line);
  // The connective shares the scene's line and adds none: with R6 at 70, an R7 of 50 gives the
  // bare scene and 51 puts the connective before it.
  if (r[7] > 50)
    write_joined(out, l.connective, l.scene);
  else
    out.write(l.scene);
}

}  // namespace

void write_in_line_order(const OrderedLines& l, const LineOrderRolls& r, Out& out) {
  switch (line_order(r)) {
    case LineOrder::kA:
      out.write(l.opener);
      out.write(l.subject);
      middle_block(l, r, out);
      ending_block(l, r, out);
      return;
    case LineOrder::kB:
      out.write(l.subject);
      out.write(l.action);
      middle_block(l, r, out);
      ending_block(l, r, out);
      return;
    case LineOrder::kC:
      out.write(l.lead_in);
      write_joined(out, l.link_word, l.conclusion);
      out.write(l.subject);
      out.write(l.action);
      closing_block(l, r, out);
      return;
  }
}

}  // namespace verse
