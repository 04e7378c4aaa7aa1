/*
 * Runs check_table on a small two-list table and on variants of it, all against the same facts.
 * The unchanged table must give no messages, and each altered table or pick range at least one, so
 * table and facts have to be edited together.
 */
#include "tests/table_check.h"

#include <gtest/gtest.h>

namespace verse::testing {
namespace {

const char* kTable =
    "# nouns, pick range 5, 4 items: the fifth pick reads the first adverb\n"
    "10 MEN, MEN, \"WELL, SURE\"\n"
    "11 DOGS\n"
    "# adverbs, pick range 2\n"
    "20 SLOWLY, FAST\n";

TableFacts facts() {
  // Three lines hold 4 + 2 = 6 items. The longest, WELL, SURE, counts 10 characters with its comma
  // and blank but without quotes; MEN stands twice, leaving 3 different texts.
  return TableFacts{3, 6, 10, 20,
                    {ListFacts{.key = 10, .first_line = 10, .last_line = 11, .items = 4, .pick_range = 5,
                               .longest = 10, .different = 3, .quoted = 1,
                               .at = {{5, "SLOWLY"}}, .counts = {{"MEN", 2}}},
                     ListFacts{.key = 20, .first_line = 20, .last_line = 20, .items = 2, .pick_range = 2,
                               .full = {"SLOWLY", "FAST"}}}};
}

TEST(TableCheck, AgreeingTablePasses) { EXPECT_EQ(check_table(kTable, facts()), std::vector<std::string>{}); }

TEST(TableCheck, EachFaultIsFound) {
  struct Case {
    const char* what;
    std::string table;
  };
  const Case cases[] = {
      {"one item too many", "10 MEN, MEN, \"WELL, SURE\"\n11 DOGS, CATS\n20 SLOWLY, FAST\n"},
      {"a quote lost", "10 MEN, MEN, WELL, SURE\n11 DOGS\n20 SLOWLY, FAST\n"},
      {"overrun target missing", "10 MEN, MEN, \"WELL, SURE\"\n11 DOGS\n20 FAST, SLOWLY\n"},
      {"key out of order", "11 MEN, MEN, \"WELL, SURE\"\n10 DOGS\n20 SLOWLY, FAST\n"},
      {"lower case", "10 MEN, MEN, \"WELL, SURE\"\n11 dogs\n20 SLOWLY, FAST\n"},
      {"text after a quote", "10 MEN, MEN, \"WELL, SURE\"X\n11 DOGS\n20 SLOWLY, FAST\n"},
  };
  // Only the presence of a message is checked, not which one, so a case can pass through a
  // different check than its label names.
  for (const Case& c : cases) EXPECT_FALSE(check_table(c.table, facts()).empty()) << c.what;
}

TEST(TableCheck, PickRangePastTheEndIsFound) {
  TableFacts f = facts();
  // The second list starts at item 5 of 6, so a third pick would need item 7.
  f.lists[1].pick_range = 3;
  EXPECT_FALSE(check_table(kTable, f).empty());
}

}  // namespace
}  // namespace verse::testing
