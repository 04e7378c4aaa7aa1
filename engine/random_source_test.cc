#include "engine/random_source.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "tests/fakes.h"

namespace verse {
namespace {

TEST(RandomSource, FirstDrawsFromTheStartState) {
  RandomSource rng;
  EXPECT_EQ(rng.draw(), 0.7055475115776062f);
  EXPECT_EQ(rng.state(), 0xB49EC3u);
  EXPECT_EQ(rng.draw(), 0.5334240198135376f);
  EXPECT_EQ(rng.state(), 0x888E7Au);
  EXPECT_EQ(rng.draw(), 0.5795186161994934f);
  EXPECT_EQ(rng.state(), 0x945B55u);
}

TEST(RandomSource, SeedReplacesBitsEightToTwentyThree) {
  RandomSource rng;
  // As a double 13 is 0x402A000000000000: the top two 16-bit words XOR to 0x402A, which lands
  // above the start state's low byte 00.
  rng.seed(13);
  EXPECT_EQ(rng.state(), 0x402A00u);
  EXPECT_EQ(rng.draw(), 0.1684686541557312f);
  EXPECT_EQ(rng.state(), 0x2B20C3u);

  rng.set_state(0x1234AB);
  // The upper half of 45296.5 as a double is 0x40E61E10, and 0x40E6 XOR 0x1E10 = 0x5EF6.
  rng.seed(45296.5);
  EXPECT_EQ(rng.state(), 0x5EF6ABu);  // the low byte stays
  rng.seed(45296.5);
  EXPECT_EQ(rng.state(), 0x5EF6ABu);  // a second seed with no draw between changes nothing
  rng.seed(0);
  EXPECT_EQ(rng.state(), 0x0000ABu);
}

TEST(RandomSource, ClockSeedTakesSecondsRoundedOnceToSingle) {
  FixedClock clock({12, 34, 56, 50});
  RandomSource rng;
  rng.clock_seed(clock);
  EXPECT_EQ(rng.state(), 0x5EF600u);
  EXPECT_EQ(rng.draw(), 0.9950677752494812f);

  // Midnight seeds with 0, whose bits are all zero, so only the old low byte EF is left.
  clock.time = {0, 0, 0, 0};
  rng.set_state(0xABCDEF);
  rng.clock_seed(clock);
  EXPECT_EQ(rng.state(), 0x0000EFu);

  // Between 65536 and 131072 singles lie 1/128 apart, so 65536.06 goes to 65536.0625 and 86399.99
  // to 86399.9921875.
  EXPECT_EQ(clock_seconds({18, 12, 16, 6}), 65536.0625f);
  EXPECT_EQ(clock_seconds({23, 59, 59, 99}), 86399.9921875f);
  EXPECT_EQ(clock_seconds({12, 34, 56, 50}), 45296.5f);
  // The seed sees t as a single: t = 65536.0625 exactly, not 65536.06.
  RandomSource a, b;
  clock.time = {18, 12, 16, 6};
  a.clock_seed(clock);
  b.seed(65536.0625);
  EXPECT_EQ(a.state(), b.state());
}

TEST(RandomSource, ClockHourRoundsTheSeconds) {
  struct Case {
    TimeOfDay t;
    int hour;
  };
  // From 50 hundredths on, the second rounds up and may carry through the minutes into the hour;
  // the hour itself does not wrap from 24 to 0.
  for (const Case& c : std::array<Case, 5>{{{{0, 0, 0, 0}, 0},
                                            {{23, 59, 59, 49}, 23},
                                            {{23, 59, 59, 50}, 24},
                                            {{23, 59, 59, 99}, 24},
                                            {{9, 59, 59, 50}, 10}}}) {
    EXPECT_EQ(clock_hour(c.t), c.hour) << c.t.hours << ":" << c.t.minutes << ":" << c.t.seconds << "."
                                       << c.t.hundredths;
  }
}

// roll(k) = floor(state × k / 2^24) for the state after its draw, exactly:
// at each side of a limit, even where k / 300 has no exact single.
TEST(RandomSource, RollIsTheFloorOfTheExactProduct) {
  struct Case {
    int k;
    std::uint32_t after;  // the state the draw leaves
    int roll;
  };
  const Case cases[] = {
      {300, 0x000000, 0},   {300, 0xFFFFFF, 299}, {300, 0x7FFFFF, 149}, {300, 0x800000, 150},
      {300, 5592405, 99},   {300, 5592406, 100},  // 100 / 300 of 2^24 is 5592405.33
      {288, 10951793, 187}, {288, 10951794, 188},  // 188 / 288 of 2^24 is 10951793.78
      {2, 0x7FFFFF, 0},     {2, 0x800000, 1},     {7000, 0xFFFFFF, 6999}, {1, 0xFFFFFF, 0},
  };
  for (const Case& c : cases) {
    RandomSource rng;
    rng.set_state(testing::state_before(c.after));
    EXPECT_EQ(rng.roll(c.k), c.roll) << "roll(" << c.k << ") at state " << c.after;
    EXPECT_EQ(rng.state(), c.after);
  }
  RandomSource rng;
  rng.roll(1);  // k = 1 still draws
  EXPECT_EQ(rng.state(), 0xB49EC3u);
}

TEST(RandomSource, DrawArgumentForms) {
  RandomSource rng;
  // The size of a positive argument has no effect: 367 gives the same value as the first plain
  // draw.
  float v = rng.draw(367.0f);
  EXPECT_EQ(v, 0.7055475115776062f);
  EXPECT_EQ(rng.draw(0.0f), v);  // the last value again, state unchanged
  EXPECT_EQ(rng.state(), 0xB49EC3u);
  // A negative argument first sets the state from its bit pattern:
  // -1.0f is 0xBF800000: (0x800000 + 0xBF) mod 2^24 = 0x8000BF.
  rng.draw(-1.0f);
  RandomSource expect;
  expect.set_state(0x8000BF);
  expect.draw();
  EXPECT_EQ(rng.state(), expect.state());
}

TEST(RandomSource, DispatchReachesEveryEntry) {
  RandomSource rng;
  std::array<int, 8> hits{};
  std::array<std::function<void()>, 8> table;
  // Capturing i by value gives each entry its own counter, so an entry that is never dispatched
  // stays at 0.
  for (int i = 0; i < 8; ++i) table[i] = [&hits, i] { ++hits[i]; };
  for (int i = 0; i < 4000; ++i) dispatch(rng, table);
  for (int h : hits) EXPECT_GT(h, 0);
}

}  // namespace
}  // namespace verse
