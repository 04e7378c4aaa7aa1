#include <gtest/gtest.h>

#include <array>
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
  // Positions count from 1, so n = 1 is the first item after the key and n = 0 gives an empty
  // view.
  verse::WordCursor cursor(words());
  cursor.restore(list);
  std::string_view it;
  for (int i = 0; i < n; ++i) it = cursor.next_item();
  return it;
}

// The first k items as a set, for membership tests; repeated items merge, so it can hold fewer
// than k.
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
        // Each candidate time gets a fresh engine, so no draw from an earlier trial affects this
        // one.
        verse::FixedClock clock(t);
        verse::Engine e(words(), clock);
        e.clock_seed();
        // These steps mirror the opening of compose_haiku: clock seed, a roll of 500 plus the
        // hour, reseed, then the pattern roll. A change of that order there has to be made here
        // too, or the times found no longer lead to pattern n.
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
    // Spreads the rounds over hours 0 to 8; i = 2999 gives 8:19:59.93. The engine is kept between
    // rounds, but clock_seed runs again in each.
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
  // The state is not reset here, so it runs on from round to round and gives the 500 rounds their
  // variety.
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

// A word table with the haiku's picked lists, each as long as the stored
// one, in which every item is its list's key and its place ("8528:3"); so
// the two overruns of set 14b read into the next lists as they do there.
// A few items begin with the prefixes of the retries ("AS 1639:2").
const verse::WordTable& fixture() {
  static const std::pair<unsigned, int> kLists[] = {
      {1639, 34},  {1647, 44},  {2230, 42},  {2241, 40},  {2254, 33},  {2262, 33},  {2270, 34},  {2620, 33},
      {2628, 34},  {2639, 35},  {2948, 37},  {2957, 33},  {2968, 33},  {3318, 34},  {3327, 35},  {3337, 34},
      {3646, 33},  {3654, 33},  {3665, 31},  {3974, 30},  {3981, 37},  {3991, 30},  {4320, 30},  {4326, 30},
      {4334, 30},  {4718, 19},  {4723, 16},  {4728, 15},  {5034, 18},  {5039, 17},  {5045, 16},  {5426, 17},
      {5431, 17},  {5437, 17},  {5744, 19},  {5749, 15},  {5754, 15},  {6100, 15},  {6104, 15},  {6110, 15},
      {6452, 15},  {6457, 15},  {6462, 15},  {7516, 11},  {7519, 10},  {7523, 10},  {7828, 11},  {7831, 10},
      {7834, 10},  {8138, 10},  {8141, 11},  {8145, 10},  {8528, 10},  {8531, 13},  {8535, 10},  {8840, 10},
      {8843, 10},  {8847, 10},  {9176, 11},  {9179, 10},  {9183, 10},  {9592, 11},  {9595, 11},  {9599, 10},
      {10051, 20}, {10057, 17}, {10063, 18}, {10370, 13}, {10373, 11}, {10377, 11}, {10798, 11}, {10801, 11},
      {10805, 11}, {11110, 12}, {11113, 12}, {11117, 12}, {11460, 10}, {11463, 9},  {11467, 10},
  };
  static const verse::testing::OwnedTable table([] {
    std::string source;
    for (auto [key, items] : kLists) {
      source += std::to_string(key);
      for (int n = 1; n <= items; ++n) {
        // The prefixes the retries look for: "AS " on pattern 1's own list,
        // "AT " and "AS " on the first and last lists of set 14c.
        std::string prefix = key == 1639 && n <= 5                     ? "AS "
                             : (key == 10051 || key == 10063) && n <= 3 ? "AT "
                             : (key == 10051 || key == 10063) && n <= 6 ? "AS "
                                                                        : "";
        source += (n == 1 ? " " : ", ") + prefix + std::to_string(key) + ":" + std::to_string(n);
      }
      source += '\n';
    }
    return source;
  }());
  return table.table();
}

