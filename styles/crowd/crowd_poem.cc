/*
 * Composes the crowd poem from picks and rolls, draws its ending anew where the layout asks for
 * it, and hands the finished slots to the shared line orders. Composition fills the slots first
 * and the layout rolls last, and both the re-draw test and the writing read those rolls. The title
 * is a slot that successive steps overwrite, so the last candidate to fire wins. The order of
 * picks and rolls is part of the result: moving, adding or skipping one changes every later draw
 * from the same state.
 */
#include "styles/crowd/crowd_poem.h"

#include "engine/text.h"
#include "styles/crowd/crowd_lists.h"

namespace crowd {

LineOrder line_order(const CrowdPoem& p) { return verse::line_order(p.r); }

// Order C is ruled out first because it ignores R4 when written: R1 = 101, R2 = 99, R4 = 0 keeps
// its ending.
bool ending_redrawn(const CrowdPoem& p) { return line_order(p) != LineOrder::kC && p.r[4] < 50; }

// Sets no title, group noun, determiner or qualifier, so the title stays empty unless a later roll
// supplies one.
void pick_group_subject(CrowdPoem& p, verse::Engine& e) { p.subject_line = e.pick(lists::kReadyMadeSubject); }

// Expects a freshly reset poem, since slots that a path skips keep their old content. The
// ready-made path takes 25 draws and the group path 30: 2 or 7 for the subject, then 16 for the
// other slots and 7 for the layout.
void compose_crowd_poem(CrowdPoem& p, verse::Engine& e) {
  if (e.roll(357) < 64) {
    pick_group_subject(p, e);
  } else {
    p.group_noun = e.pick(lists::kGroupNoun);
    p.determiner = e.pick(lists::kDeterminer);
    // The determiner has been picked even when THE replaces it, so the number of draws does not
    // depend on this roll.
    if (e.roll(500) > 70) p.determiner = "THE";
    if (e.roll(500) > 60)
      p.subject_line = verse::join({p.determiner, p.group_noun});
    else
      p.subject_line = p.group_noun;
    // Copied before the qualifier is appended, so the title is the bare group, such as THE POETS.
    p.title = p.subject_line;
    p.qualifier = e.pick(lists::kQualifier);
    if (e.roll(400) < 60) p.qualifier = "";
    // The blank goes in even before an empty qualifier.
    p.subject_line.append(" ").append(p.qualifier);
  }
  p.action_line = e.pick(lists::kActionLine);
  p.address_term = e.pick(lists::kAddressTerm);
  if (e.roll(300) < 5) p.title = p.address_term;
  if (e.roll(300) < 5) p.action_line.append(", ").append(p.address_term);
  p.they_line = verse::join({"THEY", e.pick(lists::kTheyLine)});
  p.statement_line = e.pick(lists::kStatementLine);
  if (e.roll(203) < 50) p.they_line = p.statement_line;
  p.and_line = verse::join({"AND", e.pick(lists::kAndLine)});
  p.adverbial = e.pick(lists::kAdverbial);
  // Rolls 0 to 121 put the adverbial in place of the AND line. A kept AND line may still hold an
  // adverbial, when its pick was one of the list's top seven.
  if (e.roll(164) < 122) p.and_line = p.adverbial;
  p.scene_line = e.pick(lists::kSceneLine);
  if (e.roll(300) < 100) p.title = p.scene_line;
  p.connective = e.pick(lists::kConnective);
  p.lead_in = e.pick(lists::kLeadIn);
  p.conclusion = e.pick(lists::kConclusion);
  p.opener = e.pick(lists::kOpener);
  p.link_word = "THAT";
  for (int i = 1; i <= 7; ++i) p.r[i] = e.roll(300);
}

// Takes five draws. The connective slot keeps its value, but the ending does not use it while R4
// is below 50; the new connective goes into the link word and replaces THAT. If neither title roll
// fires, the title from before the pass remains.
void redraw_crowd_ending(CrowdPoem& p, verse::Engine& e) {
  p.lead_in = verse::join({"THEY", e.pick(lists::kActionLine)});
  if (e.roll(300) < 150) p.title = p.lead_in;
  p.link_word = e.pick(lists::kConnective);
  p.conclusion = e.pick(lists::kConclusion);
  // Comes after the lead-in's title roll, so when both fire the conclusion is the title.
  if (e.roll(300) < 150) p.title = p.conclusion;
}

void write_crowd_poem(const CrowdPoem& p, verse::Out& out) {
  verse::write_in_line_order(p, p.they_line, out);
}

// The callbacks and the title pointer refer to the caller's poem, which must therefore outlive the
// style. Reset assigns to that same object, so the title pointer stays good from one poem to the
// next.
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
