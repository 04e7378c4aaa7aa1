// The crowd poem's word table against the numbers its composition relies on:
// a miscount shifts every later item of a list, and a long item can push a
// subject line past the screen width.
#include "styles/crowd/crowd_lists.h"
#include "tests/table_check.h"

#include <gtest/gtest.h>

namespace verse::testing {
namespace {

namespace lists = crowd::lists;

// The and line's list is short by seven so that its top picks read the
// first adverbials; they must stand first in the adverbial list, in order.
const std::vector<std::pair<int, std::string>> kAndLineOverrun = {
    {149, "WITHOUT HESITATION"},
    {150, "WITHOUT CONSCIENCE"},
    {151, "EVEN THOUGH THEY HAVE NO PLACE TO GO"},
    {152, "EVEN THOUGH THEY'RE RUNNING OUT OF TIME"},
    {153, "EVEN THOUGH YOU ARE THE DREAMER"},
    {154, "EVEN THOUGH YOU ARE ONLY A DREAM"},
    {155, "EVEN THOUGH THEY DON'T REALLY EXIST"},
};

// The figures must agree with each other as well as with the table. The items add up to 2370,
// which is also the lead-in list's key by coincidence. The lines run from 2172 to 2441 and from
// 4550 to 4558, 270 and 9, which makes 279. Each list begins on the line that is its key, and
// within the first stretch each starts right after the one before. Repeated items count in the
// size but once in the different ones: the determiners are 23 items with 15 different texts.
// Repeats also weight the picks, as AND fills 8 of the 15 connective places.
TableFacts crowd_facts() {
  return TableFacts{
      279, 2370, 2172, 4558,
      {
          ListFacts{.list = lists::kGroupNoun, .first_line = 2172, .last_line = 2188, .items = 293,
                    .longest = 25, .different = 270, .quoted = 0,
                    .counts = {{"MEN", 4},          {"PEOPLE", 3},    {"DOCTORS", 3},       {"KILLERS", 3},
                               {"LADIES", 2},       {"POLITICIANS", 2}, {"WOMEN", 2},       {"LAWYERS", 2},
                               {"POETS", 2},        {"STRANGERS", 2}, {"LOVERS", 2},        {"CHILDREN", 2},
                               {"PRIESTS", 2},      {"DANCERS", 2},   {"COPS", 2},          {"FRIENDS", 2},
                               {"SINGERS", 2},      {"NEIGHBORS", 2}, {"OLD SCHOOLMATES", 1},
                               {"COMPUTER PROGRAMMERS", 1},           {"VERY FAMOUS MEN", 1},
                               {"TIRED POETS", 1}}},
          ListFacts{.list = lists::kDeterminer, .first_line = 2189, .last_line = 2189, .items = 23,
                    .longest = 15, .different = 15, .quoted = 0,
                    .full = {"THOSE", "THESE", "CERTAIN", "A LOT OF", "A FEW", "SOME", "A GROUP OF", "YOUR",
                             "ALL THE", "A COUPLE OF", "SEVERAL", "A CROWD OF", "THESE", "THOSE", "SOME",
                             "CERTAIN", "A FEW", "SOME", "MORE THAN A FEW", "A NUMBER OF", "A GANG OF", "THESE",
                             "YOUR"}},
          ListFacts{.list = lists::kQualifier, .first_line = 2190, .last_line = 2221, .items = 349,
                    .longest = 35, .different = 337, .quoted = 0,
                    .counts = {{"OF THIS CITY", 2},
                               {"WHO CLIMB MOUNTAINS", 2},
                               {"IN YOUR DREAMS", 2},
                               {"WITH TEARS ON THEIR CHEEKS", 2},
                               {"WHO LIVE NEXT DOOR", 2}}},
          ListFacts{.list = lists::kActionLine, .first_line = 2222, .last_line = 2247, .items = 210,
                    .longest = 49, .different = 209, .quoted = 2,
                    .counts = {{"DON'T REMEMBER YOU", 2},
                               {"CALL YOU AT MIDNIGHT", 1},
                               {"STILL EXPECT TO BE PAID", 1},
                               {"WANT YOU, WANT YOU, WANT YOU", 1}}},
          ListFacts{.list = lists::kAddressTerm, .first_line = 2248, .last_line = 2248, .items = 19,
                    .longest = 10, .different = 19, .quoted = 0,
                    .full = {"SWEETIE", "STUPID", "HONEY", "BABY", "MISTER", "FELLA", "LADY", "CUTIE", "DARLING",
                             "DUMMY", "YOU FOOL", "YOU IDIOT", "ANGEL FACE", "LOVER BOY", "FAT BOY", "MY FRIEND",
                             "DEAR LADY", "OLD BUDDY", "BOSS"}},
          ListFacts{.list = lists::kTheyLine, .first_line = 2249, .last_line = 2278, .items = 236,
                    .longest = 49, .different = 236, .quoted = 0,
                    .counts = {{"ARE ALL USING YOUR NAME", 1},
                               {"WILL NEVER DIE", 1},
                               {"CAN'T BE TRUSTED", 1},
                               {"EXPLAIN THINGS VERY CAREFULLY", 1}}},
          ListFacts{.list = lists::kStatementLine, .first_line = 2279, .last_line = 2288, .items = 66,
                    .longest = 59, .different = 66, .quoted = 1,
                    .counts = {{"AT YOUR TOUCH THEY BEGIN TO CRUMBLE", 1},
                               {"NONE OF THEM HAVE NAMES", 1},
                               {"AFTER SUNSET THEY DRINK A LOT", 1},
                               {"FRANKLY, YOU JUST DON'T GIVE A DAMN ANYMORE", 1},
                               {"NONE OF THEM ARE REAL", 1}}},
          ListFacts{.list = lists::kAndLine, .first_line = 2289, .last_line = 2309, .items = 148, .overrun = 7,
                    .longest = 52, .different = 148, .quoted = 0,
                    .at = kAndLineOverrun,
                    .counts = {{"LIVE IN SMALL ROOMS ABOVE THE LOUD CAFE", 1},
                               {"STILL RULE THE WORLD", 1},
                               {"HAVE LOST ALL SENSE OF REALITY", 1}}},
          ListFacts{.list = lists::kAdverbial, .first_line = 2310, .last_line = 2317, .items = 56,
                    .longest = 42, .different = 54, .quoted = 0},
          ListFacts{.list = lists::kSceneLine, .first_line = 2318, .last_line = 2368, .items = 296,
                    .longest = 56, .different = 295, .quoted = 7,
                    .counts = {{"THE HOT NIGHTS ARE WRAPPED AROUND YOUR THROAT", 1},
                               {"THE MOON NEVER MOVES ALL NIGHT", 2},
                               {"SUDDENLY, YOU NOTICE YOU'RE ALONE", 1},
                               {"GRADUALLY, THE PAIN FADES", 1},
                               {"THE MORNINGS ARE THE SAME AS ALWAYS", 1}}},
          ListFacts{.list = lists::kConnective, .first_line = 2369, .last_line = 2369, .items = 15,
                    .longest = 5, .different = 4, .quoted = 1,
                    .full = {"WELL,", "AND", "AND", "AND", "AND", "AND", "AND", "AND", "AND", "BUT", "BUT", "BUT",
                             "BUT", "SO", "SO"}},
          ListFacts{.list = lists::kLeadIn, .first_line = 2370, .last_line = 2389, .items = 180,
                    .longest = 37, .different = 176, .quoted = 2,
                    .counts = {{"YOU LEAVE BELIEVING", 2},
                               {"SUDDENLY YOU KNOW", 2},
                               {"IT SEEMS OBVIOUS", 2},
                               {"FOOLISHLY, YOU TELL THEM", 1}}},
          ListFacts{.list = lists::kConclusion, .first_line = 2390, .last_line = 2427, .items = 293,
                    .longest = 51, .different = 290, .quoted = 6,
                    .counts = {{"HEAVEN MEANS HERE RIGHT NOW", 1},
                               {"LOVE IS A FEVERED DREAM", 2},
                               {"NOTHING EXISTS WITHOUT YOU", 1},
                               {"THIS, TOO, SHALL PASS", 1}}},
          ListFacts{.list = lists::kOpener, .first_line = 2428, .last_line = 2441, .items = 122,
                    .longest = 38, .different = 122, .quoted = 0,
                    .counts = {{"YOU ARE INTRIGUED BY", 1},
                               {"AT A PARTY YOU MEET", 1},
                               {"IN A DARK ALLEY YOU RUN INTO", 1},
                               {"YOU ARE MOCKED BY", 1}}},
          ListFacts{.list = lists::kReadyMadeSubject, .first_line = 4550, .last_line = 4558, .items = 64,
                    .longest = 42, .different = 64, .quoted = 0,
                    .counts = {{"REFUGEES FROM THE SIXTIES", 1},
                               {"THE PRIESTS OF DOOM", 1},
                               {"THE GODS OF CONFUSION", 1},
                               {"SOME REALLY UGLY DUDES", 1}}},
      }};
}

// The check answers with a list of strings, and an empty one means agreement. A change to the word
// table needs the facts changed with it, and often the pick range too. One more action line makes
// 211 items and a total of 2371, and with the range left at 210 the last item would never be
// picked. One more item at the end of the and line's list would take place 149 and move the
// adverbials up by one, so a range of 155 would reach six of them instead of seven.
TEST(CrowdTable, AgreesWithItsDescription) {
  EXPECT_EQ(check_table(read_file(WORDS_TXT), crowd_facts()), std::vector<std::string>{});
}

}  // namespace
}  // namespace verse::testing
