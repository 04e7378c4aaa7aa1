// The man poem's word table against the numbers its composition relies on:
// a miscount shifts every later item of a list, and a long item can push an
// unchecked line past the screen width.
#include "styles/man/man_lists.h"
#include "tests/table_check.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/word_source.h"
#include "tests/fakes.h"

namespace verse::testing {
namespace {

namespace lists = man::lists;

// At 74 characters this is the longest explanation line, and that line is written without a length
// check, so it has to fit in 79 by itself. Its comma means that it must be stored in quotes. Two
// tests use it: one counts it as an item, the other looks for it with its quotes.
const std::string kLongExplanation =
    "SINCE WE KNOW WE'RE GOING TO DIE, BUT IT DOESN'T REALLY MATTER HOW OR WHEN";

// The numbers hang together and must be changed together. The 17 item counts add up to 2691, the
// keys 3674 to 4053 span 380, and each list starts one key after the last line of the list before
// it. Places in .at count from 1, so 216 is the last who phrase. Repeats explain .different: the
// conjunctions hold THOUGH three times and ALTHOUGH twice, so 30 items make 27 different ones.
TableFacts man_facts() {
  return TableFacts{
      380, 2691, 3674, 4053,
      {
          ListFacts{.list = lists::kWhoPhrase, .first_line = 3674, .last_line = 3695, .items = 216, .overrun = -1,
                    .longest = 46, .different = 211, .quoted = 6,
                    .at = {{216, "SOMEONE"}},
                    .counts = {{"THIS REALLY HANDSOME GUY", 2}, {"YOUR WIFE'S NEW LOVER", 1},
                               {"THE PIZZA DELIVERY GUY", 1}, {"YOUR FRIEND, HONEY,", 1},
                               {"THE PREACHER, OF ALL PEOPLE", 1}, {"SOMEONE", 1}}},
          ListFacts{.list = lists::kWhatPhrase, .first_line = 3696, .last_line = 3723, .items = 200,
                    .longest = 40, .different = 199, .quoted = 3,
                    .counts = {{"IS RICH AND POWERFUL", 1}, {"HAS GIVEN UP MATERIALISM", 1},
                               {"WANTS TO SAVE ME", 2}, {"STEALS MY MAIL", 1}}},
          ListFacts{.list = lists::kCommentLine, .first_line = 3724, .last_line = 3756, .items = 203,
                    .longest = 50, .different = 203, .quoted = 8,
                    .counts = {{"AND YOU KNOW WHAT THAT MEANS", 1}, {"LIFE GOES ON", 1},
                               {"IN THE HEAT OF THE NIGHT", 1}, {"BUT THAT'S OLD NEWS", 1}}},
          ListFacts{.list = lists::kPredicate, .first_line = 3757, .last_line = 3790, .items = 207,
                    .longest = 45, .different = 206, .quoted = 6,
                    .counts = {{"COULD HAVE BEEN A CONTENDER", 1}, {"PRETENDS NOTHING HAS HAPPENED", 1},
                               {"THINKS HE'S PERFECT", 2}, {"SUGGESTS I LIE DOWN", 1}}},
          ListFacts{.list = lists::kCircumstance, .first_line = 3791, .last_line = 3819, .items = 205,
                    .longest = 45, .different = 204, .quoted = 5,
                    .counts = {{"ON THIS COLD DECEMBER DAY", 1}, {"ON THIS GRAY MORNING", 1},
                               {"WITH A NERVOUS LAUGH", 1}, {"ON HIS BIG BRASS BED", 1}}},
          ListFacts{.list = lists::kFirstLinkLine, .first_line = 3820, .last_line = 3848, .items = 187,
                    .longest = 44, .different = 187, .quoted = 2,
                    .counts = {{"IS THE DEFENDER OF MY FAITH", 1}, {"LOVES THIS COUNTRY", 1},
                               {"RESTORES MY SANITY", 1}}},
          ListFacts{.list = lists::kSecondPredicate, .first_line = 3849, .last_line = 3871, .items = 161,
                    .longest = 42, .different = 160, .quoted = 3,
                    .counts = {{"IS DELIGHTFUL", 1}, {"IS THE BEST", 2}, {"KNOWS HIS PLACE", 1},
                               {"SHOWS ME WHAT IS RIGHT", 1}}},
          ListFacts{.list = lists::kReasonPhrase, .first_line = 3872, .last_line = 3893, .items = 162,
                    .longest = 46, .different = 158, .quoted = 1,
                    .counts = {{"BRAVELY", 2}, {"FEARFULLY", 2}, {"HYSTERICALLY", 2}, {"CALMLY", 2},
                               {"JUST TO PROVE A POINT", 1}, {"BECAUSE HE LOST A BET", 1},
                               {"WITH MUCH HOOPLA", 1}, {"FOR HIS OWN BENEFIT", 1}}},
          ListFacts{.list = lists::kConjunction, .first_line = 3894, .last_line = 3895, .items = 30,
                    .longest = 21, .different = 27, .quoted = 6,
                    .counts = {{"THOUGH", 3}, {"ALTHOUGH", 2}, {"IT SEEMS LIKE", 1}, {"YEH, WELL", 1},
                               {"EVEN THOUGH", 1}, {"AND", 1}, {"IF, THEN,", 1}, {"STILL, THOUGH", 1},
                               {"YET, ALTHOUGH", 1}, {"SO,", 1}, {"STILL,", 1}}},
          ListFacts{.list = lists::kMotionPhrase, .first_line = 3896, .last_line = 3912, .items = 166,
                    .longest = 32, .different = 165, .quoted = 2,
                    .counts = {{"WE PEER", 1}, {"YOU CAN WALK", 1}, {"I SIMPLY HOPE TO SLIDE", 1},
                               {"I WALK", 1}, {"YOU ARE FREE TO GO", 1}}},
          ListFacts{.list = lists::kPlacePhrase, .first_line = 3913, .last_line = 3934, .items = 160,
                    .longest = 39, .different = 160, .quoted = 0,
                    .counts = {{"THROUGH THE RUINS OF YOUR LOVE", 1}, {"INTO YOUR HEART", 1},
                               {"THROUGH THE VALLEY OF DOUBT", 1}}},
          ListFacts{.list = lists::kOutcomeLine, .first_line = 3935, .last_line = 3954, .items = 132,
                    .longest = 39, .different = 132, .quoted = 1,
                    .counts = {{"NOTHING NEEDS TO CHANGE", 1}, {"I WILL REMAIN CALM", 1},
                               {"I WILL FEAR NO EVIL", 1}}},
          ListFacts{.list = lists::kExplanationLine, .first_line = 3955, .last_line = 3977, .items = 114,
                    .longest = 74, .different = 114, .quoted = 6,
                    .counts = {{"EVEN THOUGH ALL THE RULES HAVE CHANGED", 1},
                               {"AND I WONDER, WHEN DID THE RULES CHANGE?", 1},
                               {"BECAUSE I TRUST HIM", 1}, {kLongExplanation, 1}}},
          ListFacts{.list = lists::kTag, .first_line = 3978, .last_line = 3983, .items = 65,
                    .longest = 24, .different = 59, .quoted = 18,
                    .counts = {{"CERTAINLY", 3}, {"APPARENTLY", 2}, {"WITHOUT QUESTION", 2}, {"SURELY", 2},
                               {"AND CERTAINLY", 2}, {"SO, ANYWAY,", 1}, {"ODDLY ENOUGH,", 1},
                               {"WOW --", 1}}},
          ListFacts{.list = lists::kThingsPhrase, .first_line = 3984, .last_line = 4006, .items = 177,
                    .longest = 39, .different = 177, .quoted = 1,
                    .counts = {{"THINGS THAT GO BUMP IN THE NIGHT", 1}, {"MY OWN WORST ENEMIES", 1},
                               {"HEARTS AND FLOWERS", 1}, {"GOODNESS AND MERCY", 1}}},
          ListFacts{.list = lists::kFatePhrase, .first_line = 4007, .last_line = 4029, .items = 157,
                    .longest = 52, .different = 155, .quoted = 2,
                    .at = {{115, "SHALL FOLLOW HIM"}, {116, ""}},
                    .counts = {{"", 1}, {"CAN'T BE STOPPED AT THIS LATE DATE", 1},
                               {"WILL ALWAYS BE DEAR TO ME", 2}, {"SHALL FOLLOW ME", 2}}},
          ListFacts{.list = lists::kConditionLine, .first_line = 4030, .last_line = 4053, .items = 149,
                    .longest = 48, .different = 148, .quoted = 3,
                    .counts = {{"FOREVER", 2}, {"UNTIL I SAY SO", 1}, {"AS LONG AS IT'S SAFE", 1},
                               {"ALL THE DAYS OF MY LIFE", 1}}},
      }};
}

// ADD_FAILURE does not stop the test, so one run reports the whole set of differences.
TEST(ManTable, AgreesWithItsListFacts) {
  auto differences = check_table(read_file(WORDS_TXT), man_facts());
  for (const auto& d : differences) ADD_FAILURE() << d;
}

// Items that hold a comma must stand in quotes, or they split and shift
// their list; these are the counts the lists are built on.
TEST(ManTable, QuotedItemsWithACommaPerList) {
  // Keyed by each list's first line. Three counts are one lower than .quoted in man_facts (3724,
  // 3978 and 4030), because there one quoted item holds no comma.
  const std::map<unsigned, int> want = {{3674, 6}, {3696, 3}, {3724, 7}, {3757, 6}, {3791, 5}, {3820, 2},
                                        {3849, 3}, {3872, 1}, {3894, 6}, {3896, 2}, {3913, 0}, {3935, 1},
                                        {3955, 6}, {3978, 17}, {3984, 1}, {4007, 2}, {4030, 2}};
  WordSource source = parse_word_source(read_file(WORDS_TXT));
  // Stops here on a parse error, since counts taken from a partly read source would mean nothing.
  ASSERT_TRUE(source.errors.empty());
  std::map<unsigned, int> got;
  // Zero stands for no list yet. A line ahead of the first known key would be counted under 0,
  // which is not in want, and so fail the comparison.
  unsigned list = 0;
  for (const auto& line : source.lines) {
    if (want.count(line.key)) list = line.key;
    // Adding zero creates the entry. Without it the place phrases (3913), which have no such item,
    // would be absent from got instead of 0, and the maps would differ.
    got[list] += 0;
    for (const auto& item : line.items) got[list] += item.quoted && item.text.find(',') != std::string::npos;
  }
  // Map equality compares the keys too, so a list that never starts fails just as a wrong count
  // does.
  EXPECT_EQ(got, want);
}

// The stored quirks the reading rules must carry through.
TEST(ManTable, StoredQuirksOfTheirLines) {
  WordSource source = parse_word_source(read_file(WORDS_TXT));
  // Holds the text as stored, since the quirks checked below lie in blanks, commas and quotes that
  // the parsed items may not show.
  std::map<unsigned, std::string> text;
  for (const auto& line : source.lines) text[line.key] = line.text;
  EXPECT_NE(text[3896].find("YOU ARE FREE TO GO ,"), std::string::npos);
  // The 18 characters are the phrase with its leading blank and closing comma. That comma at the
  // line's end is what makes the empty item: SHALL FOLLOW HIM is fate phrase 115 and the empty one
  // is 116.
  EXPECT_EQ(text[4024].substr(text[4024].size() - 18), " SHALL FOLLOW HIM,");
  bool stored_quoted = false;
  // Searches the explanation list's whole key span, so the item may move to another line of its
  // list, but it must stay within one line and keep both quotes.
  for (unsigned key = 3955; key <= 3977; ++key)
    stored_quoted |= text[key].find('"' + kLongExplanation + '"') != std::string::npos;
  EXPECT_TRUE(stored_quoted);
}

// Lines 1, 3, 5, 6 and 9 are rebuilt while longer than 79 characters; with
// these lists that is about one poem in a hundred for the fate line and
// fewer than one in five hundred for the other four together. A few long
// items written into a list would make rebuilds common.
TEST(ManTable, LengthRetriesStayRare) {
  // The chances are computed from the item lengths, not sampled, so the result is the same on each
  // run. The roll limits and the shape of each line are repeated here by hand from the compose
  // functions; a change there must be made here too, or the test measures a different poem.
  const OwnedTable owned(read_file(WORDS_TXT));
  // The chance of each length of a line built from fixed text and picks,
  // each pick in its range equally likely.
  using Lengths = std::vector<double>;
  // Returns a vector whose index is a length and whose value is the chance of it. Only the items
  // within the pick range are asked for, so the 216th who phrase carries no weight.
  auto picks = [&](verse::List list) {
    Lengths p;
    for (const auto& item : items_from(owned.table(), list.key, list.range)) {
      // Grows the vector only for a new longest item; the added lengths start at chance zero.
      if (p.size() <= item.size()) p.resize(item.size() + 1);
      p[item.size()] += 1.0 / list.range;
    }
    return p;
  };
  // A piece of certain length n: it needs n + 1 entries for index n to exist.
  auto fixed = [](std::size_t n) {
    Lengths p(n + 1);
    p[n] = 1;
    return p;
  };
  // Lengths add and the chances of independent picks multiply, so each pair of lengths feeds the
  // entry of its sum. Joining fixed(3) with a pick of length 45 puts that pick's chance at 48.
  auto join = [](const Lengths& a, const Lengths& b) {
    Lengths p(a.size() + b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
      for (std::size_t j = 0; j < b.size(); ++j) p[i + j] += a[i] * b[j];
    return p;
  };
  // Mixes two shapes of a line, the first taken with chance `first`. The two loops are separate
  // because the vectors may differ in size.
  auto either = [](double first, const Lengths& a, const Lengths& b) {
    Lengths p(std::max(a.size(), b.size()));
    for (std::size_t i = 0; i < a.size(); ++i) p[i] += first * a[i];
    for (std::size_t i = 0; i < b.size(); ++i) p[i] += (1 - first) * b[i];
    return p;
  };
  // Starts at 80 because a line of 79 is kept. A distribution that ends sooner gives 0.
  auto too_long = [](const Lengths& p) {
    double sum = 0;
    for (std::size_t n = 80; n < p.size(); ++n) sum += p[n];
    return sum;
  };
  // The single blank that joining puts between two pieces. It counts even before the empty fate
  // phrase, where the line ends in a blank.
  const Lengths blank = fixed(1);
  const double who = too_long(join(join(picks(lists::kWhoPhrase), blank), picks(lists::kWhatPhrase)));
  // The 3 is HE with its blank. Without a circumstance the longest line is 3 + 45 = 48, so only
  // the longer shape can be rebuilt.
  const Lengths he = join(fixed(3), picks(lists::kPredicate));
  const double he_line = too_long(either(150.0 / 300, join(join(he, blank), picks(lists::kCircumstance)), he));
  // The second link word is AND for 100 of 300 first rolls times 200 of 300 second rolls.
  const Lengths link = either(2.0 / 9, fixed(4), fixed(3));
  const Lengths second = join(link, picks(lists::kSecondPredicate));
  // The reason phrase is taken on rolls 81 to 299, which is 219 of 300. The longest such line is 4
  // + 42 + 1 + 46 = 93; without the reason it is 46 and always fits.
  const double second_line =
      too_long(either(219.0 / 300, join(join(second, blank), picks(lists::kReasonPhrase)), second));
  // This line has one shape, so nothing is mixed: at most 21 + 1 + 32 + 1 + 39 = 94 characters.
  const double journey = too_long(join(join(join(join(picks(lists::kConjunction), blank), picks(lists::kMotionPhrase)),
                                            blank),
                                       picks(lists::kPlacePhrase)));
  // Even without a tag this pair can reach 39 + 1 + 52 = 92, so both shapes of the fate line add
  // to its chance. That is why it is rebuilt more often than the others.
  const Lengths fate = join(join(picks(lists::kThingsPhrase), blank), picks(lists::kFatePhrase));
  const double fate_line =
      too_long(either(175.0 / 300, join(join(picks(lists::kTag), blank), fate), fate));
  // The lower limit catches lists that have become shorter, or a calculation that has lost its
  // long lines and would pass the upper limit with 0.
  EXPECT_GT(fate_line, 0.005) << "fate line rebuilt in " << fate_line * 100 << " poems in 100";
  EXPECT_LT(fate_line, 0.02) << "fate line rebuilt in " << fate_line * 100 << " poems in 100";
  // The sum is never below the chance that at least one of the four lines is rebuilt, so keeping
  // it under the limit also bounds that chance.
  EXPECT_LT(who + he_line + second_line + journey, 1.0 / 500)
      << "who " << who << ", he " << he_line << ", second link " << second_line << ", journey " << journey;
}

}  // namespace
}  // namespace verse::testing
