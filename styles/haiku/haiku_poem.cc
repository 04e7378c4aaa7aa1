/*
 * Composes a haiku by picking each of its lines from numbered lists of phrases. compose_haiku
 * seeds the engine, draws one of 15 patterns and runs it through a function table; the pattern
 * fills the Haiku it is given, and the whole draw repeats while two lines are equal. Patterns
 * differ in their lists, their odds and the points where they reseed the engine, so the order of
 * engine calls helps decide the poem. haiku_style offers composing, writing and resetting as
 * callbacks on one Haiku.
 */
#include "styles/haiku/haiku_poem.h"

#include <array>
#include <cmath>

namespace haiku {

namespace {

// A range counts items from the list's key onward and may differ from the list's length. The
// middle range of k14b is 12 over a list of 11 items, so pick 12 is the opening item of the next
// list, 10377.
constexpr LineSet k7a{8528, 10, 8531, 13, 8535, 10}, k7b{9176, 11, 9179, 10, 9183, 10},
    k7c{8840, 10, 8843, 10, 8847, 10}, k8a{7516, 11, 7519, 10, 7523, 10}, k8b{8138, 10, 8141, 11, 8145, 10},
    k8c{7828, 11, 7831, 10, 7834, 10}, k9a{6100, 15, 6104, 15, 6110, 15}, k9b{6452, 15, 6457, 15, 6462, 15},
    k10a{5426, 16, 5431, 16, 5437, 16}, k10b{5744, 19, 5749, 15, 5754, 15}, k11a{4718, 19, 4723, 16, 4728, 15},
    k11b{5034, 18, 5039, 17, 5045, 16}, k14a{9592, 11, 9595, 11, 9599, 10},
    k14b{10370, 13, 10373, 12, 10377, 12}, k14c{10051, 20, 10057, 17, 10063, 18},
    k15a{10798, 11, 10801, 11, 10805, 11}, k15b{11460, 10, 11463, 9, 11467, 10},
    k15c{11110, 12, 11113, 12, 11117, 12};

void first(Haiku& h, verse::Engine& e, const LineSet& s) { h.first_line = e.pick(s.first_list, s.first_range); }
void middle(Haiku& h, verse::Engine& e, const LineSet& s) { h.middle_line = e.pick(s.middle_list, s.middle_range); }
void last(Haiku& h, verse::Engine& e, const LineSet& s) { h.last_line = e.pick(s.last_list, s.last_range); }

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
    h.first_line = e.pick(1639, 34);
    h.middle_line = e.pick(1647, 44);
    // 90 of the 300 values, 30 percent, borrow pattern 5's last line and skip the comparison
    // below; compose_haiku still tests for equal lines.
    if (e.roll(300) < 90) {
      haiku_pattern_5_last_line(h, e);
      return;
    }
    // Ends when the lines are equal or don't both begin with "AS ". An "AS " clash redraws the
    // last line alone, while an equal pair fails the test below and restarts the pattern from a
    // new clock seed.
    do {
      h.last_line = e.pick(1639, 34);
    } while (h.last_line != h.first_line && h.first_line.starts_with("AS ") && h.last_line.starts_with("AS "));
    if (h.last_line != h.first_line) return;
  }
}

void haiku_pattern_2(Haiku& h, verse::Engine& e) {
  h.first_line = e.pick(3318, 31);
  h.middle_line = e.pick(3327, 35);
  if (e.roll(300) >= 90)
    h.last_line = e.pick(3337, 34);
  else
    haiku_pattern_6_last_line(h, e);
}

void haiku_pattern_3(Haiku& h, verse::Engine& e) { set(h, e, {2948, 37, 2957, 33, 2968, 33}); }

void haiku_pattern_4(Haiku& h, verse::Engine& e) {
  e.clock_seed();
  if (e.roll(300) < 150) {
    h.first_line = e.pick(2230, 41);
    h.middle_line = e.pick(2241, 40);
  } else {
    h.first_line = e.pick(2262, 33);
    h.middle_line = e.pick(2270, 33);
  }
  h.last_line = e.pick(2254, 33);
}

void haiku_pattern_5(Haiku& h, verse::Engine& e) {
  seed_from_draw(e, 5000);
  h.first_line = e.pick(2620, 33);
  h.middle_line = e.pick(2628, 34);
  haiku_pattern_5_last_line(h, e);
}

void haiku_pattern_6(Haiku& h, verse::Engine& e) {
  h.first_line = e.pick(3646, 33);
  h.middle_line = e.pick(3654, 33);
  haiku_pattern_6_last_line(h, e);
}

void haiku_pattern_7_second_set(Haiku& h, verse::Engine& e) {
  e.clock_seed();
  set(h, e, k7b);
}

