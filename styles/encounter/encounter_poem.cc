#include "styles/encounter/encounter_poem.h"

#include <array>

#include "engine/text.h"

namespace encounter {

namespace {

// Lines 4 and 5, each with its title roll; picked again together until the
// three remarks differ. A title copied by a rejected attempt stays.
void pick_remarks_4_and_5(EncounterPoem& p, verse::Engine& e, const EncounterForm& f) {
  do {
    p.line4 = e.pick(f.remarks);
    if (e.roll(300) < f.line4_title_below) p.title = p.line4;
    p.line5 = e.pick(f.remarks);
    if (f.line5_title_below > 0 && e.roll(300) < f.line5_title_below) p.title = p.line5;
  } while (p.line4 == p.line3 || p.line4 == p.line5 || p.line5 == p.line3);
}

void compose_form(EncounterPoem& p, verse::Engine& e, const EncounterForm& f) {
  p.line1 = e.pick(f.subjects);
  if (e.roll(300) < f.line1_title_below) p.title = p.line1;
  p.line2 = e.pick(f.predicates);
  p.line3 = e.pick(f.remarks);
  if (e.roll(300) < f.line3_title_below) p.title = p.line3;
  pick_remarks_4_and_5(p, e, f);
  // After the title rolls, so a title never begins with this "AND ".
  if (e.roll(50) < 25)
    p.line4 = verse::join({"AND", p.line4});
  else if (e.roll(50) < 25)
    p.line5 = verse::join({"AND", p.line5});
  std::string_view address = e.pick(f.address_terms);
  if (e.roll(300) < 5) p.title = address;
  p.tail = verse::join({",", address});
  // Before the blank roll: a blanked tail leaves the title as it is.
  if (p.title.empty()) p.title = f.default_title;
  if (f.blanks_tail && e.roll(50) < 46) p.tail.assign(1, ' ');
  place_encounter_tail(p, e);
}

// A line ending in "?" or "!" hands the tail on; an empty line takes it.
bool takes_tail(const std::string& line) {
  return line.empty() || (line.back() != '?' && line.back() != '!');
}

// The line that tries the tail first, by one draw: lines 3 to 5 stand twice,
// so each is tried first twice as often as line 2; 0 places it nowhere.
constexpr std::array<int, 8> kFirstTailLine = {2, 3, 4, 5, 0, 3, 4, 5};

}  // namespace

void compose_encounter_poem(EncounterPoem& p, verse::Engine& e) {
  if (e.roll(2) == 0)
    compose_her_form(p, e);
  else
    compose_his_form(p, e);
}

void compose_her_form(EncounterPoem& p, verse::Engine& e) { compose_form(p, e, kHerForm); }
void compose_his_form(EncounterPoem& p, verse::Engine& e) { compose_form(p, e, kHisForm); }

void place_encounter_tail(EncounterPoem& p, verse::Engine& e) { append_tail(p, e.choose(kFirstTailLine)); }

// The chain ends at line 5: it never wraps round to line 2.
void append_tail(EncounterPoem& p, int first_line) {
  if (first_line == 0) return;
  std::string* lines[] = {&p.line2, &p.line3, &p.line4, &p.line5};
  for (int n = first_line; n <= 5; ++n) {
    std::string& line = *lines[n - 2];
    if (takes_tail(line)) {
      line += p.tail;
      return;
    }
  }
}

void write_encounter_poem(const EncounterPoem& p, verse::Out& out) {
  out.write(p.line1);
  out.write(p.line2);
  out.write(p.line3);
  out.write(p.line4);
  out.write(p.line5);
}

verse::Style encounter_style(EncounterPoem& poem) {
  // The form puts in its own default title, so the shell has none to apply.
  return verse::Style{
      .program = "encounterverse",
      .compose = [&poem](verse::Engine& e) { compose_encounter_poem(poem, e); },
      .write_body = [&poem](verse::Out& out) { write_encounter_poem(poem, out); },
      .title = &poem.title,
      .reset = [&poem] { poem = EncounterPoem{}; },
      .file_title_spacing = verse::TitleSpacing{0, 1},
      .print_jobs = verse::PrintJobs::kOneForTheRun,
  };
}

}  // namespace encounter
