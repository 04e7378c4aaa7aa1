// The three questions before the first poem and the colour check before
// every poem.
#include <string>

#include "engine/text.h"
#include "styles/personal/personal_poem.h"

namespace personal {

namespace {

constexpr std::size_t kLongestName = 25;
constexpr std::size_t kShortestColour = 3, kLongestColour = 25;

// An empty answer: a name drawn at random, and the sex of its list.
void draw_first_name(PersonalPoem& p, verse::Engine& e) {
  if (e.roll(300) > 150) {
    p.first_name = e.pick(lists::kMaleName);
    set_personal_sex(p, "M");
  } else {
    p.first_name = e.pick(lists::kFemaleName);
    set_personal_sex(p, "F");
  }
}

// Only M or F goes on; a refused key is not shown.
void ask_sex(PersonalPoem& p, verse::Console& console) {
  console.move_cursor(6, 1);
  console.write(std::string(79, ' '), true);  // wipes a too-long message
  console.write(kSexQuestion, false);
  std::string key;
  do key = verse::upper_case(console.wait_key());
  while (key != "M" && key != "F");
  console.write(key, true);
  set_personal_sex(p, key);
}

}  // namespace

void set_personal_sex(PersonalPoem& p, std::string_view sex) {
  p.sex = sex;
  p.possessive = sex == "M" ? "HIS" : "HER";
  p.spouse_word = sex == "M" ? "WIFE" : "HUSBAND";
}

void ask_personal_questions(PersonalPoem& p, verse::Engine& e, verse::Console& console) {
  for (;;) {
    console.move_cursor(5, 1);
    std::string answer = verse::upper_case(console.prompted_input(kNameQuestion));
    if (answer.empty()) {
      draw_first_name(p, e);
      break;
    }
    if (answer.size() <= kLongestName) {
      p.first_name = answer;
      ask_sex(p, console);
      break;
    }
    console.write(kNameTooLong, true);
  }
  console.write("", true);
  p.favourite_colour = console.line_input(kColourQuestion);
}

void check_personal_colour(PersonalPoem& p, verse::Engine& e, verse::Console& console) {
  std::size_t n = p.favourite_colour.size();
  if (n < kShortestColour || n > kLongestColour) p.favourite_colour = e.pick(lists::kColour);
  p.favourite_colour = verse::upper_case(std::move(p.favourite_colour));
  console.clear();
}

}  // namespace personal
