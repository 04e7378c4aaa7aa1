// The generator states the tests start from: a state found for a roll must
// give that roll, and stepping back must undo a draw.
#include "tests/fakes.h"

#include <gtest/gtest.h>

namespace verse::testing {
namespace {

TEST(Fakes, StateForRollGivesTheRoll) {
  for (int k : {2, 7, 300, 357, 624})
    for (int v : {0, 1, k / 2, k - 1}) {
      RandomSource rng;
      rng.set_state(state_for_roll(k, v));
      EXPECT_EQ(rng.roll(k), v) << k << " " << v;
    }
}

TEST(Fakes, StateBeforeUndoesDraws) {
  for (std::uint32_t s : {0u, 1u, 0x050000u, 0xFFFFFFu}) {
    EXPECT_EQ(state_after(state_before(s, 5), 5), s);
    EXPECT_EQ(draws_between(state_before(s, 5), s, 10), 5);
  }
}

}  // namespace
}  // namespace verse::testing