// Every path of the patterns that choose one, at both sides of each roll's
// limit, on the fixture: the three lines show the lists the path takes and,
// after a seed, that the seed was taken. A clock seed reads the case's time.
TEST(HaikuCompose, PathsAtTheirRollLimits) {
  struct Case {
    const char* roll;
    int value;
    int pattern;
    std::uint32_t state;
    std::vector<std::pair<int, int>> drawn;  // draw number, roll(300): those before any seed
    std::array<const char*, 3> lines;
    verse::TimeOfDay time = {12, 0, 0, 0};
  };
  const Case cases[] = {
      // 1: clock seed, first, middle, the roll, the last line.
      {"pattern 1 last line", 89, 1, 0x000066, {}, {"1639:16", "1647:19", "2639:11"}},
      {"pattern 1 last line", 90, 1, 0x000082, {}, {"1639:31", "1647:25", "1639:28"}, {12, 0, 0, 3}},
      // The last line picks the first line's item 6 again: all over, from the clock seed.
      {"pattern 1 starting over", 90, 1, 0x00001D, {}, {"1639:31", "1647:22", "1639:8"}, {12, 0, 0, 66}},
      // Both "AS ": a new last line only (item 5, then item 19).
      {"pattern 1 prefix retry", 90, 1, 0x0000CC, {}, {"AS 1639:2", "1647:17", "1639:19"}, {12, 0, 6, 32}},
      {"pattern 2 last line", 89, 2, 0x000008, {{3, 89}}, {"3318:22", "3327:13", "3665:30"}},
      {"pattern 2 last line", 90, 2, 0x00018D, {{3, 90}}, {"3318:17", "3327:22", "3337:19"}},
      // 4: clock seed, then the roll.
      {"pattern 4 pair", 149, 4, 0x000005, {}, {"2230:7", "2241:34", "2254:2"}},
      {"pattern 4 pair", 150, 4, 0x0000A7, {}, {"2262:9", "2270:28", "2254:12"}, {12, 0, 0, 3}},
      {"pattern 7 roll 1", 200, 7, 0x000009, {{1, 200}, {2, 149}}, {"8528:5", "8531:7", "8535:3"}},
      {"pattern 7 roll 1", 201, 7, 0x0000C4, {{1, 201}}, {"8840:2", "8843:4", "8847:4"}},
      {"pattern 7 roll 2", 150, 7, 0x0002D0, {{1, 22}, {2, 150}}, {"8528:5", "8531:4", "8535:5"}},
      {"pattern 7 roll 2", 151, 7, 0x0004F9, {{1, 50}, {2, 151}}, {"9176:11", "9179:10", "9183:9"}},  // clock seed
      {"pattern 8 roll 1", 100, 8, 0x000315, {{1, 100}, {2, 70}}, {"7516:9", "7519:8", "7523:6"}},
      {"pattern 8 roll 1", 101, 8, 0x000028, {{1, 101}}, {"7828:5", "7831:1", "7834:9"}},
      {"pattern 8 roll 2", 150, 8, 0x0002D0, {{1, 22}, {2, 150}}, {"7516:6", "7519:3", "7523:5"}},
      {"pattern 8 roll 2", 151, 8, 0x0004F9, {{1, 50}, {2, 151}}, {"8138:10", "8141:7", "8145:4"}},
      {"pattern 9 set", 150, 9, 0x00018F, {{1, 150}}, {"6100:13", "6104:10", "6110:10"}},
      {"pattern 9 set", 151, 9, 0x000076, {{1, 151}}, {"6452:9", "6457:11", "6462:15"}},  // seed 250 of 850
      // 10: seed with floor(rnd × 7000), then the roll.
      {"pattern 10 set", 149, 10, 0x000034, {}, {"5744:6", "5749:7", "5754:15"}},  // seed 1460
      {"pattern 10 set", 150, 10, 0x00004B, {}, {"5426:5", "5431:8", "5437:3"}},   // seed 6741
      {"pattern 11 set", 150, 11, 0x00018F, {{1, 150}}, {"4718:17", "4723:14", "4728:5"}},  // seed 3183 of 5300
      {"pattern 11 set", 151, 11, 0x000076, {{1, 151}}, {"5034:6", "5039:12", "5045:2"}},
      {"pattern 14 roll 1", 99, 14, 0x000086, {{1, 99}}, {"10051:7", "10057:2", "10063:10"}},
      // Set 14c picks all three again while first and last line share "AT " or "AS ".
      {"set 14c prefix retry", 99, 14, 0x0019C2, {{1, 99}}, {"10051:9", "10057:15", "10063:18"}},  // AT 2, AT 2
      {"set 14c prefix retry", 98, 14, 0x0000E4, {{1, 98}}, {"AS 10051:5", "10057:17", "10063:11"}},  // AS 5, AS 4
      {"set 14c prefix retry", 97, 14, 0x0028C1, {{1, 97}}, {"AT 10051:1", "10057:13", "AS 10063:5"}},  // stays
      {"pattern 14 roll 1", 100, 14, 0x000141, {{1, 100}, {2, 297}}, {"9592:11", "9595:3", "9599:10"}},  // clock seed
      {"pattern 14 roll 2", 149, 14, 0x000009, {{1, 200}, {2, 149}}, {"10370:6", "10373:6", "10377:3"}},
      {"pattern 14 roll 2", 150, 14, 0x000281, {{1, 275}, {2, 150}}, {"9592:8", "9595:7", "9599:1"}},
      {"pattern 15 roll 1", 89, 15, 0x0000E7, {{1, 89}}, {"11110:8", "11113:7", "11117:10"}},
      {"pattern 15 roll 1", 90, 15, 0x000089, {{1, 90}, {2, 210}}, {"10798:6", "10801:5", "10805:3"}},  // seed 729 of 6000
      {"pattern 15 roll 2", 149, 15, 0x000009, {{1, 200}, {2, 149}}, {"11460:5", "11463:5", "11467:7"}},  // seed 1080 of 4500
      {"pattern 15 roll 2", 150, 15, 0x000281, {{1, 275}, {2, 150}}, {"10798:8", "10801:5", "10805:9"}},  // seed 3122
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.roll) + " at " + std::to_string(c.value));
    for (auto [draw, value] : c.drawn) {
      int got = verse::testing::roll_at(c.state, draw, 300);
      EXPECT_EQ(got, value) << "the case's own state, draw " << draw;
    }
    verse::FixedClock clock(c.time);
    verse::Engine e(fixture(), clock);
    e.set_state(c.state);
    Haiku h;
    run_haiku_pattern(c.pattern, h, e);
    EXPECT_EQ(h.first_line, c.lines[0]);
    EXPECT_EQ(h.middle_line, c.lines[1]);
    EXPECT_EQ(h.last_line, c.lines[2]);
  }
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
