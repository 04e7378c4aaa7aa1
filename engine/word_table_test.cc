#include "engine/word_table.h"

#include <gtest/gtest.h>

#include "engine/errors.h"
#include "engine/word_source.h"
#include "tests/fakes.h"
#include "tests/table_check.h"

namespace fixture {
const verse::WordTable& words();
}

namespace verse {
namespace {

using verse::testing::error_of;

TEST(WordSource, ReadingRules) {
  struct Case {
    const char* text;
    std::vector<std::string> items;
  };
  const Case cases[] = {
      {" LADIES, POLITICIANS, \"WELL, SURE\"", {"LADIES", "POLITICIANS", "WELL, SURE"}},
      {" A,", {"A", ""}},                                        // a trailing comma: one empty item
      {" A,   ,B", {"A", "", "B"}},                              // blanks only: empty
      {" \" KEEP \" , LOSE   ", {" KEEP ", "LOSE"}},             // quoted keeps blanks, unquoted loses them
      {" YOU ARE FREE TO GO , NEXT", {"YOU ARE FREE TO GO", "NEXT"}},
      {" \"OPEN, NEVER, CLOSED", {"OPEN, NEVER, CLOSED"}},      // no closing quote: the rest of the line
      {" SAY \"HI\", X", {"SAY \"HI\"", "X"}},                   // a quote inside an unquoted item
      {" ", {""}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> got;
    for (const auto& item : split_word_line(c.text)) got.push_back(item.text);
    EXPECT_EQ(got, c.items) << c.text;
  }
  // Text after a closing quote ends the line, so C is not split off and one item comes back
  // instead of two.
  auto bad = split_word_line(" \"A\"B, C");
  ASSERT_EQ(bad.size(), 1u);
  EXPECT_TRUE(bad[0].syntax_error);
}

TEST(WordSource, FormErrors) {
  EXPECT_TRUE(parse_word_source("10 A\n20 B\n").errors.empty());
  EXPECT_FALSE(parse_word_source("20 A\n10 B\n").errors.empty());  // keys must rise
  EXPECT_FALSE(parse_word_source("10A\n").errors.empty());         // the text begins with a blank
  EXPECT_FALSE(parse_word_source("65535 A\n").errors.empty());     // the end mark is no key
  // With its leading blank this text is 242 characters long, and the limit of 240 counts that
  // blank.
  EXPECT_FALSE(parse_word_source("10 " + std::string(241, 'A') + "\n").errors.empty());
}

TEST(WordCursor, RestoreAndReadRunOnAcrossLines) {
  WordCursor cur(fixture::words());
  cur.restore(0);
  EXPECT_EQ(cur.next_item(), "ONE");
  cur.restore(15);  // between keys: the later line
  EXPECT_EQ(cur.next_item(), " SIX ");
  EXPECT_EQ(cur.next_item(), "SEVEN");
  EXPECT_EQ(cur.next_item(), "");  // the trailing comma's empty item
  EXPECT_EQ(cur.next_item(), "EIGHT");
  EXPECT_EQ(cur.next_item(), "");
  EXPECT_EQ(cur.next_item(), "NINE");
  EXPECT_EQ(cur.next_item(), "TEN, ELEVEN");
  EXPECT_EQ(cur.next_item(), "TWELVE");
  EXPECT_EQ(error_of([&] { cur.next_item(); }), 4);  // Out of DATA
  // The parser refuses 65535 as a key, so restoring to it goes past every line and the first read
  // already fails.
  cur.restore(65535);
  EXPECT_EQ(error_of([&] { cur.next_item(); }), 4);
}

TEST(WordCursor, PickTakesOneDrawAndCountsOn) {
  RandomSource rng;
  WordCursor cur(fixture::words());
  EXPECT_EQ(cur.pick(10, 1, rng), "ONE");
  EXPECT_EQ(rng.state(), 0xB49EC3u);  // k = 1 still drew
  // Find states giving each n, and check the n-th item counted on.
  const char* expected[] = {"ONE", "TWO", "THREE", "FOUR, FIVE", " SIX ", "SEVEN", "", "EIGHT"};
  for (int n = 1; n <= 8; ++n) {
    rng.set_state(testing::state_for_roll(8, n - 1));
    EXPECT_EQ(cur.pick(10, 8, rng), expected[n - 1]) << n;
  }
}

// From key 50 on, the pick that lands on the table's last item reads it;
// one further is "Out of DATA".
TEST(WordCursor, PickPastTheEndIsOutOfData) {
  const WordTable& t = fixture::words();
  const int left = static_cast<int>(t.items() - t.restore(50));
  WordCursor cur(t);
  RandomSource rng;
  rng.set_state(testing::state_for_roll(left + 1, left - 1));
  std::string_view last;
  EXPECT_EQ(error_of([&] { last = cur.pick(50, left + 1, rng); }), 0);
  EXPECT_EQ(last, t.read(t.items() - 1, t.items() - 1));
  rng.set_state(testing::state_for_roll(left + 1, left));
  EXPECT_EQ(error_of([&] { cur.pick(50, left + 1, rng); }), 4);
}

TEST(WordCursor, SyntaxErrorOnlyWhenTheItemIsRead) {
  testing::OwnedTable t("10 A, B\n20 \"C\"D, E\n30 F\n");
  WordCursor cur(t.table());
  cur.restore(10);
  EXPECT_EQ(cur.next_item(), "A");
  EXPECT_EQ(cur.next_item(), "B");
  // The marked item is third, at index 2. Reading A and B does not touch it, and restore(30)
  // starts beyond it, so neither fails.
  EXPECT_EQ(error_of([&] { cur.next_item(); }), 2);
  cur.restore(30);
  EXPECT_EQ(cur.next_item(), "F");
  RandomSource rng;
  rng.set_state(testing::state_for_roll(2, 0));
  EXPECT_EQ(cur.pick(10, 2, rng), "A");
  // From this state roll(100) gives 77, far past the table's end, yet the marked item is met
  // first, so the error is 2 and not 4.
  rng.set_state(0xFFFFFF);
  EXPECT_EQ(error_of([&] { cur.pick(10, 100, rng); }), 2);
}

TEST(WordTable, CompiledTableAgreesWithTheSource) {
  WordSource src = parse_word_source(testing::read_file(FIXTURE_WORDS));
  const WordTable& t = fixture::words();
  // Equal line counts come first, as a hard stop, since the item comparison below means little
  // without them.
  ASSERT_EQ(t.lines(), src.lines.size());
  WordCursor cur(t);
  // One restore is enough because the cursor runs on across line ends; an item lost or added
  // midway puts the later comparisons out of step.
  cur.restore(0);
  for (const auto& line : src.lines)
    for (const auto& item : line.items) EXPECT_EQ(cur.next_item(), item.text);
}

}  // namespace
}  // namespace verse
