#include <gtest/gtest.h>

#include <functional>

#include "styles/man/man_poem.h"
#include "styles/man/man_lists.h"
#include "tests/rig.h"

namespace man {
namespace {

using verse::testing::crlf_lines;
using verse::testing::first_state;
using verse::testing::MemoryOut;
using verse::testing::Rig;
using verse::testing::state_after;
using verse::testing::state_for_roll;

constexpr std::string_view kMenu = "<P>RINT, <S>AVE, S<A>ME STYLE, <M>AIN MENU";

// The pieces with one blank between each two.
std::string cat(std::initializer_list<std::string_view> pieces) {
  std::string s;
  bool first = true;
  for (std::string_view p : pieces) {
    if (!first) s += ' ';
    s += p;
    first = false;
  }
  return s;
}

// The poem the draws from a state give when no line is rebuilt, written out
// step by step in the order the composition takes its draws.
struct Straight {
  std::string line[11];  // lines 1 to 10
  std::string_view who, place;
  bool place_title = false;
  int half_order_roll = 0;
};

Straight straight_poem(std::uint32_t state, verse::TimeOfDay t = {12, 34, 56, 50}) {
  verse::FixedClock clock(t);
  verse::Engine m(words(), clock);
  m.set_state(state);
  Straight s;
  s.who = m.pick(lists::kWhoPhrase);
  std::string_view what = m.pick(lists::kWhatPhrase);
  s.line[1] = cat({s.who, what});
  s.line[2] = m.pick(lists::kCommentLine);
  std::string_view predicate = m.pick(lists::kPredicate);
  std::string_view circumstance = m.pick(lists::kCircumstance);
  s.line[3] = m.roll(300) < 150 ? cat({"HE", predicate, circumstance}) : cat({"HE", predicate});
  std::string_view first_word = m.roll(300) < 200 ? "AND" : "HE";
  s.line[4] = cat({first_word, m.pick(lists::kFirstLinkLine)});
  bool and_roll = m.roll(300) < 200;
  std::string_view second_word = and_roll && first_word != "AND" ? "AND" : "HE";
  std::string_view second_predicate = m.pick(lists::kSecondPredicate);
  std::string_view reason = m.pick(lists::kReasonPhrase);
  s.line[5] = m.roll(300) > 80 ? cat({second_word, second_predicate, reason}) : cat({second_word, second_predicate});
  std::string_view conjunction = m.pick(lists::kConjunction);
  std::string_view motion = m.pick(lists::kMotionPhrase);
  s.place = m.pick(lists::kPlacePhrase);
  s.place_title = m.roll(300) < 90;
  s.line[6] = cat({conjunction, motion, s.place});
  s.line[7] = m.pick(lists::kOutcomeLine);
  s.line[8] = m.pick(lists::kExplanationLine);
  std::string_view tag = m.pick(lists::kTag);
  std::string_view things = m.pick(lists::kThingsPhrase);
  std::string_view fate = m.pick(lists::kFatePhrase);
  s.line[9] = m.roll(300) < 175 ? cat({tag, things, fate}) : cat({things, fate});
  s.line[10] = m.pick(lists::kConditionLine);
  m.clock_seed();
  s.half_order_roll = m.roll(300);
  return s;
}

bool fits(const Straight& s, int from = 1, int to = 10) {
  for (int i = from; i <= to; ++i)
    if (s.line[i].size() > kMaxLine) return false;
  return true;
}

ManPoem compose_from(std::uint32_t state) {
  verse::FixedClock clock({12, 34, 56, 50});
  verse::Engine e(words(), clock);
  e.set_state(state);
  ManPoem p;
  compose_man_poem(p, e);
  return p;
}

void expect_lines(const ManPoem& p, const Straight& s, int from, int to) {
  auto lines = poem_lines(p);
  for (int i = from; i <= to; ++i) EXPECT_EQ(lines[i - 1], s.line[i]) << "line " << i;
}

TEST(ManCompose, EveryDrawInItsStepsOrder) {
  // One poem whose place phrase takes the title and one whose who phrase keeps it.
  for (bool place_title : {true, false}) {
    std::uint32_t s = first_state([&](std::uint32_t s) {
      Straight st = straight_poem(s);
      return fits(st) && st.place_title == place_title;
    });
    Straight want = straight_poem(s);
    ManPoem p = compose_from(s);
    expect_lines(p, want, 1, 10);
    EXPECT_EQ(p.title, place_title ? want.place : want.who);
    EXPECT_EQ(p.half_order_roll, want.half_order_roll);
  }
}

// A state whose draw number `draw` (from 1) rolls `value` over 300 and that
// meets `want`, found by stepping the generator back from that draw.
std::uint32_t state_with_roll(int draw, int value, const std::function<bool(std::uint32_t)>& want) {
  // The states a draw can land on for the value run from the lowest one up.
  std::uint32_t after = state_after(state_for_roll(300, value), 1);
  for (; (static_cast<std::uint64_t>(after) * 300 >> 24) == static_cast<std::uint64_t>(value); ++after) {
    std::uint32_t s = verse::testing::state_before(after, draw);
    if (want(s)) return s;
  }
  ADD_FAILURE() << "no state rolls " << value << " at draw " << draw;
  return 0;
}

TEST(ManCompose, LayoutRollsAtTheirLimits) {
  struct Case {
    const char* roll;
    int draw;  // its place among the draws of a poem without rebuilt lines
    int value;
  };
  const Case cases[] = {{"circumstance", 6, 149},  {"circumstance", 6, 150},  {"first link word", 7, 199},
                        {"first link word", 7, 200}, {"second link word", 9, 199}, {"second link word", 9, 200},
                        {"reason phrase", 12, 80},   {"reason phrase", 12, 81},    {"place title", 16, 89},
                        {"place title", 16, 90},     {"tag", 22, 174},             {"tag", 22, 175}};
  for (const Case& c : cases) {
    std::uint32_t s = state_with_roll(c.draw, c.value, [](std::uint32_t s) { return fits(straight_poem(s)); });
    Straight want = straight_poem(s);
    ManPoem p = compose_from(s);
    SCOPED_TRACE(std::string(c.roll) + " " + std::to_string(c.value));
    expect_lines(p, want, 1, 10);
    EXPECT_EQ(p.title, want.place_title ? want.place : want.who);
  }
}

// A rebuilt line draws all of its steps again, so from that line on the poem
// is the one of the state the rejected attempt's draws lead to.
TEST(ManCompose, LongLinesAreRebuiltFromTheirFirstStep) {
  struct Case {
    int line;
    int attempt;  // draws of one attempt
  };
  for (Case c : {Case{1, 2}, Case{3, 3}, Case{5, 3}, Case{6, 4}, Case{9, 4}}) {
    std::uint32_t s = first_state([&](std::uint32_t s) {
      Straight first = straight_poem(s);
      if (first.line[c.line].size() <= kMaxLine || !fits(first, 1, c.line - 1)) return false;
      Straight second = straight_poem(state_after(s, c.attempt));
      // Room for either link word on a rebuilt line 5.
      return fits(second, c.line) && second.line[5].size() < kMaxLine;
    });
    Straight first = straight_poem(s), second = straight_poem(state_after(s, c.attempt));
    ManPoem p = compose_from(s);
    SCOPED_TRACE("line " + std::to_string(c.line));
    expect_lines(p, first, 1, c.line - 1);
    if (c.line == 5) {
      // The second link word stays: only the predicate and reason are drawn again.
      std::string word = first.line[5].substr(0, first.line[5].find(" "));
      std::string rest = second.line[5].substr(second.line[5].find(' '));
      EXPECT_EQ(p.second_link_line, word + rest);
      expect_lines(p, second, 6, 10);
    } else {
      expect_lines(p, second, c.line, 10);
    }
    if (c.line == 1) {
      EXPECT_EQ(p.title, second.place_title ? second.place : second.who);
    }
    EXPECT_EQ(p.half_order_roll, second.half_order_roll);
  }
}

TEST(ManCompose, SeventyNineCharactersStayEightyAreRebuilt) {
  for (std::size_t length : {std::size_t{79}, std::size_t{80}}) {
    std::uint32_t s = first_state([&](std::uint32_t s) {
      Straight first = straight_poem(s);
      return first.line[9].size() == length && fits(first, 1, 8) && fits(straight_poem(state_after(s, 4)), 9);
    });
    ManPoem p = compose_from(s);
    Straight want = length == 79 ? straight_poem(s) : straight_poem(state_after(s, 4));
    EXPECT_EQ(p.fate_line, want.line[9]) << length;
  }
}

// A rejected journey attempt that set the title leaves it, and a later
// attempt whose roll does not fire does not take it back.
TEST(ManCompose, TitleFromARejectedJourneyAttempt) {
  std::uint32_t s = first_state([](std::uint32_t s) {
    Straight first = straight_poem(s);
    if (first.line[6].size() <= kMaxLine || !first.place_title || !fits(first, 1, 5)) return false;
    Straight second = straight_poem(state_after(s, 4));
    return !second.place_title && fits(second, 6);
  });
  ManPoem p = compose_from(s);
  Straight first = straight_poem(s);
  EXPECT_EQ(p.title, first.place);
  EXPECT_NE(p.place_phrase, first.place);
  for (std::string_view line : poem_lines(p)) EXPECT_EQ(line.find(p.title), std::string_view::npos) << line;
}

TEST(ManCompose, SecondLinkLineBeginsWithAndOnlyAfterHe) {
  // The two link word rolls are the 7th and 9th draws.
  struct Case {
    bool first_below, second_below;
    const char *first_word, *second_word;
  };
  for (Case c : {Case{true, true, "AND", "HE"}, Case{true, false, "AND", "HE"}, Case{false, true, "HE", "AND"},
                 Case{false, false, "HE", "HE"}}) {
    std::uint32_t s = first_state([&](std::uint32_t s) {
      verse::RandomSource rng;
      rng.set_state(state_after(s, 6));
      bool first = rng.roll(300) < 200;
      rng.draw();
      bool second = rng.roll(300) < 200;
      return first == c.first_below && second == c.second_below && fits(straight_poem(s));
    });
    ManPoem p = compose_from(s);
    EXPECT_EQ(p.first_link_line.substr(0, p.first_link_line.find(' ')), c.first_word);
    EXPECT_EQ(p.second_link_line.substr(0, p.second_link_line.find(' ')), c.second_word);
  }
}

TEST(ManCompose, StoredItemsThatShapeTheirLines) {
  verse::FixedClock clock;
  verse::Engine e(words(), clock);
  // The top pick of the who phrases is the 215th item; the 216th never comes.
  e.set_state(state_for_roll(215, 214));
  EXPECT_EQ(e.pick(lists::kWhoPhrase), "THE MAN WHO PAINTS MY PORTRAIT");
  // The blank stored before its comma is not part of the item.
  e.set_state(state_for_roll(166, 6));
  EXPECT_EQ(e.pick(lists::kMotionPhrase), "YOU ARE FREE TO GO");
  // The empty 116th fate phrase: its line ends in a comma.
  e.set_state(state_for_roll(157, 115));
  EXPECT_EQ(e.pick(lists::kFatePhrase), "");

  ManPoem empty_fate = compose_from(first_state([](std::uint32_t s) { return compose_from(s).fate_phrase.empty(); }));
  EXPECT_EQ(empty_fate.fate_line.back(), ' ');
  EXPECT_TRUE(empty_fate.fate_line.ends_with(std::string(empty_fate.things_phrase) + " "));

  ManPoem so = compose_from(first_state([](std::uint32_t s) { return compose_from(s).conjunction == "SO,"; }));
  EXPECT_EQ(so.journey_line.substr(0, so.motion_phrase.size() + 4), "SO, " + std::string(so.motion_phrase));
}

TEST(ManBody, HalfOrderAtItsLimit) {
  ManPoem p;
  p.who_line = "1", p.comment_line = "2", p.he_line = "3", p.first_link_line = "4", p.second_link_line = "5";
  p.journey_line = "6", p.outcome_line = "7", p.explanation_line = "8", p.fate_line = "9", p.condition_line = "10";
  const std::vector<std::string> in_order = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
  const std::vector<std::string> second_first = {"6", "7", "8", "9", "10", "1", "2", "3", "4", "5"};
  for (auto [roll, want] : {std::pair{91, in_order}, std::pair{299, in_order}, std::pair{90, second_first},
                            std::pair{0, second_first}}) {
    p.half_order_roll = roll;
    MemoryOut out;
    write_man_poem(p, out);
    EXPECT_EQ(out.lines(), want) << roll;
  }
}

struct ManRunner : verse::testing::StyleRun<ManPoem> {
  explicit ManRunner(verse::TimeOfDay t) : StyleRun(words(), man_style, t) {}
};

// The first time of day from noon on whose first poem meets `want`.
verse::TimeOfDay find_time(const std::function<bool(const ManPoem&)>& want) {
  return verse::testing::find_time(words(), compose_man_poem, want);
}

std::vector<std::string> written(const ManPoem& p) {
  MemoryOut out;
  write_man_poem(p, out);
  return out.lines();
}

TEST(ManRun, ScreenRowsWithTheMenuWrittenOnTheScreen) {
  ManRunner run(find_time([](const ManPoem& p) { return second_half_first(p); }));
  EXPECT_FALSE(run.style.menu_through_channel);
  run.rig.keys.type("m");
  run.rig.run(run.style);
  ASSERT_EQ(run.rig.keys.screens_at_wait.size(), 1u);
  const auto& screen = run.rig.keys.screens_at_wait[0];
  std::vector<std::string> want = {"", "", "", run.poem.title, ""};
  for (const auto& line : written(run.poem)) want.push_back(line);
  want.insert(want.end(), {"", "", "", std::string(kMenu)});
  want.resize(25);
  EXPECT_EQ(screen, want);
  EXPECT_EQ(screen[5], run.poem.journey_line);  // the second half first
  for (const auto& row : run.rig.rows()) EXPECT_EQ(row, "");
}

TEST(ManRun, SavedAndPrintedCopiesHoldFifteenLines) {
  ManRunner run(find_time([](const ManPoem& p) { return !second_half_first(p) && p.title != p.who_phrase; }));
  run.rig.keys.type("SMAN.TXT\rpxM");
  run.rig.run(run.style);
  std::vector<std::string> want = {"", "", "", run.poem.title, ""};
  for (const auto& line : written(run.poem)) want.push_back(line);
  EXPECT_EQ(want[5], run.poem.who_line);
  EXPECT_EQ(crlf_lines(run.rig.devices.files["MAN.TXT"]), want);
  EXPECT_EQ(crlf_lines(run.rig.devices.printed[1]), want);
  // No screen-pass draws: every screen pass shows the same poem.
  const auto& waits = run.rig.keys.screens_at_wait;
  std::vector<std::vector<std::string>> menus;
  for (const auto& screen : waits)
    if (screen[18] == kMenu) menus.push_back(screen);
  ASSERT_EQ(menus.size(), 3u);
  EXPECT_EQ(menus[1], menus[0]);
  EXPECT_EQ(menus[2], menus[0]);
}

// Without a reset the slots carry over, yet each poem sets all of them.
TEST(ManRun, SameStyleComposesOverTheOldSlots) {
  ManRunner run({12, 0, 0, 0});
  EXPECT_FALSE(run.style.reset);
  EXPECT_TRUE(run.style.default_title.empty());
  run.rig.keys.type("aM");
  run.rig.run(run.style);
  const auto& waits = run.rig.keys.screens_at_wait;
  ASSERT_EQ(waits.size(), 2u);
  EXPECT_NE(waits[0], waits[1]);
  EXPECT_EQ(waits[1][3], run.poem.title);
  EXPECT_TRUE(run.poem.title == run.poem.who_phrase || run.poem.title == run.poem.place_phrase);
  EXPECT_EQ(std::vector<std::string>(waits[1].begin() + 5, waits[1].begin() + 15), written(run.poem));
}

}  // namespace
}  // namespace man
