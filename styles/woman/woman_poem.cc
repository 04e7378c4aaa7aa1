/*
 * Builds one poem from random picks and rolls, then draws the layout that decides how its lines
 * are arranged. Composition fills the slots in a fixed order of draws, so moving, adding or
 * skipping a draw changes what the later ones give. The layout step runs after it and may
 * overwrite the lead-in, link word, conclusion and title in the same poem; writing only reads the
 * result.
 */
#include "styles/woman/woman_poem.h"
#include "styles/woman/woman_lists.h"

#include "engine/text.h"

namespace woman {

namespace {

std::string_view pick_predicate(verse::Engine& e) { return e.pick(lists::kPredicate); }

void build_subject(WomanPoem& p, verse::Engine& e) {
  p.noun = e.pick(lists::kNoun);
  p.determiner = e.pick(lists::kDeterminer);
  if (e.roll(500) > 70) p.determiner = "THE";
  p.subject_line = verse::join({p.determiner, p.noun});
  // Copied before the qualifier is appended, so a subject title never carries it.
  if (e.roll(300) < 40) p.title = p.subject_line;
  p.qualifier = e.pick(lists::kQualifier);
  // Dropping the qualifier after its pick keeps the draw count the same either way.
  if (e.roll(400) < 120) p.qualifier = "";
  // The blank goes in even before an empty qualifier.
  p.subject_line.append(" ").append(p.qualifier);
}

// The three predicates differ in text; each retry takes a draw of its own.
void pick_predicates(WomanPoem& p, verse::Engine& e) {
  p.first_predicate = pick_predicate(e);
  p.address_term = e.pick(lists::kAddressTerm);
  do {
    p.second_predicate = pick_predicate(e);
  } while (p.second_predicate == p.first_predicate);
  do {
    p.third_predicate = pick_predicate(e);
  } while (p.third_predicate == p.second_predicate || p.third_predicate == p.first_predicate);
}

}  // namespace

LineOrder line_order(const WomanPoem& p) { return verse::line_order(p.r); }

void pick_woman_subject(WomanPoem& p, verse::Engine& e) { p.subject_line = e.pick(lists::kReadyMadeWoman); }

void compose_woman_poem(WomanPoem& p, verse::Engine& e) {
  if (e.roll(357) < 64)
    pick_woman_subject(p, e);
  else
    build_subject(p, e);
  pick_predicates(p, e);
  p.action_line = p.first_predicate;
  if (e.roll(300) < 5) p.action_line.append(", ").append(p.address_term);
  p.she_line = verse::join({"SHE", p.second_predicate});
  p.she_statement = e.pick(lists::kSheStatement);
  // Later title candidates overwrite earlier ones: scene over statement over subject. If none
  // fires the title is left as it was, so a reused poem must be reset first.
  if (e.roll(300) < 100) p.title = p.she_statement;
  if (e.roll(391) < 79) p.she_line = p.she_statement;
  p.and_line = verse::join({"AND", p.third_predicate});
  p.adverbial = e.pick(lists::kAdverbial);
  if (e.roll(164) < 122) p.and_line = p.adverbial;
  p.scene_line = e.pick(lists::kSceneLine);
  if (e.roll(300) < 90) p.title = p.scene_line;
  p.connective = e.pick(lists::kConnective);
  p.lead_in = e.pick(lists::kLeadIn);
  p.conclusion = e.pick(lists::kConclusion);
  p.opener = e.pick(lists::kOpener);
  p.link_word = "THAT";
}

// The clock seed between R3 and R4 makes every screen pass's layout its own.
void draw_woman_layout(WomanPoem& p, verse::Engine& e) {
  for (int i = 1; i <= 3; ++i) p.r[i] = e.roll(300);
  e.clock_seed();
  p.r[4] = e.roll(300);
  // The re-draw comes before R5 to R7, so its draws shift theirs: R4 at 49 takes four extra, at 50
  // none.
  if (p.r[4] < 50) redraw_woman_ending(p, e);
  for (int i = 5; i <= 7; ++i) p.r[i] = e.roll(300);
}

void redraw_woman_ending(WomanPoem& p, verse::Engine& e) {
  // These replacements last into later screen passes, since no layout step restores the composed
  // ending.
  p.lead_in = verse::join({"SHE", pick_predicate(e)});
  p.link_word = e.pick(lists::kConnective);
  p.conclusion = e.pick(lists::kConclusion);
  if (e.roll(300) < 85) p.title = p.conclusion;
}

void write_woman_poem(const WomanPoem& p, verse::Out& out) {
  verse::write_in_line_order(p, p.she_line, out);
}

// The callbacks and the title pointer refer to the caller's poem, which must outlive the style;
// reset assigns in place, keeping them valid.
verse::Style woman_style(WomanPoem& poem) {
  return verse::Style{
      .program = "womanverse",
      .compose = [&poem](verse::Engine& e) { compose_woman_poem(poem, e); },
      .write_body = [&poem](verse::Out& out) { write_woman_poem(poem, out); },
      .title = &poem.title,
      .reset = [&poem] { poem = WomanPoem{}; },
      .screen_draws = [&poem](verse::Engine& e) { draw_woman_layout(poem, e); },
      .title_spacing = {3, 2},
      .default_title = "UNTITLED VERSE",
  };
}

}  // namespace woman
