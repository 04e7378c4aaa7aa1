/*
 * Builds a ten-line poem from the word lists and writes it out, keeping its slots in a ManPoem
 * that the caller owns. The draws run in line order from one engine, so an added, dropped or moved
 * draw changes the later picks from the same state. Five lines are picked again until they fit;
 * the others are taken as they come and rely on their lists' lengths. Composition must finish
 * before writing, since the order of the halves is rolled last.
 */
#include "styles/man/man_poem.h"

#include "engine/text.h"
#include "styles/man/man_lists.h"

namespace man {

namespace {


bool too_long(const std::string& line) { return line.size() > kMaxLine; }

void compose_who_line(ManPoem& p, verse::Engine& e) {
  do {
    p.who_phrase = e.pick(lists::kWhoPhrase);
    // Set inside the loop so that the title follows the who phrase that is kept, not a rejected
    // one.
    p.title.assign(p.who_phrase);
    p.what_phrase = e.pick(lists::kWhatPhrase);
    verse::join_into(p.who_line, {p.who_phrase, p.what_phrase});
  } while (too_long(p.who_line));
}

void compose_he_line(ManPoem& p, verse::Engine& e) {
  do {
    p.predicate = e.pick(lists::kPredicate);
    p.circumstance = e.pick(lists::kCircumstance);  // drawn whether or not the line takes it
    // An attempt costs three draws whichever way this falls, so the branch itself does not shift
    // later picks.
    if (e.roll(300) < 150)
      verse::join_into(p.he_line, {"HE", p.predicate, p.circumstance});
    else
      verse::join_into(p.he_line, {"HE", p.predicate});
  } while (too_long(p.he_line));
}

// The link words: lines 4 and 5 never both begin with "AND".
void compose_link_lines(ManPoem& p, verse::Engine& e) {
  p.first_link_word = e.roll(300) < 200 ? "AND" : "HE";
  verse::join_into(p.first_link_line, {p.first_link_word, e.pick(lists::kFirstLinkLine)});
  // Rolled before the first word is looked at: inside the && it would be skipped after AND. Rolls
  // of 250 and 100 give HE, AND; 100 and 100 give AND, HE.
  bool and_roll = e.roll(300) < 200;
  p.second_link_word = and_roll && p.first_link_word != "AND" ? "AND" : "HE";
  do {
    p.second_predicate = e.pick(lists::kSecondPredicate);
    p.reason_phrase = e.pick(lists::kReasonPhrase);  // drawn whether or not the line takes it
    if (e.roll(300) > 80)
      verse::join_into(p.second_link_line, {p.second_link_word, p.second_predicate, p.reason_phrase});
    else
      verse::join_into(p.second_link_line, {p.second_link_word, p.second_predicate});
  } while (too_long(p.second_link_line));
}

// A rejected attempt keeps the title it set: only a later roll replaces it.
void compose_journey_line(ManPoem& p, verse::Engine& e) {
  do {
    p.conjunction = e.pick(lists::kConjunction);
    p.motion_phrase = e.pick(lists::kMotionPhrase);
    p.place_phrase = e.pick(lists::kPlacePhrase);
    if (e.roll(300) < 90) p.title.assign(p.place_phrase);
    verse::join_into(p.journey_line, {p.conjunction, p.motion_phrase, p.place_phrase});
  } while (too_long(p.journey_line));
}

void compose_fate_line(ManPoem& p, verse::Engine& e) {
  do {
    p.tag = e.pick(lists::kTag);
    p.things_phrase = e.pick(lists::kThingsPhrase);
    p.fate_phrase = e.pick(lists::kFatePhrase);
    if (e.roll(300) < 175)
      verse::join_into(p.fate_line, {p.tag, p.things_phrase, p.fate_phrase});
    else
      verse::join_into(p.fate_line, {p.things_phrase, p.fate_phrase});
  } while (too_long(p.fate_line));
}

}  // namespace

void compose_man_poem(ManPoem& p, verse::Engine& e) {
  compose_who_line(p, e);
  p.comment_line = e.pick(lists::kCommentLine);
  compose_he_line(p, e);
  compose_link_lines(p, e);
  compose_journey_line(p, e);
  p.outcome_line = e.pick(lists::kOutcomeLine);
  p.explanation_line = e.pick(lists::kExplanationLine);
  compose_fate_line(p, e);
  p.condition_line = e.pick(lists::kConditionLine);
  // Comes after the last pick, so this clock reading can affect the order of the halves but not
  // this poem's words.
  e.clock_seed();
  p.half_order_roll = e.roll(300);
}

// The views of joined lines point into p's own strings, so they must not outlive p or be used
// after it is composed again.
std::array<std::string_view, 10> poem_lines(const ManPoem& p) {
  return {p.who_line,     p.comment_line, p.he_line,          p.first_link_line,  p.second_link_line,
          p.journey_line, p.outcome_line, p.explanation_line, p.fate_line,        p.condition_line};
}

bool second_half_first(const ManPoem& p) { return p.half_order_roll <= 90; }

void write_man_poem(const ManPoem& p, verse::Out& out) {
  auto lines = poem_lines(p);
  // From 5 the index runs 5 to 9, then wraps to 0 to 4.
  std::size_t start = second_half_first(p) ? 5 : 0;
  for (std::size_t i = 0; i < lines.size(); ++i) out.write(lines[(start + i) % lines.size()]);
}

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
