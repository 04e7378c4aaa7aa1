/*
 * Draws a haiku by chance and writes it out. compose_haiku seeds the engine, draws a pattern
 * number and runs that pattern through kPatterns; the pattern fills the three lines of the shared
 * Haiku from the word lists, and the round repeats until the lines differ. Branches, reseeds and
 * picks go through the same engine, so their order is part of the result. haiku_style ties
 * composing, writing and resetting to one Haiku.
 */
#include "styles/haiku/haiku_poem.h"

#include <array>
#include <cmath>

namespace haiku {

namespace {

void first(Haiku& h, verse::Engine& e, const LineSet& s) { h.first_line = e.pick(s.first); }
void middle(Haiku& h, verse::Engine& e, const LineSet& s) { h.middle_line = e.pick(s.middle); }
void last(Haiku& h, verse::Engine& e, const LineSet& s) { h.last_line = e.pick(s.last); }

void set(Haiku& h, verse::Engine& e, const LineSet& s) {
  first(h, e, s);
  middle(h, e, s);
  last(h, e, s);
}

// One draw, s = floor(rnd × k), and a seed with it.
void seed_from_draw(verse::Engine& e, int k) { e.seed(e.roll(k)); }

void haiku_pattern_1(Haiku& h, verse::Engine& e) {
  for (;;) {
    e.clock_seed();
    h.first_line = e.pick(lists::kPlaceOrTime);
    h.middle_line = e.pick(lists::kSmallEvent);
    // In 90 of 300 rolls the last line is pattern 5's, and the function returns without the prefix
    // check below.
    if (e.roll(300) < 90) {
      haiku_pattern_5_last_line(h, e);
      return;
    }
    // Redraws the last line alone while both ends begin with "AS " but differ. An exact repeat
    // leaves this loop too, and sends the outer one back to draw all the lines anew.
    do {
      h.last_line = e.pick(lists::kPlaceOrTime);
    } while (h.last_line != h.first_line && h.first_line.starts_with("AS ") && h.last_line.starts_with("AS "));
    if (h.last_line != h.first_line) return;
  }
}

void haiku_pattern_2(Haiku& h, verse::Engine& e) {
  h.first_line = e.pick(lists::kPlace);
  h.middle_line = e.pick(lists::kVillageScene);
  if (e.roll(300) >= 90)
    h.last_line = e.pick(lists::kTimeOrCircumstance);
  else
    haiku_pattern_6_last_line(h, e);
}

void haiku_pattern_3(Haiku& h, verse::Engine& e) { set(h, e, {lists::kGroupOfPeople, lists::kWhatTheyDo, lists::kHowWhenOrWhere}); }

void haiku_pattern_4(Haiku& h, verse::Engine& e) {
  e.clock_seed();
  if (e.roll(300) < 150) {
    h.first_line = e.pick(lists::kAnimalInMotion);
    h.middle_line = e.pick(lists::kWhereItMoves);
  } else {
    h.first_line = e.pick(lists::kStrayAnimal);
    h.middle_line = e.pick(lists::kWhatTheStrayDoes);
  }
  h.last_line = e.pick(lists::kStateOrManner);
}

void haiku_pattern_5(Haiku& h, verse::Engine& e) {
  seed_from_draw(e, 5000);
  h.first_line = e.pick(lists::kThingInView);
  h.middle_line = e.pick(lists::kWhatItIsOrDoes);
  haiku_pattern_5_last_line(h, e);
}

void haiku_pattern_6(Haiku& h, verse::Engine& e) {
  h.first_line = e.pick(lists::kLivingThing);
  h.middle_line = e.pick(lists::kHowAndWhere);
  haiku_pattern_6_last_line(h, e);
}

void haiku_pattern_7_second_set(Haiku& h, verse::Engine& e) {
  e.clock_seed();
  set(h, e, lists::kSet7b);
}

void haiku_pattern_7(Haiku& h, verse::Engine& e) {
  // Rolls over 200 are 201 to 299, 99 of 300. Of the rest, 151 in 300 take set 7a, so each set
  // gets about a third.
  if (e.roll(300) > 200) return set(h, e, lists::kSet7c);
  if (e.roll(300) <= 150) return set(h, e, lists::kSet7a);
  haiku_pattern_7_second_set(h, e);
}

void haiku_pattern_8(Haiku& h, verse::Engine& e) {
  // Set 8c takes 199 of 300 rolls, and the other two split the rest almost evenly.
  if (e.roll(300) > 100) return set(h, e, lists::kSet8c);
  set(h, e, e.roll(300) <= 150 ? lists::kSet8a : lists::kSet8b);
}

void haiku_pattern_9_second_set(Haiku& h, verse::Engine& e) {
  seed_from_draw(e, 850);
  set(h, e, lists::kSet9b);
}

void haiku_pattern_9(Haiku& h, verse::Engine& e) {
  if (e.roll(300) <= 150) return set(h, e, lists::kSet9a);
  haiku_pattern_9_second_set(h, e);
}

void haiku_pattern_10(Haiku& h, verse::Engine& e) {
  seed_from_draw(e, 7000);
  set(h, e, e.roll(300) >= 150 ? lists::kSet10a : lists::kSet10b);
}

void haiku_pattern_11(Haiku& h, verse::Engine& e) {
  if (e.roll(300) > 150) return set(h, e, lists::kSet11b);
  first(h, e, lists::kSet11a);
  // The reseed sits between the first and middle picks, so set(), which makes all three in a row,
  // does not fit here.
  seed_from_draw(e, 5300);
  middle(h, e, lists::kSet11a);
  last(h, e, lists::kSet11a);
}

void haiku_pattern_12(Haiku& h, verse::Engine& e) { set(h, e, lists::kSet12); }

void haiku_pattern_13(Haiku& h, verse::Engine& e) {
  // After compose_haiku's draw this field holds 13, so the seed is the same on each run from
  // there; a direct caller seeds with whatever the field holds.
  e.seed(h.pattern_number);
  set(h, e, lists::kSet13);
}

void haiku_pattern_14(Haiku& h, verse::Engine& e) {
  if (e.roll(300) < 100) {
    // The prefix retry: all three picks again while first and last line
    // both begin with "AT " or both with "AS ".
    do {
      set(h, e, lists::kSet14c);
    } while ((h.first_line.starts_with("AT ") && h.last_line.starts_with("AT ")) ||
             (h.first_line.starts_with("AS ") && h.last_line.starts_with("AS ")));
    return;
  }
  if (e.roll(300) < 150) return set(h, e, lists::kSet14b);
  first(h, e, lists::kSet14a);
  e.clock_seed();
  middle(h, e, lists::kSet14a);
  last(h, e, lists::kSet14a);
}

void haiku_pattern_15(Haiku& h, verse::Engine& e) {
  if (e.roll(300) < 90) return set(h, e, lists::kSet15c);
  // After the 30% for set 15c, this roll gives 15a and 15b 35% each. They reseed at different
  // points: before the middle line or before the last.
  if (e.roll(300) >= 150) {
    first(h, e, lists::kSet15a);
    seed_from_draw(e, 6000);
    middle(h, e, lists::kSet15a);
    last(h, e, lists::kSet15a);
  } else {
    first(h, e, lists::kSet15b);
    middle(h, e, lists::kSet15b);
    seed_from_draw(e, 4500);
    last(h, e, lists::kSet15b);
  }
}

using Pattern = void (*)(Haiku&, verse::Engine&);
// An entry's position is its pattern number less one, so the order here is fixed.
constexpr std::array<Pattern, 15> kPatterns = {
    haiku_pattern_1,  haiku_pattern_2,  haiku_pattern_3,  haiku_pattern_4,  haiku_pattern_5,
    haiku_pattern_6,  haiku_pattern_7,  haiku_pattern_8,  haiku_pattern_9,  haiku_pattern_10,
    haiku_pattern_11, haiku_pattern_12, haiku_pattern_13, haiku_pattern_14, haiku_pattern_15,
};

}  // namespace

void haiku_pattern_5_last_line(Haiku& h, verse::Engine& e) { h.last_line = e.pick(lists::kTimePlaceOrAside); }
void haiku_pattern_6_last_line(Haiku& h, verse::Engine& e) { h.last_line = e.pick(lists::kReflection); }

void run_haiku_pattern(int n, Haiku& h, verse::Engine& e) { kPatterns[static_cast<std::size_t>(n - 1)](h, e); }

void compose_haiku(Haiku& h, verse::Engine& e) {
  h.pattern_number = static_cast<float>(e.roll(500));
  h.clock_hour = static_cast<float>(e.clock_hour());
  h.pattern_number += h.clock_hour;
  // The seed is a roll of 0 to 499 plus the hour: 412 at hour 9 gives 421. It is set once, before
  // the loop, so a retry does not start from this seed again.
  e.seed(h.pattern_number);
  do {
    h.pattern_number = static_cast<float>(e.roll(15) + 1);
    run_haiku_pattern(static_cast<int>(h.pattern_number), h, e);
  } while (h.first_line == h.last_line || h.first_line == h.middle_line || h.middle_line == h.last_line);
}

void write_haiku(const Haiku& h, verse::Out& out) {
  out.write(h.first_line);
  out.write(h.middle_line);
  out.write(h.last_line);
}

// The lambdas hold h by reference, so h must outlive the returned Style. The title is static
// because the Style gets only its address.
verse::Style haiku_style(Haiku& h) {
  // The title is always the text "HAIKU": no title variable to reset.
  static std::string title = "HAIKU";
  return verse::Style{
      .program = "haikuverse",
      .compose = [&h](verse::Engine& e) { compose_haiku(h, e); },
      .write_body = [&h](verse::Out& out) { write_haiku(h, out); },
      .title = &title,
      .reset = [&h] { h = Haiku{}; },
      .trailing_lines_screen = 2,
      .trailing_lines_copy = 2,
      .menu_blank_lines = 2,
      .clear_after_printer_key = false,
      .printing_at = std::nullopt,
      .saving_at = std::nullopt,
  };
}

}  // namespace haiku
