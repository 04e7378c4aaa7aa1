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

// The value is kept as well as passed on, because seed_3 multiplies by the one seed_2 left here.
void seed_with(PersonalPoem& p, verse::Engine& e, float v) {
  p.seed_value = v;
  e.seed(static_cast<double>(v));
}

void seed_1(PersonalPoem& p, verse::Engine& e) {
  float h = static_cast<float>(e.clock_hour());
  float r = static_cast<float>(e.roll(7000));
  seed_with(p, e, h + length(p.first_name) + r);
}

// The roll comes before the clock reading, and the length sum is stored for seed_3. BOB and TEAL
// at hour 14 with a roll of 57 give 7 + 14 + 57 = 78.
void seed_2(PersonalPoem& p, verse::Engine& e) {
  float r = static_cast<float>(e.roll(100));
  float h = static_cast<float>(e.clock_hour());
  p.name_and_colour_length = length(p.first_name) + length(p.favourite_colour);
  seed_with(p, e, p.name_and_colour_length + h + r);
}

// Takes no roll and relies on both values seed_2 stored: 14 - 7 x 78 is -532, and fabs makes the
// seed 532.
void seed_3(PersonalPoem& p, verse::Engine& e) {
  float h = static_cast<float>(e.clock_hour());
  seed_with(p, e, std::fabs(h - p.name_and_colour_length * p.seed_value));
}

void seed_4(PersonalPoem& p, verse::Engine& e) {
  float h = static_cast<float>(e.clock_hour());
  seed_with(p, e, h + length(p.first_name));
}

void compose_group_line(PersonalPoem& p, verse::Engine& e) {
  do {
    // A roll of 187 takes a ready line and 188 builds the of-phrase. A line of 79 characters
    // starts again from this roll.
    if (e.roll(288) < 188) {
      p.group_line = e.pick(lists::kGroupLine);
    } else {
      p.plural_noun = e.pick(lists::kPluralNoun);
      p.abstract_noun = e.pick(lists::kAbstractNoun);
      p.group_line = "THE ";
      p.group_line.append(p.plural_noun).append(" OF ").append(p.abstract_noun);
    }
  } while (p.group_line.size() > kLineLimit);
}

// One pass of the other person and portrait block; the caller restores the
// group line before every pass.
void portrait_pass(PersonalPoem& p, verse::Engine& e) {
  // The second roll is drawn only when the first is 150 or less, so the number of draws depends on
  // the branch.
  if (e.roll(300) > 150)
    p.other_person = verse::join({p.first_name, e.pick(lists::kRelationNoun)}, "'S ");
  else if (e.roll(300) > 90)
    p.other_person = e.pick(lists::kPerson);
  else
    p.other_person = verse::join({p.first_name, p.spouse_word}, "'S ");
  // The lovers phrase replaces the group line before the conjunction goes in front, as in CONJ17
  // THE LOVERS OF PERSON237. It names the person chosen above; the name swap below can leave
  // other_person different from it.
  if (e.roll(300) < 10) p.group_line = "THE LOVERS OF " + p.other_person;
  if (e.roll(300) < 200) p.group_line = verse::join({p.conjunction, p.group_line});
  if (e.roll(300) < 40)
    p.other_person = p.sex == "F" ? e.pick(lists::kMaleName) : e.pick(lists::kFemaleName);
  e.clock_seed();
  p.predicate = e.pick(lists::kPredicate);
  p.portrait_line = verse::join({e.roll(300) > 180 ? p.other_person : p.first_name, p.predicate});
}

void compose_portrait(PersonalPoem& p, verse::Engine& e) {
  // Without this copy a repeated pass could put a second conjunction before the first. The other
  // fields need no restoring, since each pass overwrites them.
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
      p.second_person_line = e.pick(lists::kPerson);
      // Starts over from the first roll, so the retry may turn into an associate line instead.
      if (p.second_person_line == p.other_person) continue;
    } else {
      p.associate_noun = e.pick(lists::kAssociateNoun);
      if (e.roll(300) > 100)
        p.second_person_line = verse::join({p.possessive, p.associate_noun});
      else if (e.roll(300) > 90)
        p.second_person_line = verse::join({p.first_name, p.associate_noun}, "'S ");
      else
        p.second_person_line = verse::join({p.other_person, p.associate_noun}, "'S ");
    }
    if (p.second_person_line.size() <= kLineLimit) return;
  }
}

}  // namespace

void compose_personal_lines(PersonalPoem& p, verse::Engine& e) {
  seed_1(p, e);
  do p.second_colour = e.pick(lists::kColour);
  while (p.second_colour == p.favourite_colour);
  seed_2(p, e);
  p.conjunction = e.pick(lists::kOpeningConjunction);
  compose_group_line(p, e);
  p.verb_line = e.pick(lists::kVerbLine);
  seed_3(p, e);
  p.object_line = e.pick(lists::kObjectLine);
  compose_portrait(p, e);
  p.manner_line = e.pick(lists::kMannerLine);
  compose_second_person(p, e);
  p.adverb_line = e.pick(lists::kAdverbLine);
  // Compares with the predicate compose_portrait chose, so it must run after that call; it keeps
  // lines D and H from sharing a predicate.
  do p.predicate_line = e.pick(lists::kPredicate);
  while (p.predicate_line == p.predicate);
  p.closing_line = e.pick(lists::kClosingLine);
  seed_4(p, e);
}

}  // namespace personal
