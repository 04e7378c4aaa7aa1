/*
 * Composes a ten-line poem from phrases drawn out of numbered word lists and writes it with either
 * half first. compose_man_poem runs a fixed sequence of picks and rolls on one engine, so adding,
 * dropping or moving a draw changes the poem a given seed produces. Five lines are redrawn until
 * they fit kMaxLine; the other five rely on the lengths of their lists. man_style ties composing
 * and writing together through one ManPoem held by reference.
 */
#include "styles/man/man_poem.h"

namespace man {

namespace {

// List keys and pick ranges, in the order the composition picks from them.
struct List {
  unsigned key;
  // Set by hand, not measured: too large a range reaches into the list that follows, too small a
  // one leaves the last items undrawn.
  int range;
};
constexpr List kWho{3674, 215};  // one short of the list: its last item never comes
constexpr List kWhat{3696, 200};
constexpr List kComment{3724, 203};
constexpr List kPredicate{3757, 207};
constexpr List kCircumstance{3791, 205};
constexpr List kFirstLink{3820, 187};
constexpr List kSecondPredicate{3849, 161};
constexpr List kReason{3872, 162};
constexpr List kConjunction{3894, 30};
constexpr List kMotion{3896, 166};
constexpr List kPlace{3913, 160};
constexpr List kOutcome{3935, 132};
constexpr List kExplanation{3955, 114};
constexpr List kTag{3978, 65};
constexpr List kThings{3984, 177};
constexpr List kFate{4007, 157};
constexpr List kCondition{4030, 149};

std::string_view pick(verse::Engine& e, List list) { return e.pick(list.key, list.range); }

// Builds `line` from the pieces, each after one blank, into its own buffer.
template <typename... Pieces>
void build(std::string& line, std::string_view first, Pieces... rest) {
  // Assigning first discards a rejected attempt. No piece may be a view into `line` itself, as its
  // text would be overwritten here.
  line.assign(first);
  ((line.append(" ").append(rest)), ...);
}

// 79 characters still pass; 80 cause a new attempt.
bool too_long(const std::string& line) { return line.size() > kMaxLine; }

void compose_who_line(ManPoem& p, verse::Engine& e) {
  do {
    p.who_phrase = pick(e, kWho);
    // Set on each attempt, so the title matches the who phrase of the line that is finally kept.
    p.title.assign(p.who_phrase);
    p.what_phrase = pick(e, kWhat);
    build(p.who_line, p.who_phrase, p.what_phrase);
  } while (too_long(p.who_line));
}

void compose_he_line(ManPoem& p, verse::Engine& e) {
  do {
    p.predicate = pick(e, kPredicate);
    p.circumstance = pick(e, kCircumstance);  // drawn whether or not the line takes it
    // Half of the rolls add the circumstance. The longest items would give 2 + 1 + 45 + 1 + 45 =
    // 94 characters, hence the retry.
    if (e.roll(300) < 150)
      build(p.he_line, "HE", p.predicate, p.circumstance);
    else
      build(p.he_line, "HE", p.predicate);
  } while (too_long(p.he_line));
}

// The link words: lines 4 and 5 never both begin with "AND".
void compose_link_lines(ManPoem& p, verse::Engine& e) {
  p.first_link_word = e.roll(300) < 200 ? "AND" : "HE";
  // Needs no length check: "AND", a blank and the longest item of 44 make 48 characters.
  build(p.first_link_line, p.first_link_word, pick(e, kFirstLink));
  // Rolled even when the first word is "AND" and the result cannot count, so the number of draws
  // stays the same.
  bool and_roll = e.roll(300) < 200;
  p.second_link_word = and_roll && p.first_link_word != "AND" ? "AND" : "HE";
  // A retry redraws the phrases but keeps the link word chosen above.
  do {
    p.second_predicate = pick(e, kSecondPredicate);
    p.reason_phrase = pick(e, kReason);  // drawn whether or not the line takes it
    // Rolls 81 to 299 take the reason, 219 of 300.
    if (e.roll(300) > 80)
      build(p.second_link_line, p.second_link_word, p.second_predicate, p.reason_phrase);
    else
      build(p.second_link_line, p.second_link_word, p.second_predicate);
  } while (too_long(p.second_link_line));
}

// A rejected attempt keeps the title it set: only a later roll replaces it.
void compose_journey_line(ManPoem& p, verse::Engine& e) {
  do {
    p.conjunction = pick(e, kConjunction);
    p.motion_phrase = pick(e, kMotion);
    p.place_phrase = pick(e, kPlace);
    if (e.roll(300) < 90) p.title.assign(p.place_phrase);
    build(p.journey_line, p.conjunction, p.motion_phrase, p.place_phrase);
  } while (too_long(p.journey_line));
}

void compose_fate_line(ManPoem& p, verse::Engine& e) {
  do {
    p.tag = pick(e, kTag);
    p.things_phrase = pick(e, kThings);
    p.fate_phrase = pick(e, kFate);
    if (e.roll(300) < 175)
      build(p.fate_line, p.tag, p.things_phrase, p.fate_phrase);
    else
      build(p.fate_line, p.things_phrase, p.fate_phrase);
  } while (too_long(p.fate_line));
}

}  // namespace

void compose_man_poem(ManPoem& p, verse::Engine& e) {
  compose_who_line(p, e);
  p.comment_line = pick(e, kComment);
  compose_he_line(p, e);
  compose_link_lines(p, e);
  compose_journey_line(p, e);
  p.outcome_line = pick(e, kOutcome);
  p.explanation_line = pick(e, kExplanation);
  compose_fate_line(p, e);
  p.condition_line = pick(e, kCondition);
  // Reseeding after the last pick leaves the lines above untouched; only the half order, and draws
  // made later, depend on this clock reading.
  e.clock_seed();
  p.half_order_roll = e.roll(300);
}

std::array<std::string_view, 10> poem_lines(const ManPoem& p) {
  return {p.who_line,     p.comment_line, p.he_line,          p.first_link_line,  p.second_link_line,
          p.journey_line, p.outcome_line, p.explanation_line, p.fate_line,        p.condition_line};
}

bool second_half_first(const ManPoem& p) { return p.half_order_roll <= 90; }

void write_man_poem(const ManPoem& p, verse::Out& out) {
  auto lines = poem_lines(p);
  std::size_t start = second_half_first(p) ? 5 : 0;
  for (std::size_t i = 0; i < lines.size(); ++i) out.write(lines[(start + i) % lines.size()]);
}

// The style keeps references to the poem and a pointer to its title, so the poem must outlive it
// and stay in place.
verse::Style man_style(ManPoem& poem) {
  return verse::Style{
      .program = "manverse",
      .compose = [&poem](verse::Engine& e) { compose_man_poem(poem, e); },
      .write_body = [&poem](verse::Out& out) { write_man_poem(poem, out); },
      .title = &poem.title,
      .menu_through_channel = false,
  };
}

}  // namespace man
