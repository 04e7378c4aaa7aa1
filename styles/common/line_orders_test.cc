#include "styles/common/line_orders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fakes.h"

namespace verse {
namespace {

LineOrderRolls rolls(std::initializer_list<int> r1_to_r7) {
  LineOrderRolls r;
  int n = 1;
  for (int v : r1_to_r7) r[n++] = v;
  return r;
}

// Line orders from the layout rolls alone, on named slots.
TEST(LineOrders, AtTheirRollLimits) {
  const OrderedLines lines{.opener = "OPENER", .subject = "SUBJECT ", .action = "ACTION", .pronoun = "PRONOUN",
                           .and_line = "AND", .scene = "SCENE", .connective = "WELL,", .lead_in = "LEAD",
                           .link_word = "THAT", .conclusion = "END"};
  struct Case {
    LineOrderRolls r;
    LineOrder order;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      // R1 = 100: order A; R3 < 90: and, pronoun; R4 >= 50, R5 = 50: no connective.
      {rolls({100, 0, 89, 50, 50, 0, 0}), LineOrder::kA, {"OPENER", "SUBJECT ", "AND", "PRONOUN", "LEAD", "THAT END"}},
      // R3 = 90: pronoun, and, scene; R5 = 51 puts the connective in front.
      {rolls({100, 0, 90, 50, 51, 0, 0}), LineOrder::kA,
       {"OPENER", "SUBJECT ", "PRONOUN", "AND", "SCENE", "WELL, LEAD", "THAT END"}},
      // R1 = 101, R2 = 100: order B; R4 < 50: the lead-in alone whatever R5.
      {rolls({101, 100, 0, 49, 299, 0, 0}), LineOrder::kB, {"SUBJECT ", "ACTION", "AND", "PRONOUN", "LEAD", "THAT END"}},
      // R2 = 99: order C; R6 < 70: and, pronoun, scene; R3 and R5 do not matter.
      {rolls({101, 99, 299, 299, 299, 69, 299}), LineOrder::kC,
       {"LEAD", "THAT END", "SUBJECT ", "ACTION", "AND", "PRONOUN", "SCENE"}},
      // R6 = 70: pronoun, and, scene; R7 = 50: no connective; R7 = 51: one.
      {rolls({299, 0, 0, 0, 0, 70, 50}), LineOrder::kC,
       {"LEAD", "THAT END", "SUBJECT ", "ACTION", "PRONOUN", "AND", "SCENE"}},
      {rolls({299, 0, 0, 0, 0, 70, 51}), LineOrder::kC,
       {"LEAD", "THAT END", "SUBJECT ", "ACTION", "PRONOUN", "AND", "WELL, SCENE"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(line_order(c.r), c.order) << "R1=" << c.r[1] << " R2=" << c.r[2];
    testing::MemoryOut out;
    write_in_line_order(lines, c.r, out);
    EXPECT_EQ(out.lines(), c.lines) << "R1=" << c.r[1] << " R2=" << c.r[2];
  }
}

}  // namespace
}  // namespace verse
