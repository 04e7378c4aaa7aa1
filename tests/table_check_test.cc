/*
 * Runs the checker on a six-item table held in memory, so no word file is read. One set of facts
 * describes that table correctly and must yield no messages. The other tests then break one side
 * at a time: first the table text against unchanged facts, then the facts against the unchanged
 * table.
 */
#include "tests/table_check.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace verse::testing {
namespace {

const char* kTable =
    "# nouns, pick range 5, 4 items: the fifth pick reads the first adverb\n"
    "10 MEN, MEN, \"WELL, SURE\"\n"
    "11 DOGS\n"
    "# adverbs, pick range 2\n"
    "20 SLOWLY, FAST\n";

// These numbers must change together with kTable. The longest pick is 10 because WELL, SURE counts
// its comma and blank, and MEN standing twice leaves 3 different texts among 4 items.
TableFacts facts() {
  return TableFacts{3, 6, 10, 20,
                    {ListFacts{.list = {10, 5}, .first_line = 10, .last_line = 11, .items = 4, .overrun = 1,
                               .longest = 10, .different = 3, .quoted = 1,
                               .at = {{5, "SLOWLY"}}, .counts = {{"MEN", 2}}},
                     ListFacts{.list = {20, 2}, .first_line = 20, .last_line = 20, .items = 2,
                               .full = {"SLOWLY", "FAST"}}}};
}

TEST(TableCheck, AgreeingTablePasses) { EXPECT_EQ(check_table(kTable, facts()), std::vector<std::string>{}); }

// Each fault gives its own message, whatever else it disturbs.
TEST(TableCheck, EachFaultGivesItsMessage) {
  struct Case {
    const char* what;
    std::string table;
    std::string message;
  };
  const Case cases[] = {
      {"one item too many", "10 MEN, MEN, \"WELL, SURE\"\n11 DOGS, CATS\n20 SLOWLY, FAST\n",
       "list 10: 5 items, expected 4"},
      {"a quote lost", "10 MEN, MEN, WELL, SURE\n11 DOGS\n20 SLOWLY, FAST\n", "list 10: 0 quoted items, expected 1"},
      {"overrun target missing", "10 MEN, MEN, \"WELL, SURE\"\n11 DOGS\n20 FAST, SLOWLY\n",
       "list 10: item 5 is \"FAST\", expected \"SLOWLY\""},
      {"key out of order", "11 MEN, MEN, \"WELL, SURE\"\n10 DOGS\n20 SLOWLY, FAST\n",
       "form: line 2: line key 10 does not rise"},
      {"lower case", "10 MEN, MEN, \"WELL, SURE\"\n11 dogs\n20 SLOWLY, FAST\n", "line 11: lower case"},
      {"text after a quote", "10 MEN, MEN, \"WELL, SURE\"X\n11 DOGS\n20 SLOWLY, FAST\n",
       "line 10: text after a closing quote"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> diffs = check_table(c.table, facts());
    // Searches instead of comparing whole lists, since a lost quote also splits one item in two
    // and raises the item count.
    EXPECT_NE(std::find(diffs.begin(), diffs.end(), c.message), diffs.end()) << c.what << ": " << ::testing::PrintToString(diffs);
  }
}

TEST(TableCheck, RangeFaultsGiveTheirMessages) {
  TableFacts wrong = facts();
  wrong.lists[0].list.range = 4;  // the composition's range lost the overrun
  EXPECT_EQ(check_table(kTable, wrong), std::vector<std::string>{"list 10: pick range 4, expected 5"});

  // Range 3 agrees with 2 items plus overrun 1, so only the missing third item is reported.
  TableFacts past = facts();
  past.lists[1].list.range = 3;
  past.lists[1].overrun = 1;
  EXPECT_EQ(check_table(kTable, past),
            std::vector<std::string>{"list 20: pick range 3 reads past the end of the table"});
}

}  // namespace
}  // namespace verse::testing