void haiku_pattern_7(Haiku& h, verse::Engine& e) {
  // The two rolls are separate draws: 99 of 300 values give k7c, then 151 of 300 split the rest,
  // so each set gets about a third (0.67 × 0.503 = 0.337 for k7a).
  if (e.roll(300) > 200) return set(h, e, k7c);
  if (e.roll(300) <= 150) return set(h, e, k7a);
  haiku_pattern_7_second_set(h, e);
}

void haiku_pattern_8(Haiku& h, verse::Engine& e) {
  if (e.roll(300) > 100) return set(h, e, k8c);
  set(h, e, e.roll(300) <= 150 ? k8a : k8b);
}

void haiku_pattern_9_second_set(Haiku& h, verse::Engine& e) {
  seed_from_draw(e, 850);
  set(h, e, k9b);
}

void haiku_pattern_9(Haiku& h, verse::Engine& e) {
  if (e.roll(300) <= 150) return set(h, e, k9a);
  haiku_pattern_9_second_set(h, e);
}

void haiku_pattern_10(Haiku& h, verse::Engine& e) {
  seed_from_draw(e, 7000);
  set(h, e, e.roll(300) >= 150 ? k10a : k10b);
}

void haiku_pattern_11(Haiku& h, verse::Engine& e) {
  if (e.roll(300) > 150) return set(h, e, k11b);
  first(h, e, k11a);
  // The reseed falls between the picks, so this path can't be folded into set().
  seed_from_draw(e, 5300);
  middle(h, e, k11a);
  last(h, e, k11a);
}

void haiku_pattern_12(Haiku& h, verse::Engine& e) { set(h, e, {3974, 30, 3981, 37, 3991, 30}); }

void haiku_pattern_13(Haiku& h, verse::Engine& e) {
  // pattern_number has to hold the drawn pattern before this runs; compose_haiku stores it, so the
  // seed is 13 here.
  e.seed(h.pattern_number);
  set(h, e, {4320, 30, 4326, 30, 4334, 30});
}

void haiku_pattern_14(Haiku& h, verse::Engine& e) {
  if (e.roll(300) < 100) {
    // The prefix retry: all three picks again while first and last line
    // both begin with "AT " or both with "AS ".
    do {
      set(h, e, k14c);
    } while ((h.first_line.starts_with("AT ") && h.last_line.starts_with("AT ")) ||
             (h.first_line.starts_with("AS ") && h.last_line.starts_with("AS ")));
    return;
  }
  if (e.roll(300) < 150) return set(h, e, k14b);
  first(h, e, k14a);
  e.clock_seed();
  middle(h, e, k14a);
  last(h, e, k14a);
}

void haiku_pattern_15(Haiku& h, verse::Engine& e) {
  // 30 percent go to k15c; a new draw splits the other 70 evenly between k15a and k15b.
  if (e.roll(300) < 90) return set(h, e, k15c);
  if (e.roll(300) >= 150) {
    first(h, e, k15a);
    seed_from_draw(e, 6000);
    middle(h, e, k15a);
    last(h, e, k15a);
  } else {
    first(h, e, k15b);
    middle(h, e, k15b);
    seed_from_draw(e, 4500);
    last(h, e, k15b);
  }
}

using Pattern = void (*)(Haiku&, verse::Engine&);
// Pattern n sits at index n - 1, so the order here is the numbering, and roll(15) + 1 in
// compose_haiku spans it exactly.
constexpr std::array<Pattern, 15> kPatterns = {
    haiku_pattern_1,  haiku_pattern_2,  haiku_pattern_3,  haiku_pattern_4,  haiku_pattern_5,
    haiku_pattern_6,  haiku_pattern_7,  haiku_pattern_8,  haiku_pattern_9,  haiku_pattern_10,
    haiku_pattern_11, haiku_pattern_12, haiku_pattern_13, haiku_pattern_14, haiku_pattern_15,
};

}  // namespace

void haiku_pattern_5_last_line(Haiku& h, verse::Engine& e) { h.last_line = e.pick(2639, 35); }
void haiku_pattern_6_last_line(Haiku& h, verse::Engine& e) { h.last_line = e.pick(3665, 31); }

void run_haiku_pattern(int n, Haiku& h, verse::Engine& e) { kPatterns[static_cast<std::size_t>(n - 1)](h, e); }

void compose_haiku(Haiku& h, verse::Engine& e) {
  h.pattern_number = static_cast<float>(e.roll(500));
  h.clock_hour = static_cast<float>(e.clock_hour());
  // A roll of 321 at hour 14 gives the start seed 335; the loop then reuses the field for the
  // pattern number.
  h.pattern_number += h.clock_hour;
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

verse::Style haiku_style(Haiku& h) {
  // The title is always the text "HAIKU": no title variable to reset.
  static std::string title = "HAIKU";
  // The callbacks hold h by reference and the title goes in by address, so the caller's Haiku must
  // outlive the returned Style, and title is static.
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
