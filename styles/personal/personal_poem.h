// The personal poem: free verse about the user, from a first name, a sex
// and a favourite colour asked once per run, in one of three stanza orders
// under one of seventeen titles.
#pragma once

#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/word_table.h"
#include "platform/console.h"
#include "platform/out.h"
#include "shell/style.h"
#include "styles/common/layout_rolls.h"
#include "styles/personal/personal_lists.h"

namespace personal {

const verse::WordTable& words();

// Where the lists start in the word table.
// Lines longer than this are composed again.
inline constexpr std::size_t kLineLimit = 78;

// Program-wide: nothing is emptied between poems. The answers hold for the
// whole run; the plural and abstract nouns keep the last of-phrase group
// line's words until another one takes their place.
struct PersonalPoem {
  // The answers and what follows from them.
  std::string first_name;
  std::string sex;                   // "M" or "F"
  std::string_view possessive;       // "HIS" or "HER"
  std::string_view spouse_word;      // "WIFE" or "HUSBAND"
  std::string favourite_colour;

  // Lines A to I and the parts they are made of.
  std::string_view second_colour, conjunction;
  std::string group_line;                         // A
  std::string_view plural_noun, abstract_noun;
  std::string_view verb_line, object_line;        // B, C
  std::string other_person;
  std::string_view predicate;
  std::string portrait_line;                      // D
  std::string_view manner_line;                   // E
  std::string_view associate_noun;
  std::string second_person_line;                 // F
  std::string_view adverb_line, predicate_line;   // G, H
  std::string_view closing_line;                  // I

  float seed_value = 0;  // V: the latest of seeds 1 to 4
  float name_and_colour_length = 0;  // L

  std::string title;
  verse::LayoutRolls<6> r;  // the layout rolls r1 to r6
};

// --- the questions (once per run) and the colour check (every poem) ---
inline constexpr std::string_view kNameQuestion = "WHAT IS YOUR FIRST NAME ";
inline constexpr std::string_view kNameTooLong = "SORRY, THAT NAME IS TOO LONG. PLEASE USE ANOTHER.";
inline constexpr std::string_view kSexQuestion = "<M>ALE OR <F>EMALE?       ";
inline constexpr std::string_view kColourQuestion = "PICK A COLOR              ";

// The dialogue once per run (the personal poem's own start): the name, the
// sex and the colour, on the cleared screen after the run's clock seed.
void ask_personal_questions(PersonalPoem& poem, verse::Engine& engine, verse::Console& console);
// Before every banner: an unusable colour is replaced, then the screen cleared.
void check_personal_colour(PersonalPoem& poem, verse::Engine& engine, verse::Console& console);
void set_personal_sex(PersonalPoem& poem, std::string_view sex);

// --- one poem ---
// Lines A to I with their four seeds; ends with seed 4.
void compose_personal_lines(PersonalPoem& poem, verse::Engine& engine);
// The title pattern, drawn right after seed 4.
void pick_personal_title(PersonalPoem& poem, verse::Engine& engine);
void personal_title_1(PersonalPoem& poem);
void personal_title_2(PersonalPoem& poem);
void personal_title_3(PersonalPoem& poem);
void personal_title_4(PersonalPoem& poem);
void personal_title_5(PersonalPoem& poem);
void personal_title_6(PersonalPoem& poem);
void personal_title_7(PersonalPoem& poem);
void personal_title_8(PersonalPoem& poem);
void personal_title_9(PersonalPoem& poem);
void personal_title_10(PersonalPoem& poem);
void personal_title_11(PersonalPoem& poem);
void personal_title_12(PersonalPoem& poem);
void personal_title_13(PersonalPoem& poem);
void personal_title_14(PersonalPoem& poem);
void personal_title_15(PersonalPoem& poem);
void personal_title_16(PersonalPoem& poem);
void personal_title_17(PersonalPoem& poem);
// The six layout rolls, with a clock seed after the second.
void roll_personal_layout(PersonalPoem& poem, verse::Engine& engine);
// The compose operation, the personal verse of one poem: lines, title,
// layout rolls.
void compose_personal_poem(PersonalPoem& poem, verse::Engine& engine);

int stanza_order(const PersonalPoem& poem);  // 1, 2 or 3
void write_personal_poem(const PersonalPoem& poem, verse::Out& out);

// The personal poem's description for the program shell.
verse::Style personal_style(PersonalPoem& poem);

}  // namespace personal
