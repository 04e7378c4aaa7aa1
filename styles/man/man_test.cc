#include <gtest/gtest.h>

#include <array>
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
using verse::testing::roll_at;
using verse::testing::state_for_roll;

constexpr std::string_view kMenu = verse::kMenuLine;

// ---- golden cases on a fixture table ----

// A word table with the man poem's lists in which every item is its list's
// name and its place ("PRED12"), and the places that the length retries need
// are padded with dots to a set length; so the cases hang on no stored words.
const verse::testing::FixtureTable& fixture_table() {
  static const verse::testing::FixtureTable table({
      {"WHO", lists::kWhoPhrase, 216, {{100, 40}}},  // who + what: 80 when both are padded
      {"WHAT", lists::kWhatPhrase, 200, {{100, 39}}},
      {"COMMENT", lists::kCommentLine, 203},
      {"PRED", lists::kPredicate, 207, {{100, 40}}},  // "HE " + predicate + circumstance: 80
      {"CIRC", lists::kCircumstance, 205, {{100, 36}}},
      {"LINK", lists::kFirstLinkLine, 187},
      {"SECOND", lists::kSecondPredicate, 161, {{80, 40}}},  // "HE " or "AND " + second + reason: 80 or 81
      {"REASON", lists::kReasonPhrase, 162, {{80, 36}}},
      {"CONJ", lists::kConjunction, 30, {{15, 20}}},  // conjunction + motion + place: 80
      {"MOTION", lists::kMotionPhrase, 166, {{80, 29}}},
      {"PLACE", lists::kPlacePhrase, 160, {{80, 29}}},
      {"OUTCOME", lists::kOutcomeLine, 132},
      {"WHY", lists::kExplanationLine, 114},
      {"TAG", lists::kTag, 65, {{30, 20}}},  // tag + things + fate: 80, or 79
      {"THINGS", lists::kThingsPhrase, 177, {{90, 29}}},
      {"FATE", lists::kFatePhrase, 157, {{50, 29}, {100, 28}}},
      {"IF", lists::kConditionLine, 149},
  });
  return table;
}
const verse::WordTable& fixture() { return fixture_table().table(); }

// A line written as its pieces: "HE PRED12 CIRC140" reads the fixture's
// items at those places; other words stand as they are.
std::string line(std::string_view pieces) { return fixture_table().line(pieces); }

// A fixed clock that keeps the generator's state at the clock seed.
struct SeedWatch : verse::Clock {
  verse::TimeOfDay time_of_day() override {
    states.push_back(engine->state());
    return {12, 34, 56, 50};
  }
  const verse::Engine* engine = nullptr;
  std::vector<std::uint32_t> states;
};

// The poem composed on the fixture from a state, and the draws before the clock seed.
struct OnFixture {
  ManPoem poem;
  int draws = -1;
};
OnFixture compose_on_fixture(std::uint32_t state) {
  SeedWatch clock;
  verse::Engine e(fixture(), clock);
  clock.engine = &e;
  e.set_state(state);
  OnFixture c;
  compose_man_poem(c.poem, e);
  EXPECT_EQ(clock.states.size(), 1u) << "one clock seed, after the condition line";
  if (!clock.states.empty()) c.draws = verse::testing::draws_between(state, clock.states[0], 200);
  return c;
}

// A poem checked by hand against the composition's steps: from its start
// state, the ten lines in poem order, the title, the half order roll (the
// clock seed at 12:34:56.50), and the draws before the clock seed (23 with
// no rebuilt line). `rejected` is the attempt that a rebuilt line threw away.
struct ManCase {
  const char* shows;
  std::uint32_t state;
  std::array<const char*, 10> lines;
  const char* title;
  int half_order_roll;
  int draws;
  const char* rejected = nullptr;
};

