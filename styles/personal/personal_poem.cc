// Lines A to I of the personal poem. The clock hour, the lengths of the
// answers and earlier draws are mixed into four seeds, so that every draw
// here must be taken in its turn.
#include <cmath>
#include <string>

#include "engine/text.h"
#include "styles/personal/personal_poem.h"

namespace personal {

namespace {

float length(const std::string& s) { return static_cast<float>(s.size()); }

// The value is kept as well as used, because seed 3 multiplies by the one before it.
void seed_with(PersonalPoem& p, verse::Engine& e, float v) {
  p.seed_value = v;
  e.seed(static_cast<double>(v));
}

std::string possessed(std::string_view owner, std::string_view thing) { return verse::join(owner, "'S ", thing); }

std::string spaced(std::string_view a, std::string_view b) { return verse::join(a, " ", b); }

// Hour 14, BOB and a roll of 2000 give 14 + 3 + 2000 = 2017.
void seed_1(PersonalPoem& p, verse::Engine& e) {
  float h = static_cast<float>(e.clock_hour());
  float r = static_cast<float>(e.roll(7000));
  seed_with(p, e, h + length(p.first_name) + r);
}

// Stores the combined length that seed 3 needs. BOB and TEAL at hour 14 with a roll of 57 give 7 +
// 14 + 57 = 78.
void seed_2(PersonalPoem& p, verse::Engine& e) {
  float r = static_cast<float>(e.roll(100));
  float h = static_cast<float>(e.clock_hour());
  p.name_and_colour_length = length(p.first_name) + length(p.favourite_colour);
  seed_with(p, e, p.name_and_colour_length + h + r);
}

// Must follow seed 2, whose length and seed it reads: |14 - 7 x 78| = 532. The product is usually
// the larger, so fabs keeps the seed from going negative.
void seed_3(PersonalPoem& p, verse::Engine& e) {
  float h = static_cast<float>(e.clock_hour());
  seed_with(p, e, std::fabs(h - p.name_and_colour_length * p.seed_value));
}

// Takes no roll, so the value is the same for every poem of one name within the same hour.
void seed_4(PersonalPoem& p, verse::Engine& e) {
  float h = static_cast<float>(e.clock_hour());
  seed_with(p, e, h + length(p.first_name));
}

// A retry starts from the choice of form. An of-phrase also leaves its two nouns in the poem,
// where title 7 finds them.
void compose_group_line(PersonalPoem& p, verse::Engine& e) {
  do {
    if (e.roll(288) < 188) {
      p.group_line = e.pick(lists::kGroupLine, 318);
    } else {
      p.plural_noun = e.pick(lists::kPluralNoun, 47);
      p.abstract_noun = e.pick(lists::kAbstractNoun, 109);
      p.group_line = "THE ";
      p.group_line.append(p.plural_noun).append(" OF ").append(p.abstract_noun);
    }
  } while (p.group_line.size() > kLineLimit);
}

// One pass of the other person and portrait block; the caller restores the
// group line before every pass.
void portrait_pass(PersonalPoem& p, verse::Engine& e) {
  // The second roll is taken only when the first fails, so the number of draws varies with the
  // path.
  if (e.roll(300) > 150)
    p.other_person = possessed(p.first_name, e.pick(lists::kRelationNoun, 18));
  else if (e.roll(300) > 90)
    p.other_person = e.pick(lists::kPerson, 307);
  else
    p.other_person = possessed(p.first_name, p.spouse_word);
  // Comes before the conjunction, which would otherwise be lost when the line is replaced.
  if (e.roll(300) < 10) p.group_line = "THE LOVERS OF " + p.other_person;
  if (e.roll(300) < 200) p.group_line = spaced(p.conjunction, p.group_line);
  // A group line built from the other person above keeps the former one; this change reaches only
  // the portrait and what follows.
  if (e.roll(300) < 40)
    p.other_person = p.sex == "F" ? e.pick(lists::kMaleName, 19) : e.pick(lists::kFemaleName, 14);
  e.clock_seed();
  p.predicate = e.pick(lists::kPredicate, 335);
  p.portrait_line = spaced(e.roll(300) > 180 ? p.other_person : p.first_name, p.predicate);
}

void compose_portrait(PersonalPoem& p, verse::Engine& e) {
  // A pass can put the conjunction in front or replace the line, so without this copy a second
  // pass could begin with the conjunction twice.
  const std::string start = p.group_line;
  for (;;) {
    portrait_pass(p, e);
    if (p.portrait_line.size() <= kLineLimit) return;
    p.group_line = start;
  }
}

void compose_second_person(PersonalPoem& p, verse::Engine& e) {
  for (;;) {
    if (e.roll(300) > 160) {
      p.second_person_line = e.pick(lists::kPerson, 307);
      // Starts over with the roll for the form, not just with another pick.
      if (p.second_person_line == p.other_person) continue;
    } else {
      p.associate_noun = e.pick(lists::kAssociateNoun, 304);
      if (e.roll(300) > 100)
        p.second_person_line = spaced(p.possessive, p.associate_noun);
      else if (e.roll(300) > 90)
        p.second_person_line = possessed(p.first_name, p.associate_noun);
      else
        p.second_person_line = possessed(p.other_person, p.associate_noun);
    }
    if (p.second_person_line.size() <= kLineLimit) return;
  }
}

}  // namespace

void compose_personal_lines(PersonalPoem& p, verse::Engine& e) {
  seed_1(p, e);
  // The favourite is compared as it stands, in the upper case that the colour check gives it.
  do p.second_colour = e.pick(lists::kColour, 34);
  while (p.second_colour == p.favourite_colour);
  seed_2(p, e);
  p.conjunction = e.pick(lists::kConjunction, 34);
  compose_group_line(p, e);
  p.verb_line = e.pick(lists::kVerbLine, 302);
  seed_3(p, e);
  p.object_line = e.pick(lists::kObjectLine, 328);
  compose_portrait(p, e);
  p.manner_line = e.pick(lists::kMannerLine, 302);
  compose_second_person(p, e);
  p.adverb_line = e.pick(lists::kAdverbLine, 92);
  // Line H must not repeat the portrait's predicate, so this waits until the last portrait pass
  // has settled it.
  do p.predicate_line = e.pick(lists::kPredicate, 335);
  while (p.predicate_line == p.predicate);
  p.closing_line = e.pick(lists::kClosingLine, 125);
  seed_4(p, e);
}

}  // namespace personal
