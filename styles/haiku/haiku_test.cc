#include <gtest/gtest.h>

#include <set>

#include "styles/haiku/haiku_poem.h"
#include "styles/haiku/haiku_lists.h"
#include "tests/rig.h"

namespace haiku {
namespace {

using verse::testing::crlf_lines;
using verse::testing::Rig;
using verse::testing::state_for_roll;

// The n-th item counted from a list's key (overruns included).
std::string_view item(unsigned list, int n) {
  verse::WordCursor cursor(words());
  cursor.restore(list);
  std::string_view it;
  for (int i = 0; i < n; ++i) it = cursor.next_item();
  return it;
}

std::set<std::string_view> items(unsigned list, int k) {
  std::set<std::string_view> out;
  for (int n = 1; n <= k; ++n) out.insert(item(list, n));
  return out;
}

// A clock time, from `from` hundredths after midnight on, whose first
// pattern draw, from the program's start state, is n.
verse::TimeOfDay time_drawing_pattern(int n, int from = 0) {
  return verse::testing::first_time(
      [n](const verse::TimeOfDay& t) {
        verse::FixedClock clock(t);
        verse::Engine e(words(), clock);
        e.clock_seed();
        float p = static_cast<float>(e.roll(500)) + static_cast<float>(e.clock_hour());
        e.seed(p);
        return e.roll(15) + 1 == n;
      },
      from);
}

TEST(HaikuCompose, FirstDrawOfThirteenGivesTheSameHaikuWhateverTheClock) {
  // The second time from another hour of the day.
  verse::TimeOfDay times[] = {time_drawing_pattern(13), time_drawing_pattern(13, 15 * 360000)};
  for (const auto& t : times) {
    verse::FixedClock clock(t);
    verse::Engine e(words(), clock);
    e.clock_seed();
    Haiku h;
    compose_haiku(h, e);
    EXPECT_EQ(h.first_line, item(4320, 26));
    EXPECT_EQ(h.middle_line, item(4326, 4));
    EXPECT_EQ(h.last_line, item(4334, 23));
    EXPECT_EQ(h.pattern_number, 13.0f);
  }
}

TEST(HaikuCompose, LinesAlwaysDifferPairwise) {
  verse::FixedClock clock({6, 0, 0, 0});
  verse::Engine e(words(), clock);
  for (int i = 0; i < 3000; ++i) {
    clock.time = {i / 360 % 24, i / 6 % 60, i % 60, i * 7 % 100};
    e.clock_seed();
    Haiku h;
    compose_haiku(h, e);
    EXPECT_NE(h.first_line, h.middle_line);
    EXPECT_NE(h.first_line, h.last_line);
    EXPECT_NE(h.middle_line, h.last_line);
    EXPECT_GE(h.pattern_number, 1.0f);
    EXPECT_LE(h.pattern_number, 15.0f);
  }
}

TEST(HaikuCompose, PatternOneKeepsItsFirstAndLastLineApart) {
  auto late = items(2639, 35);
  verse::FixedClock clock;
  verse::Engine e(words(), clock);
  for (int i = 0; i < 3000; ++i) {
    clock.time = {i / 3600 % 24, i / 60 % 60, i % 60, i * 13 % 100};
    e.set_state(static_cast<std::uint32_t>(i));
    Haiku h;
    run_haiku_pattern(1, h, e);
    EXPECT_NE(h.first_line, h.last_line);
    if (h.first_line.starts_with("AS ") && h.last_line.starts_with("AS ")) {
      EXPECT_TRUE(late.count(h.last_line)) << "both AS only on the path to list 2639";
    }
  }
}

TEST(HaikuCompose, PatternFourTakesItsLastLineFromOneList) {
  auto last = items(2254, 33);
  verse::FixedClock clock;
  verse::Engine e(words(), clock);
  std::set<std::string_view> firsts;
  for (int i = 0; i < 500; ++i) {
    clock.time = {12, i / 60 % 60, i % 60, i % 100};
    Haiku h;
    run_haiku_pattern(4, h, e);
    EXPECT_TRUE(last.count(h.last_line));
    firsts.insert(h.first_line);
  }
  // Both pairs come up.
  auto a = items(2230, 41), b = items(2262, 33);
  bool from_a = false, from_b = false;
  for (auto f : firsts) from_a |= a.count(f) > 0, from_b |= b.count(f) > 0;
  EXPECT_TRUE(from_a && from_b);
}

TEST(HaikuCompose, DrawOrderOfPatternFive) {
  // One draw for the seed value, the seed, then three picks.
  verse::FixedClock clock;
  verse::Engine e(words(), clock);
  std::uint32_t start = state_for_roll(5000, 1234);
  e.set_state(start);
  Haiku h;
  run_haiku_pattern(5, h, e);
  verse::Engine f(words(), clock);
  f.set_state(start);
  EXPECT_EQ(f.roll(5000), 1234);
  f.seed(1234);
  EXPECT_EQ(h.first_line, f.pick(lists::kThingInView));
  EXPECT_EQ(h.middle_line, f.pick(lists::kWhatItIsOrDoes));
  EXPECT_EQ(h.last_line, f.pick(lists::kTimePlaceOrAside));
  EXPECT_EQ(e.state(), f.state());
}

TEST(HaikuTable, SetFourteenBOverrunsIntoTheNextLists) {
  verse::FixedClock clock;
  verse::Engine e(words(), clock);
  e.set_state(state_for_roll(12, 11));
  EXPECT_EQ(e.pick(lists::kSet14b.middle), "DRIFTS THROUGH THE MIRROR");
  e.set_state(state_for_roll(12, 11));
  EXPECT_EQ(e.pick(lists::kSet14b.last), "A YOUNG BAMBOO LEAF");
}

struct HaikuRun : verse::testing::StyleRun<Haiku> {
  explicit HaikuRun(verse::TimeOfDay t = {12, 34, 56, 50}) : StyleRun(words(), haiku_style, t) {}
};

TEST(HaikuRun, ScreenRowsAndCopies) {
  HaikuRun run;
  run.rig.keys.type("PxSHAIKU.TXT\rM");
  run.rig.run(run.style);
  const auto& first = run.rig.keys.screens_at_wait.front();
  EXPECT_EQ(first[3], "HAIKU");
  EXPECT_EQ(first[5], run.poem.first_line);
  EXPECT_EQ(first[6], run.poem.middle_line);
  EXPECT_EQ(first[7], run.poem.last_line);
  for (int r : {8, 9, 10, 11}) EXPECT_EQ(first[r], "");
  EXPECT_EQ(first[12], verse::kMenuLine);
  std::vector<std::string> copy = {"", "", "", "HAIKU", "", std::string(run.poem.first_line),
                                   std::string(run.poem.middle_line), std::string(run.poem.last_line), "", ""};
  EXPECT_EQ(crlf_lines(run.rig.devices.printed[1]), copy);
  EXPECT_EQ(crlf_lines(run.rig.devices.files["HAIKU.TXT"]), copy);
  for (const auto& screen : run.rig.keys.screens_at_wait)
    for (const auto& row : screen) {
      EXPECT_EQ(row.find("PRINTING"), std::string::npos);
      EXPECT_EQ(row.find("SAVING"), std::string::npos);
    }
  EXPECT_EQ(run.rig.keys.screens_at_wait.back(), first);  // the same haiku again
}

// "A" runs the whole start sequence again: a new clock seed, then the
// compose operation's new start seed before its pattern draw.
TEST(HaikuRun, SameStyleTakesNewSeeds) {
  HaikuRun run;  // at 12:34:56.50: a clock seed sets bits 8 to 23 to 0x5EF6
  std::vector<std::uint32_t> at_compose, after_compose;
  verse::Style style = run.style;
  style.compose = [&](verse::Engine& e) {
    at_compose.push_back(e.state());
    compose_haiku(run.poem, e);
    after_compose.push_back(e.state());
  };
  run.rig.keys.type("AM");
  run.rig.run(style);
  const auto& waits = run.rig.keys.screens_at_wait;
  ASSERT_EQ(waits.size(), 2u);
  ASSERT_EQ(at_compose.size(), 2u);
  EXPECT_EQ(at_compose[0], 0x5EF600u) << "the first poem: the clock seed over the start state";
  EXPECT_EQ(at_compose[1], 0x5EF600u | (after_compose[0] & 0xFF)) << "the second poem: a clock seed after \"A\"";
  EXPECT_NE(after_compose[0] & 0xFFFF00, 0x5EF600u);
  EXPECT_EQ(waits[1][3], "HAIKU");

  // The start seed: floor(rnd × 500) + the hour, then the pattern draw.
  verse::RandomSource r;
  r.set_state(at_compose[1]);
  int start_seed = r.roll(500) + 12;
  r.seed(start_seed);
  int n = r.roll(15) + 1;
  verse::FixedClock clock({12, 34, 56, 50});
  verse::Engine e(words(), clock);
  e.set_state(r.state());
  Haiku want;
  run_haiku_pattern(n, want, e);
  ASSERT_TRUE(want.first_line != want.middle_line && want.first_line != want.last_line &&
              want.middle_line != want.last_line)
      << "the case no longer shows it: pattern " << n << " is drawn again";
  EXPECT_EQ(waits[1][5], want.first_line) << "pattern " << n << " after the start seed " << start_seed;
  EXPECT_EQ(waits[1][6], want.middle_line);
  EXPECT_EQ(waits[1][7], want.last_line);
}

}  // namespace
}  // namespace haiku
