// The personal poem's titles, stanza orders and its description for the
// program shell.
#include <array>
#include <string>

#include "engine/text.h"
#include "styles/personal/personal_poem.h"

namespace personal {

namespace {

using TitlePattern = void (*)(PersonalPoem&);
// An entry's place here ties it to its roll: a roll of 1 runs the second entry, personal_title_2.
// Moving an entry changes which title a given random state leads to.
constexpr std::array<TitlePattern, 17> kTitlePatterns = {
    personal_title_1,  personal_title_2,  personal_title_3,  personal_title_4,  personal_title_5,
    personal_title_6,  personal_title_7,  personal_title_8,  personal_title_9,  personal_title_10,
    personal_title_11, personal_title_12, personal_title_13, personal_title_14, personal_title_15,
    personal_title_16, personal_title_17};

}  // namespace

void personal_title_1(PersonalPoem& p) { p.title = p.first_name; }
void personal_title_2(PersonalPoem& p) { p.title = p.favourite_colour; }
void personal_title_3(PersonalPoem& p) { p.title = verse::join({p.favourite_colour, "AND", p.second_colour}); }
void personal_title_4(PersonalPoem& p) { p.title = p.other_person; }
void personal_title_5(PersonalPoem& p) { p.title = verse::join({p.favourite_colour, p.first_name}); }
void personal_title_6(PersonalPoem& p) { p.title = p.object_line; }
// The plural noun stays from the run's last of-phrase group line, so this
// title can name a line of an earlier poem.
void personal_title_7(PersonalPoem& p) {
  // Testing one noun is enough, because compose_group_line sets both together. ANGELS and BOREDOM
  // give ANGELS OF BOREDOM; before a run's first of-phrase, BOB with WIFE gives BOB'S WIFE.
  if (!p.plural_noun.empty())
    p.title = verse::join({p.plural_noun, "OF", p.abstract_noun});
  else
    p.title = verse::join({p.first_name, p.spouse_word}, "'S ");
}
void personal_title_8(PersonalPoem& p) { p.title = verse::join({p.favourite_colour, "MOOD"}); }
void personal_title_9(PersonalPoem& p) { p.title = verse::join({p.first_name, p.favourite_colour}, "... "); }
void personal_title_10(PersonalPoem& p) { p.title = verse::join({"A PORTRAIT IN", p.favourite_colour}); }
// The closing line is drawn for every poem but printed only when r6 passes, so this title can
// quote a line that the body leaves out.
void personal_title_11(PersonalPoem& p) { p.title = p.closing_line; }
void personal_title_12(PersonalPoem& p) { p.title = p.manner_line; }
void personal_title_13(PersonalPoem& p) { p.title = "UNTITLED"; }
void personal_title_14(PersonalPoem& p) { p.title = verse::join({p.first_name, "IN", p.favourite_colour}); }
void personal_title_15(PersonalPoem& p) { p.title = verse::join({p.first_name, "POEM"}, "'S "); }
void personal_title_16(PersonalPoem& p) {
  p.title = verse::join({"A", p.favourite_colour, "POEM FOR", p.first_name});
}
void personal_title_17(PersonalPoem& p) { p.title = verse::join({"A POEM FOR", p.first_name}); }

void pick_personal_title(PersonalPoem& p, verse::Engine& e) {
  e.dispatch(kTitlePatterns, p);
}

// All six rolls are taken whatever the stanza order needs, so the number of draws here stays the
// same for every poem.
void roll_personal_layout(PersonalPoem& p, verse::Engine& e) {
  p.r[1] = e.roll(300);
  p.r[2] = e.roll(300);
  // Rolls 1 and 2 follow from the state the title draw left; the four after this seed also depend
  // on the time of day.
  e.clock_seed();
  for (int i = 3; i <= 6; ++i) p.r[i] = e.roll(300);
}

// Titles copy finished lines, so the lines come first. Writing the poem draws nothing, so the same
// poem can be written again for a copy.
void compose_personal_poem(PersonalPoem& p, verse::Engine& e) {
  compose_personal_lines(p, e);
  pick_personal_title(p, e);
  roll_personal_layout(p, e);
}

// r3 counts only when r2 is 150 or less: r2 at 151 gives order 1, r2 at 150 with r3 at 151 gives
// order 2, and both at 150 give order 3.
int stanza_order(const PersonalPoem& p) {
  if (p.r[2] > 150) return 1;
  return p.r[3] > 150 ? 2 : 3;
}

void write_personal_poem(const PersonalPoem& p, verse::Out& out) {
  auto first_lines = [&] {  // A to D
    out.write(p.group_line);
    out.write(p.verb_line);
    out.write(p.object_line);
    out.write(p.portrait_line);
  };
  // F, G when its roll passes, H, I when its roll passes.
  auto second_person_lines = [&](bool adverb, bool closing) {
    out.write(p.second_person_line);
    if (adverb) out.write(p.adverb_line);
    out.write(p.predicate_line);
    if (closing) out.write(p.closing_line);
  };
  switch (stanza_order(p)) {
    case 1:
      first_lines();
      out.write(p.manner_line);
      // r4 and r5 have no effect in this order. r1 at 180 drops the adverb line and 181 keeps it;
      // the closing line needs r6 at 101 or more.
      second_person_lines(p.r[1] > 180, p.r[6] > 100);
      return;
    case 2:
      out.write(p.manner_line);
      second_person_lines(p.r[4] > 190, p.r[6] > 150);
      first_lines();
      return;
    // Only this order can lose the manner line. With r4 at 150, r5 at 200 and r6 at 120 the poem
    // shrinks to its shortest form, F H A B C D.
    default:
      second_person_lines(p.r[4] > 150, p.r[6] > 120);
      first_lines();
      if (p.r[5] > 200) out.write(p.manner_line);
      return;
  }
}

// The callbacks hold a reference to poem and the title pointer leads into it, so poem must outlive
// the returned style.
verse::Style personal_style(PersonalPoem& poem) {
  return verse::Style{
      .program = "personalverse",
      .compose = [&poem](verse::Engine& e) { compose_personal_poem(poem, e); },
      .write_body = [&poem](verse::Out& out) { write_personal_poem(poem, out); },
      .title = &poem.title,
      .dialogue = [&poem](verse::Engine& e, verse::Console& c) { ask_personal_questions(poem, e, c); },
      .before_banner = [&poem](verse::Engine& e, verse::Console& c) { check_personal_colour(poem, e, c); },
      .colours_once = true,
      .clock_seed_once = true,
      .banner = "*** CREATION IN PROGRESS ***",
      .banner_at = {10, 26},
      .title_spacing = {2, 1},
      .trailing_lines_copy = 8,
      .printer_prompt_at = {8, 26},
      .clear_after_printer_key = false,
      .printing_at = std::nullopt,
      .saving_at = verse::Place{8, 31},
  };
}

}  // namespace personal