TEST(ManCompose, GoldenPoems) {
  const ManCase cases[] = {
      {"place phrase for the title; he line with its circumstance; AND then HE; reason and tag in; second half first",
       0x0001C2,
       {"WHO206 WHAT65", "COMMENT42", "HE PRED117 CIRC134", "AND LINK27", "HE SECOND107 REASON52",
        "CONJ19 MOTION39 PLACE88", "OUTCOME52", "WHY29", "TAG51 THINGS143 FATE17", "IF48"},
       "PLACE88",
       76,
       23},
      {"who phrase for the title; he line without circumstance; HE then AND; reason and tag left out; in order",
       0x000002,
       {"WHO160 WHAT123", "COMMENT83", "HE PRED159", "HE LINK164", "AND SECOND127", "CONJ3 MOTION28 PLACE122",
        "OUTCOME53", "WHY13", "THINGS112 FATE74", "IF130"},
       "WHO160",
       171,
       23},
      {"who line rebuilt: who and what phrase drawn again, the title follows the new who phrase",
       0x00001E,
       {"WHO125 WHAT113", "COMMENT5", "HE PRED178 CIRC87", "AND LINK5", "HE SECOND110 REASON80",
        "CONJ29 MOTION42 PLACE74", "OUTCOME70", "WHY2", "THINGS64 FATE122", "IF129"},
       "WHO125",
       82,
       25,
       "WHO96 WHAT32"},
      {"he line rebuilt from its predicate",
       0x000005,
       {"WHO153 WHAT199", "COMMENT174", "HE PRED106", "AND LINK39", "HE SECOND38", "CONJ29 MOTION163 PLACE133",
        "OUTCOME37", "WHY17", "THINGS70 FATE22", "IF57"},
       "WHO153",
       199,
       26,
       "HE PRED73 CIRC9"},
      {"second link line rebuilt from its second predicate: the link word AND stays",
       0x000004,
       {"WHO156 WHAT173", "COMMENT143", "HE PRED171", "HE LINK24", "AND SECOND30", "CONJ4 MOTION20 PLACE94",
        "OUTCOME97", "WHY105", "TAG24 THINGS39 FATE87", "IF128"},
       "WHO156",
       125,
       26,
       "AND SECOND26 REASON58"},
      {"journey line rebuilt from its conjunction; the second attempt sets the title",
       0x0000A1,
       {"WHO10 WHAT148", "COMMENT23", "HE PRED168", "AND LINK131", "HE SECOND90", "CONJ2 MOTION23 PLACE132",
        "OUTCOME25", "WHY16", "TAG47 THINGS161 FATE152", "IF99"},
       "PLACE132",
       233,
       27,
       "CONJ3 MOTION42 PLACE75"},
      {"a rejected journey attempt set the title; the kept one does not take it back",
       0x000018,
       {"WHO110 WHAT80", "COMMENT140", "HE PRED82", "AND LINK128", "HE SECOND146", "CONJ10 MOTION62 PLACE108",
        "OUTCOME55", "WHY85", "TAG47 THINGS57 FATE98", "IF40"},
       "PLACE7",
       172,
       27,
       "CONJ6 MOTION45 PLACE7"},
      {"fate line of 80 characters rebuilt from its tag",
       0x00000E,
       {"WHO133 WHAT26", "COMMENT40", "HE PRED23", "AND LINK76", "HE SECOND5 REASON142", "CONJ21 MOTION98 PLACE89",
        "OUTCOME94", "WHY112", "TAG64 THINGS77 FATE87", "IF53"},
       "WHO133",
       222,
       27,
       "TAG16 THINGS40 FATE27"},
      {"fate line of exactly 79 characters stays",
       0x000041,
       {"WHO16 WHAT118", "COMMENT163", "HE PRED14", "HE LINK80", "AND SECOND94 REASON53", "CONJ8 MOTION146 PLACE25",
        "OUTCOME71", "WHY21", "TAG4 THINGS45 FATE98", "IF135"},
       "PLACE25",
       246,
       23},
  };
  for (const ManCase& c : cases) {
    SCOPED_TRACE(c.shows);
    OnFixture got = compose_on_fixture(c.state);
    auto lines = poem_lines(got.poem);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(lines[i], line(c.lines[i])) << "line " << i + 1;
    EXPECT_EQ(got.poem.title, line(c.title));
    EXPECT_EQ(got.poem.half_order_roll, c.half_order_roll);
    EXPECT_EQ(got.draws, c.draws);
    if (c.rejected) {
      EXPECT_GT(line(c.rejected).size(), kMaxLine) << "the rejected attempt is too long";
    }
  }
}

// Each of the composition's rolls at both sides of its limit: the line it
// shapes, from a state whose poem rebuilds no line.
TEST(ManCompose, RollsAtTheirLimits) {
  struct Case {
    const char* roll;
    std::uint32_t state;
    std::vector<std::pair<int, int>> rolls;          // draw number (of the 23 before the clock seed), value
    std::vector<std::pair<int, const char*>> lines;  // line number, pieces
    const char* title = nullptr;
  };
  const Case cases[] = {
      {"circumstance", 0xE953B0, {{6, 149}}, {{3, "HE PRED104 CIRC42"}}},
      {"circumstance", 0x956672, {{6, 150}}, {{3, "HE PRED23"}}},
      {"reason phrase", 0x3E46C9, {{12, 80}}, {{5, "HE SECOND38"}}},
      {"reason phrase", 0x26169F, {{12, 81}}, {{5, "HE SECOND125 REASON35"}}},
      {"place title", 0x51374A, {{16, 89}}, {{6, "CONJ4 MOTION152 PLACE92"}}, "PLACE92"},
      {"place title", 0x913A40, {{16, 90}}, {{6, "CONJ15 MOTION76 PLACE132"}}, "WHO169"},
      {"tag", 0xD56FBD, {{22, 174}}, {{9, "TAG31 THINGS75 FATE96"}}},
      {"tag", 0xFD5C51, {{22, 175}}, {{9, "THINGS177 FATE123"}}},
      {"link words", 0x8262EC, {{7, 199}, {9, 199}}, {{4, "AND LINK113"}, {5, "HE SECOND126 REASON120"}}},
      {"link words", 0xDD64B7, {{7, 199}, {9, 200}}, {{4, "AND LINK2"}, {5, "HE SECOND128 REASON90"}}},
      {"link words", 0xF47285, {{7, 200}, {9, 199}}, {{4, "HE LINK44"}, {5, "AND SECOND108 REASON117"}}},
      {"link words", 0x1874E9, {{7, 200}, {9, 200}}, {{4, "HE LINK21"}, {5, "HE SECOND4"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.roll) + " " + std::to_string(c.rolls[0].second));
    for (auto [draw, value] : c.rolls)
      EXPECT_EQ(roll_at(c.state, draw, 300), value) << "the case's own state, draw " << draw;
    OnFixture got = compose_on_fixture(c.state);
    EXPECT_EQ(got.draws, 23);
    auto lines = poem_lines(got.poem);
    for (auto [n, pieces] : c.lines) EXPECT_EQ(lines[n - 1], line(pieces)) << "line " << n;
    if (c.title) {
      EXPECT_EQ(got.poem.title, line(c.title));
    }
  }
}

// The poem the stored table gives from a state.
ManPoem compose_from(std::uint32_t state) {
  verse::FixedClock clock({12, 34, 56, 50});
  verse::Engine e(words(), clock);
  e.set_state(state);
  ManPoem p;
  compose_man_poem(p, e);
  return p;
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
    EXPECT_EQ(out.lines(), want) << "half order roll " << roll;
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
