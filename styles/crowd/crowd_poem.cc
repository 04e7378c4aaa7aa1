/*
 * Fills a crowd poem's slots from weighted picks, then hands it to the shared line-order writer.
 * The style ties both to one poem object, which must outlive it. Some poems also get a new ending
 * in each screen pass, so their text changes after composition.
 */
#include "styles/crowd/crowd_poem.h"

#include "engine/text.h"

namespace crowd {

LineOrder line_order(const CrowdPoem& p) { return verse::line_order(p.r); }

bool ending_redrawn(const CrowdPoem& p) { return line_order(p) != LineOrder::kC && p.r[4] < 50; }

void pick_group_subject(CrowdPoem& p, verse::Engine& e) { p.subject_line = e.pick(4550, 64); }

void compose_crowd_poem(CrowdPoem& p, verse::Engine& e) {
  // A group subject comes complete and leaves the noun slots and the title empty for now.
  if (e.roll(357) < 64) {
    pick_group_subject(p, e);
  } else {
    p.group_noun = e.pick(2172, 293);
    p.determiner = e.pick(2189, 23);
    if (e.roll(500) > 70) p.determiner = "THE";
    if (e.roll(500) > 60)
      p.subject_line = verse::join(p.determiner, " ", p.group_noun);
    else
      p.subject_line = p.group_noun;
    // Taken before the qualifier is added; later candidates may overwrite it.
    p.title = p.subject_line;
    p.qualifier = e.pick(2190, 349);
    if (e.roll(400) < 60) p.qualifier = "";
    // The blank goes in even before an empty qualifier.
    p.subject_line.append(" ").append(p.qualifier);
  }
  p.action_line = e.pick(2222, 210);
  p.address_term = e.pick(2248, 19);
  if (e.roll(300) < 5) p.title = p.address_term;
  if (e.roll(300) < 5) p.action_line.append(", ").append(p.address_term);
  p.they_line = verse::join("THEY", " ", e.pick(2249, 236));
  // Drawn even if the next roll leaves it unused.
  p.statement_line = e.pick(2279, 66);
  if (e.roll(203) < 50) p.they_line = p.statement_line;
  // The range exceeds this list's 148 items: rolls 148 to 154 give adverbials after "AND".
  p.and_line = verse::join("AND", " ", e.pick(2289, 155));
  p.adverbial = e.pick(2310, 56);
  if (e.roll(164) < 122) p.and_line = p.adverbial;
  p.scene_line = e.pick(2318, 296);
  if (e.roll(300) < 100) p.title = p.scene_line;
  p.connective = e.pick(2369, 15);
  p.lead_in = e.pick(2370, 180);
  p.conclusion = e.pick(2390, 293);
  p.opener = e.pick(2428, 122);
  p.link_word = "THAT";
  for (int i = 1; i <= 7; ++i) p.r[i] = e.roll(300);
}

// The layout rolls stay, so the line order and the need for a redraw don't change between passes.
// The title may.
void redraw_crowd_ending(CrowdPoem& p, verse::Engine& e) {
  p.lead_in = verse::join("THEY", " ", e.pick(2222, 210));
  if (e.roll(300) < 150) p.title = p.lead_in;
  p.link_word = e.pick(2369, 15);
  p.conclusion = e.pick(2390, 293);
  if (e.roll(300) < 150) p.title = p.conclusion;
}

void write_crowd_poem(const CrowdPoem& p, verse::Out& out) {
  verse::write_in_line_order(p, p.they_line, out);
}

verse::Style crowd_style(CrowdPoem& poem) {
  return verse::Style{
      .program = "crowdverse",
      .compose = [&poem](verse::Engine& e) { compose_crowd_poem(poem, e); },
      .write_body = [&poem](verse::Out& out) { write_crowd_poem(poem, out); },
      .title = &poem.title,
      .reset = [&poem] { poem = CrowdPoem{}; },
      .screen_draws =
          [&poem](verse::Engine& e) {
            if (ending_redrawn(poem)) redraw_crowd_ending(poem, e);
          },
      .default_title = "A POEM",
  };
}

}  // namespace crowd
