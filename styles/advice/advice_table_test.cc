// The advice poem's word table against the numbers its composition relies
// on: a miscount shifts every later item of a list, an overrun must find the
// next list's items, and the lengths bound the retried and the longest lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <set>
#include <string>

#include "engine/word_table.h"
#include "styles/advice/advice_poem.h"
#include "tests/rig.h"
#include "styles/advice/advice_lists.h"
#include "tests/table_check.h"

namespace verse::testing {
namespace {

namespace lists = advice::lists;

TableFacts advice_facts() {
  return TableFacts{
      280, 2125, 192, 4753,
      {
          // Its own items are at most 47 long; its overrun reaches the
          // 55-character imperative, so reflection line 2 can hold 95.
          ListFacts{.list = lists::kStatement, .first_line = 192, .last_line = 218, .items = 179, .overrun = 188,
                    .longest = 55, .different = 179, .quoted = 3,
                    .at = {{180, "BUY SOME NEW CLOTHES"}, {367, "WARM YOUR HANDS BY THE STOVE"}},
                    .counts = {{"THERE HAS NEVER BEEN A WAY OUT", 1},
                               {"LOVE IS A SWEATY DREAM", 1},
                               {"NOTHING IS PERMANENT", 1},
                               {"YOU CAN LEAVE ANY TIME", 1},
                               {"IN THE HOUSE OF LOVE, NO ONE KNOWS YOU", 1}}},
          ListFacts{.list = lists::kImperative, .first_line = 219, .last_line = 258, .items = 268,
                    .longest = 55, .different = 268, .quoted = 16,
                    .at = {{1, "BUY SOME NEW CLOTHES"}},
                    .counts = {{"CLEAN YOURSELF UP", 1},
                               {"TRY TO RELAX", 1},
                               {"CONVINCE ME TO LOVE YOU, QUICKLY", 1},
                               {"HOLD STILL WHILE I FOCUS", 1}}},
          ListFacts{.list = lists::kMannerPhrase, .first_line = 259, .last_line = 293, .items = 312,
                    .longest = 48, .different = 242, .quoted = 8,
                    .counts = {{"FOR THE SAKE OF YOUR SANITY", 2},
                               {"WITH A SENSE OF SUPERIORITY", 1},
                               {"CAREFULLY, CAREFULLY", 1},
                               {"AS QUIETLY AS POSSIBLE", 1},
                               {"DO IT WITHOUT HESITATION", 1},
                               {"EVEN AS WE SPEAK", 1}}},
          ListFacts{.list = lists::kTimeClause, .first_line = 294, .last_line = 328, .items = 212,
                    .longest = 54, .different = 212, .quoted = 13,
                    .counts = {{"IT GETS HARDER AND HARDER TO LEAVE", 1},
                               {"THE WEATHERMAN PREDICTS SATISFACTION", 1},
                               {"YOU FALL ASLEEP IN THE MOONLIGHT", 1},
                               {"FOR A MOMENT, THE EARTH STANDS STILL", 1}}},
          ListFacts{.list = lists::kThingsLine, .first_line = 329, .last_line = 355, .items = 224, .overrun = -4,
                    .longest = 54, .different = 224, .quoted = 0,
                    .at = {{221, "SAND AND GRAVEL"}},
                    .counts = {{"ODD LITTLE IDEAS", 1}, {"WHOOPIE CUSHIONS", 1}, {"CHRISTMAS PRESENTS", 1}}},
          ListFacts{.list = lists::kDoingsLine, .first_line = 356, .last_line = 380, .items = 233, .overrun = 5,
                    .longest = 50, .different = 233, .quoted = 4,
                    .at = {{234, "THERE IS NOTHING WE WANT"}, {235, "WE ARE PERFECT"}, {238, "WE WANT THE WORLD"}},
                    .counts = {{"ARE NEW HERE", 1},
                               {"SEEM UNLIKELY", 1},
                               {"HAVE NOTHING TO DO WITH ME", 1},
                               {"PROVE THIS IS A DREAM", 1}}},
          // 300 different texts within the pick range, and 7 questions beyond it.
          ListFacts{.list = lists::kReflection, .first_line = 381, .last_line = 434, .items = 373, .overrun = -7,
                    .longest = 53, .different = 307, .quoted = 4,
                    .at = {{1, "THERE IS NOTHING WE WANT"}, {5, "WE WANT THE WORLD"}, {373, "IS THERE ANY TRUTH?"}},
                    .counts = {{"WE HAVE GONE BLIND", 3}, {"DO YOU UNDERSTAND THE DREAM?", 1}}},
          ListFacts{.list = lists::kReflectionConjunction, .first_line = 4717, .last_line = 4718, .items = 41,
                    .longest = 39, .different = 29, .quoted = 0,
                    .at = {{41, "WHEN YOU FINALLY STOP YOU WILL SEE THAT"}},
                    .counts = {{"AND", 7}, {"BUT", 3}, {"ALTHOUGH", 2}, {"TELL ME", 1}}},
          ListFacts{.list = lists::kWhenPhrase, .first_line = 4719, .last_line = 4749, .items = 251,
                    .longest = 50, .different = 249, .quoted = 3,
                    .counts = {{"JUST AS THINGS ARE SLOWING DOWN", 1},
                               {"AT THIS VERY MOMENT", 2},
                               {"OUT OF THE BLUE", 1},
                               {"AS QUIETLY AS POSSIBLE", 1},
                               {"EVEN AS WE SPEAK", 1}}},
          ListFacts{.list = lists::kAside, .first_line = 4750, .last_line = 4753, .items = 32,
                    .longest = 14, .different = 27, .quoted = 0,
                    .counts = {{"HE SAID", 3}, {"SOMEONE SAID", 2}, {"MY DEAR", 1}, {"IF YOU CAN", 1}, {"OKAY?", 1}}},
      }};
}

TEST(AdviceTable, AgreesWithItsDescription) {
  for (const auto& d : check_table(read_file(WORDS_TXT), advice_facts())) ADD_FAILURE() << d;
}

// Items 1 to n of the list at key, as picks 1 to n read them.
std::vector<std::string> items(unsigned key, int n) {
  WordCursor cursor(advice::words());
  cursor.restore(key);
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.emplace_back(cursor.next_item());
  return out;
}

TEST(AdviceTable, ReachAndLengthsTheCompositionMeets) {
  auto statements = items(192, 179);
  std::size_t longest = 0;
  for (const auto& s : statements) longest = std::max(longest, s.size());
  EXPECT_EQ(longest, 47u);

  auto reflections = items(381, 373);
  EXPECT_EQ(std::set<std::string>(reflections.begin(), reflections.begin() + 366).size(), 300u);
  for (int i = 0; i < 373; ++i) EXPECT_EQ(reflections[i].ends_with('?'), i >= 356) << reflections[i];
  // The length retry's edge: after the 39-character conjunction a
  // 40-character reflection makes 80 and passes, a 41-character one not.
  auto has_length = [&](std::size_t n) {
    return std::any_of(reflections.begin(), reflections.begin() + 366, [n](auto& s) { return s.size() == n; });
  };
  EXPECT_TRUE(has_length(40));
  EXPECT_TRUE(has_length(41));

  // No statement or imperative ends with "?", so the question test of
  // reflection line 2 never fires on them; "OKAY?" is the only other one.
  for (const auto& s : items(192, 367)) EXPECT_FALSE(s.ends_with('?')) << s;
  int questions = 0;
  for (const auto& s : items(4717, 41 + 251 + 32)) questions += s.ends_with('?');
  EXPECT_EQ(questions, 1);

  // Seven manner lines and eight reflection lines stand twice, word for word.
  std::map<int, std::string> line;
  std::istringstream in(read_file(WORDS_TXT));
  for (std::string l; std::getline(in, l);)
    if (!l.empty() && l[0] != '#') line[std::stoi(l)] = l.substr(l.find(' '));
  for (auto [a, b] : {std::pair{271, 290}, {272, 291}, {273, 292}, {276, 282}, {277, 283}, {278, 284}, {279, 285},
                      {381, 404}, {382, 405}, {388, 406}, {392, 407}, {393, 408}, {395, 409}, {398, 410},
                      {402, 411}})
    EXPECT_EQ(line[a], line[b]) << a << " and " << b;
  auto manners = items(259, 312);

  // The conjunctions lean towards AND: one text seven times, one three
  // times, four twice and the other 23 once; only the last one is long
  // enough to push a reflection line over 80.
  auto conjunctions = items(4717, 41);
  std::map<std::string, int> per_text;
  for (const auto& c : conjunctions) ++per_text[c];
  std::map<int, int> texts_standing;
  for (const auto& [text, n] : per_text) ++texts_standing[n];
  EXPECT_EQ(texts_standing, (std::map<int, int>{{1, 23}, {2, 4}, {3, 1}, {7, 1}}));
  for (int i = 0; i < 40; ++i) EXPECT_LE(conjunctions[i].size(), 14u) << conjunctions[i];

  // Only two texts stand both among the manner phrases and the when-phrases.
  auto when = items(4719, 251);
  std::set<std::string> m(manners.begin(), manners.end()), both;
  for (const auto& w : when)
    if (m.count(w)) both.insert(w);
  EXPECT_EQ(both, (std::set<std::string>{"AS QUIETLY AS POSSIBLE", "EVEN AS WE SPEAK"}));
  EXPECT_TRUE(std::any_of(when.begin(), when.end(), [](auto& w) { return w.ends_with(','); }));
}

}  // namespace
}  // namespace verse::testing
