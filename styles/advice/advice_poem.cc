#include "styles/advice/advice_poem.h"

#include "engine/text.h"
#include "styles/advice/advice_lists.h"

namespace advice {

namespace {

// A reflection line 1 longer than this is built again from its pick.
constexpr std::size_t kReflectionLimit = 80;

bool is_question(std::string_view s) { return s.ends_with('?'); }

// The second imperative takes one of three courses; only the draws of the
// course taken are made.
void place_second_imperative(AdvicePoem& p, verse::Engine& e) {
  if (e.roll(300) > 100) return;
  if (e.roll(300) < 50) {
    p.first_manner = p.second_imperative;
    return;
  }
  if (e.roll(300) < 50) p.second_manner = p.second_imperative;
  if (e.roll(300) < 85) p.title = p.second_manner;
  if (e.roll(300) > 90) return;
  if (e.roll(100) < 75) return;
  p.reflection_2 = e.pick(lists::kStatement);
}

// One attempt at the reflections. A rejected attempt is not undone: its
// titles and manner replacements stay.
void reflect(AdvicePoem& p, verse::Engine& e) {
  p.reflection_1 = e.pick(lists::kReflection);
  if (e.roll(300) < 100) p.title = p.reflection_1;
  do {
    p.reflection_2 = e.pick(lists::kReflection);
  } while (p.reflection_2 == p.reflection_1);
  p.second_imperative = e.pick(lists::kImperative);
  if (e.roll(300) < 40) p.title = p.second_imperative;
  place_second_imperative(p, e);
  p.conjunction = e.pick(lists::kReflectionConjunction);
  // A question keeps its form, but the roll is drawn all the same.
  if (e.roll(300) < 190 && !is_question(p.reflection_1))
    p.reflection_1 = verse::join({p.conjunction, p.reflection_1});
}

void pick_manners(AdvicePoem& p, verse::Engine& e) {
  p.first_manner = e.pick(lists::kMannerPhrase);
  do {
    p.second_manner = e.pick(lists::kMannerPhrase);
    if (e.roll(300) < 100) p.title = p.first_manner;
  } while (p.second_manner == p.first_manner);
}

// A line that may repeat an earlier one: "..." follows it directly when the
// finished texts are equal.
void marked(verse::Out& out, std::string_view text, std::string_view earlier) {
  out.write(text, false);
  out.write(text == earlier ? "..." : "");
}

void opening_advice(const AdvicePoem& p, verse::Out& out) {
  out.write(p.imperative_line);
  out.write(p.first_manner);
  marked(out, p.second_manner, p.first_manner);
}

void scene(const AdvicePoem& p, verse::Out& out) {
  out.write(p.time_clause);
  out.write(p.things_line);
  out.write(p.doings_line);
}

// Reflection line 2 first (no repeat marks), or reflection line 1 first and
// reflection line 2, if it is written, marked.
void reflections(const AdvicePoem& p, verse::Out& out, bool second_first, bool second_written) {
  if (second_first) {
    out.write(p.reflection_2);
    out.write(p.reflection_1);
    return;
  }
  out.write(p.reflection_1);
  if (second_written) marked(out, p.reflection_2, p.reflection_1);
}

}  // namespace

void compose_advice_poem(AdvicePoem& p, verse::Engine& e) {
  e.discard_draw();  // the first draw after the clock seed is thrown away
  p.imperative_line = e.pick(lists::kImperative);
  p.aside = e.pick(lists::kAside);
  if (e.roll(300) < 50) p.imperative_line.append(", ").append(p.aside);
  pick_manners(p, e);
  std::string_view clause = e.pick(lists::kTimeClause);
  p.time_clause = verse::join({e.roll(90) < 31 ? "WHILE" : "AS", clause});
  p.things_line = e.pick(lists::kThingsLine);
  p.doings_line = e.pick(lists::kDoingsLine);
  do {
    reflect(p, e);
  } while (p.reflection_1.size() > kReflectionLimit);
  // Early finishes leave the layout rolls at 0.
  if (is_question(p.reflection_2)) return;
  p.second_conjunction = e.pick(lists::kReflectionConjunction);
  if (e.roll(100) > 15) p.reflection_2 = verse::join({p.second_conjunction, p.reflection_2});
  p.when_phrase = e.pick(lists::kWhenPhrase);
  if (e.roll(100) < 50) {
    p.time_clause = p.when_phrase;
    return;
  }
  if (e.roll(300) < 50) p.second_manner = p.when_phrase;
  p.r[1] = e.roll(100);
  p.r[2] = e.roll(100);
  p.r[3] = e.roll(300);
  p.r[4] = e.roll(100);
  p.r[5] = e.roll(100);
}

AdviceOrder line_order(const AdvicePoem& p) {
  if (p.r[1] < 41) return AdviceOrder::kB;
  if (p.r[2] < 10) return AdviceOrder::kC;
  return AdviceOrder::kA;
}

void write_advice_poem(const AdvicePoem& p, verse::Out& out) {
  switch (line_order(p)) {
    case AdviceOrder::kA:
      opening_advice(p, out);
      scene(p, out);
      reflections(p, out, p.r[3] < 50, p.r[4] >= 10);
      return;
    case AdviceOrder::kB:
      scene(p, out);
      opening_advice(p, out);
      reflections(p, out, p.r[5] < 25, true);
      return;
    case AdviceOrder::kC:
      out.write(p.reflection_2);
      opening_advice(p, out);
      scene(p, out);
      marked(out, p.reflection_1, p.reflection_2);
      return;
  }
}

verse::Style advice_style(AdvicePoem& poem) {
  return verse::Style{
      .program = "adviceverse",
      .compose = [&poem](verse::Engine& e) { compose_advice_poem(poem, e); },
      .write_body = [&poem](verse::Out& out) { write_advice_poem(poem, out); },
      .title = &poem.title,
      .reset = [&poem] { poem = AdvicePoem{}; },
      .colours_once = true,
      .title_spacing = {2, 1},
      .default_title = "UNTITLED",
  };
}

}  // namespace advice
