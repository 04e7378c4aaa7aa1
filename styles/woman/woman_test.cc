#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/word_source.h"
#include "styles/woman/woman_poem.h"
#include "tests/rig.h"
#include "styles/woman/woman_lists.h"
#include "tests/table_check.h"

namespace woman {
namespace {

using verse::testing::check_table;
using verse::testing::crlf_lines;
using verse::testing::draws_between;
using verse::testing::ListFacts;
using verse::testing::MemoryOut;
using verse::testing::read_file;
using verse::testing::Rig;
using verse::testing::state_for_roll;
using verse::testing::trimmed;

const char* const kMenu = "<P>RINT, <S>AVE, S<A>ME STYLE, <M>AIN MENU";

// ---- the word table ----

TEST(WomanTable, AgreesWithItsLists) {
  const std::vector<std::string> address = {"REALLY", "SWEETIE", "HONEY", "BABY", "MISTER", "SILLY",
                                            "IF YOU THINK ABOUT IT", "CUTIE", "DARLING", "LITTLE DARLING",
                                            "YOU FOOL", "DEARIE", "PAL", "MY LOVE", "MY FRIEND", "AS USUAL",
                                            "OLD BUDDY", "BOSS", "DON'T YOU THINK?"};
  verse::testing::TableFacts facts{
      303, 2482, 2238, 4663,
      {ListFacts{.list = lists::kNoun, .first_line = 2238, .last_line = 2254, .items = 293,
                 .longest = 21, .different = 278, .quoted = 2,
                 .counts = {{"WOMAN", 4}, {"SHE-DEVIL", 1}, {"PREACHER'S WIFE", 1}, {"LADY", 2}}},
       ListFacts{.list = lists::kDeterminer, .first_line = 2255, .last_line = 2255, .items = 23,
                 .longest = 13, .different = 13, .quoted = 0,
                 .full = {"A", "THE", "A CERTAIN", "A PARTICULAR", "A CERTAIN", "ANOTHER", "ONE MORE", "YOUR",
                          "THIS", "THE", "STILL ANOTHER", "YET ANOTHER", "THE", "THAT", "THIS", "A CERTAIN", "A",
                          "THE", "A", "A SINGLE", "AN INDIVIDUAL", "THE", "THAT"}},
       ListFacts{.list = lists::kQualifier, .first_line = 2256, .last_line = 2292, .items = 349,
                 .longest = 37, .different = 343, .quoted = 0, .counts = {{"OF THIS CITY", 1}}},
       ListFacts{.list = lists::kPredicate, .first_line = 2293, .last_line = 2372, .items = 618, .overrun = 6,
                 .longest = 50, .different = 609, .quoted = 1,
                 .at = {{619, "REALLY"}, {620, "SWEETIE"}, {621, "HONEY"}, {622, "BABY"}, {623, "MISTER"},
                        {624, "SILLY"}},
                 .counts = {{"NEEDS YOU, WANTS YOU", 1}, {"REMEMBERS YOU WELL", 2}}},
       ListFacts{.list = lists::kAddressTerm, .first_line = 2373, .last_line = 2373, .items = 19,
                 .longest = 21, .different = 19, .quoted = 1, .full = address},
       ListFacts{.list = lists::kSheStatement, .first_line = 2374, .last_line = 2387, .items = 79,
                 .longest = 55, .different = 79, .quoted = 6},
       ListFacts{.list = lists::kAdverbial, .first_line = 2388, .last_line = 2401, .items = 86,
                 .longest = 40, .different = 82, .quoted = 1,
                 .counts = {{"QUICKLY, BEFORE ANYTHING ELSE CAN HAPPEN", 1}}},
       ListFacts{.list = lists::kSceneLine, .first_line = 2402, .last_line = 2459, .items = 320,
                 .longest = 56, .different = 319, .quoted = 10, .counts = {{"YOU FEEL ELECTRIC, ALIVE", 1}}},
       ListFacts{.list = lists::kConnective, .first_line = 2460, .last_line = 2460, .items = 15,
                 .longest = 5, .different = 4, .quoted = 1,
                 .full = {"WELL,", "AND", "AND", "AND", "AND", "AND", "AND", "AND", "AND", "BUT", "BUT", "BUT",
                          "BUT", "SO", "SO"}},
       ListFacts{.list = lists::kLeadIn, .first_line = 2461, .last_line = 2478, .items = 180,
                 .longest = 37, .different = 177, .quoted = 2, .counts = {{"FOOLISHLY, YOU TELL HER", 1}}},
       ListFacts{.list = lists::kConclusion, .first_line = 2479, .last_line = 2515, .items = 294, .overrun = -1,
                 .longest = 54, .different = 293, .quoted = 5,
                 .at = {{293, "YOU'VE BEEN GOING IN CIRCLES ALL WEEK"}, {294, "THERE'S NO PLACE LIKE HOME"}},
                 .counts = {{"YOU'VE MISSED THE BOAT", 2}, {"THIS, TOO, SHALL PASS", 1}}},
       ListFacts{.list = lists::kOpener, .first_line = 2516, .last_line = 2528, .items = 122,
                 .longest = 38, .different = 122, .quoted = 0},
       ListFacts{.list = lists::kReadyMadeWoman, .first_line = 4652, .last_line = 4663, .items = 84,
                 .longest = 43, .different = 83, .quoted = 2,
                 .at = {{84, "ASK PRUNELLA, MAYBE,"}},
                 .counts = {{"MISS CONGENIALITY", 2}, {"MRS. AMERICA", 1}}}}};
  EXPECT_EQ(check_table(read_file(WORDS_TXT), facts), std::vector<std::string>{});
}

// ---- composition: the draws in their order ----

// The n-th item (from 1) counted from a list key, read on across line ends:
// the test's own reading of the table source, apart from the engine's cursor.
class Items {
 public:
  Items() {
    for (const auto& line : verse::parse_word_source(read_file(WORDS_TXT)).lines) {
      first_.emplace(line.key, all_.size());
      for (const auto& item : line.items) all_.push_back(item.text);
    }
  }
  const std::string& at(unsigned key, int n) const { return all_[first_.lower_bound(key)->second + n - 1]; }

 private:
  std::vector<std::string> all_;
  std::map<unsigned, std::size_t> first_;
};
const Items& items() {
  static const Items table;
  return table;
}

// The draws a composition should take, taken one by one from a copy of the state.
struct Draws {
  explicit Draws(std::uint32_t state) { rng.set_state(state); }
  int roll(int k) { return rng.roll(k); }
  const std::string& pick(verse::List list) { return items().at(list.key, roll(list.range) + 1); }
  std::uint32_t state() const { return rng.state(); }
  verse::RandomSource rng;
};

struct Fixture {
  verse::FixedClock clock{{12, 34, 56, 50}};
  verse::Engine engine{words(), clock};
  WomanPoem poem;
  std::uint32_t compose(std::uint32_t state) {
    engine.set_state(state);
    poem = WomanPoem{};
    compose_woman_poem(poem, engine);
    return engine.state();
  }
};

// Replays the composition's steps from the state, draw by draw, and checks
// every slot the composition filled, and the state it left.
void expect_composition(std::uint32_t state) {
  Fixture f;
  std::uint32_t after = f.compose(state);
  const WomanPoem& p = f.poem;
  Draws d(state);
  std::string title, subject;
  if (d.roll(357) < 64) {
    subject = d.pick(lists::kReadyMadeWoman);
  } else {
    EXPECT_EQ(p.noun, d.pick(lists::kNoun));
    std::string determiner = d.pick(lists::kDeterminer);
    if (d.roll(500) > 70) determiner = "THE";
    EXPECT_EQ(p.determiner, determiner);
    subject = determiner + " " + std::string(p.noun);
    if (d.roll(300) < 40) title = subject;
    std::string qualifier = d.pick(lists::kQualifier);
    if (d.roll(400) < 120) qualifier = "";
    subject += " " + qualifier;
  }
  EXPECT_EQ(p.subject_line, subject);
  std::string first = d.pick(lists::kPredicate);
  std::string address = d.pick(lists::kAddressTerm);
  std::string second, third;
  do second = d.pick(lists::kPredicate);
  while (second == first);
  do third = d.pick(lists::kPredicate);
  while (third == second || third == first);
  EXPECT_EQ(p.first_predicate, first);
  EXPECT_EQ(p.address_term, address);
  EXPECT_EQ(p.second_predicate, second);
  EXPECT_EQ(p.third_predicate, third);
  EXPECT_EQ(p.action_line, d.roll(300) < 5 ? first + ", " + address : first);
  std::string statement = d.pick(lists::kSheStatement);
  if (d.roll(300) < 100) title = statement;
  EXPECT_EQ(p.she_line, d.roll(391) < 79 ? statement : "SHE " + second);
  std::string adverbial = d.pick(lists::kAdverbial);
  EXPECT_EQ(p.and_line, d.roll(164) < 122 ? adverbial : "AND " + third);
  std::string scene = d.pick(lists::kSceneLine);
  EXPECT_EQ(p.scene_line, scene);
  if (d.roll(300) < 90) title = scene;
  EXPECT_EQ(p.title, title);
  EXPECT_EQ(p.connective, d.pick(lists::kConnective));
  EXPECT_EQ(p.lead_in, d.pick(lists::kLeadIn));
  EXPECT_EQ(p.conclusion, d.pick(lists::kConclusion));
  EXPECT_EQ(p.opener, d.pick(lists::kOpener));
  EXPECT_EQ(p.link_word, "THAT");
  EXPECT_EQ(after, d.state());
  for (int r : p.r) EXPECT_EQ(r, 0);  // the layout is no part of the composition
}

// The first state from `start` on at which the composition meets `want`.
std::uint32_t find_state(const std::function<bool(const WomanPoem&, int draws)>& want, std::uint32_t start = 0) {
  Fixture f;
  return verse::testing::first_state(
      [&](std::uint32_t s) {
        std::uint32_t after = f.compose(s);
        return want(f.poem, draws_between(s, after, 200));
      },
      start, start + 2000000);
}

TEST(WomanCompose, BuiltAndReadyMadeSubjectsDrawInOrder) {
  Fixture f;
  std::uint32_t built = state_for_roll(357, 64), ready = state_for_roll(357, 63);
  EXPECT_EQ(draws_between(built, f.compose(built), 200), 23);
  EXPECT_FALSE(f.poem.noun.empty());
  EXPECT_EQ(draws_between(ready, f.compose(ready), 200), 18);
  EXPECT_TRUE(f.poem.noun.empty());
  EXPECT_TRUE(f.poem.determiner.empty());
  EXPECT_TRUE(f.poem.qualifier.empty());
  for (std::uint32_t s : {built, ready, 0u, 0x123456u, 0xABCDEFu, 0xFFFFFFu}) {
    SCOPED_TRACE(s);
    expect_composition(s);
  }
}

TEST(WomanCompose, RepeatedPredicatesAreDrawnAgain) {
  // A second predicate equal to the first, and a third equal to the second
  // or the first: every retry is one more draw.
  std::uint32_t second = find_state([](const WomanPoem&, int n) { return n == 24 || n == 19; });
  std::uint32_t twice = find_state([](const WomanPoem&, int n) { return n == 25 || n == 20; });
  for (std::uint32_t s : {second, twice}) {
    SCOPED_TRACE(s);
    expect_composition(s);
    Fixture f;
    f.compose(s);
    EXPECT_NE(f.poem.second_predicate, f.poem.first_predicate);
    EXPECT_NE(f.poem.third_predicate, f.poem.first_predicate);
    EXPECT_NE(f.poem.third_predicate, f.poem.second_predicate);
  }
}

TEST(WomanCompose, DroppedQualifierAndReadyMadeEnds) {
  std::uint32_t dropped = find_state(
      [](const WomanPoem& p, int) { return !p.noun.empty() && p.qualifier.empty() && !p.title.empty(); });
  Fixture f;
  f.compose(dropped);
  EXPECT_EQ(f.poem.subject_line, std::string(f.poem.determiner) + " " + std::string(f.poem.noun) + " ");
  // The last ready-made woman keeps both her commas.
  f.engine.set_state(state_for_roll(84, 83));
  pick_woman_subject(f.poem, f.engine);
  EXPECT_EQ(f.poem.subject_line, "ASK PRUNELLA, MAYBE,");
}

TEST(WomanCompose, TopPicksOfThePredicateAndConclusionLists) {
  Fixture f;
  const char* address[] = {"REALLY", "SWEETIE", "HONEY", "BABY", "MISTER", "SILLY"};
  for (int n = 619; n <= 624; ++n) {
    f.engine.set_state(state_for_roll(624, n - 1));
    EXPECT_EQ(f.engine.pick(lists::kPredicate), address[n - 619]);
  }
  f.engine.set_state(state_for_roll(624, 617));
  EXPECT_EQ(f.engine.pick(lists::kPredicate), items().at(2293, 618));
  f.engine.set_state(state_for_roll(293, 292));
  EXPECT_EQ(f.engine.pick(lists::kConclusion), "YOU'VE BEEN GOING IN CIRCLES ALL WEEK");
}

// ---- the layout, drawn in every screen pass ----

TEST(WomanLayout, ClockSeedBetweenR3AndR4AndTheEndingRedraw) {
  Fixture f;
  f.compose(0x2468AC);
  WomanPoem composed = f.poem;
  // R4 below 50 and not: search the clock for both, from one state.
  std::uint32_t from = f.engine.state();
  for (bool redraw : {false, true}) {
    for (int c = 0;; ++c) {
      f.clock.time = {13, c / 6000 % 60, c / 100 % 60, c % 100};
      Draws d(from);
      d.roll(300), d.roll(300), d.roll(300);
      d.rng.clock_seed(f.clock);
      if ((d.roll(300) < 50) == redraw) break;
    }
    SCOPED_TRACE(redraw);
    f.poem = composed;
    f.engine.set_state(from);
    draw_woman_layout(f.poem, f.engine);
    Draws d(from);
    int r[8] = {};
    for (int i = 1; i <= 3; ++i) r[i] = d.roll(300);
    d.rng.clock_seed(f.clock);
    r[4] = d.roll(300);
    std::string title = composed.title;
    if (redraw) {
      EXPECT_EQ(f.poem.lead_in, "SHE " + d.pick(lists::kPredicate));
      EXPECT_EQ(f.poem.link_word, d.pick(lists::kConnective));
      std::string conclusion = d.pick(lists::kConclusion);
      EXPECT_EQ(f.poem.conclusion, conclusion);
      if (d.roll(300) < 85) title = conclusion;
    } else {
      EXPECT_EQ(f.poem.lead_in, composed.lead_in);
      EXPECT_EQ(f.poem.link_word, "THAT");
    }
    for (int i = 5; i <= 7; ++i) r[i] = d.roll(300);
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(f.poem.r[i], r[i]) << "R" << i;
    EXPECT_EQ(f.poem.title, title);
    EXPECT_EQ(f.engine.state(), d.state());
  }
}

// The woman poem hands its slots to the shared line orders with the she
// line as the pronoun line.
TEST(WomanBody, SheLineInTheLineOrder) {
  WomanPoem p;
  p.opener = "OPENER";
  p.subject_line = "SUBJECT ";
  p.action_line = "ACTION";
  p.she_line = "SHE";
  p.and_line = "AND";
  p.scene_line = "SCENE";
  p.connective = "WELL,";
  p.lead_in = "LEAD";
  p.link_word = "BUT";
  p.conclusion = "END";
  p.r[1] = 299, p.r[6] = 70, p.r[7] = 51;
  MemoryOut out;
  write_woman_poem(p, out);
  EXPECT_EQ(out.lines(), (std::vector<std::string>{"LEAD", "BUT END", "SUBJECT ", "ACTION", "SHE", "AND",
                                                   "WELL, SCENE"}));
}

// ---- runs through the shell ----

// What the run's first poem and first screen pass will be at a time of day:
// the run starts at the generator's start state and seeds from the clock.
struct Preview {
  WomanPoem poem;
  std::uint32_t state;  // after the first screen pass's layout
  verse::TimeOfDay time;
  bool untitled = false;  // no candidate of the composition fired
};
Preview preview(const verse::TimeOfDay& t) {
  verse::FixedClock clock(t);
  verse::Engine engine(words(), clock);
  engine.clock_seed();
  Preview p;
  compose_woman_poem(p.poem, engine);
  p.untitled = p.poem.title.empty();
  if (p.untitled) p.poem.title = "UNTITLED VERSE";
  draw_woman_layout(p.poem, engine);
  p.state = engine.state();
  p.time = t;
  return p;
}
verse::TimeOfDay find_time(const std::function<bool(const Preview&)>& want) {
  return verse::testing::first_time([&](const verse::TimeOfDay& t) { return want(preview(t)); });
}
int lines_of(const WomanPoem& p) {
  MemoryOut out;
  write_woman_poem(p, out);
  return static_cast<int>(out.lines().size());
}

struct WomanRunner : verse::testing::StyleRun<WomanPoem> {
  explicit WomanRunner(verse::TimeOfDay t) : StyleRun(words(), woman_style, t) {}
};

TEST(WomanRun, ScreenRowsWithTwoLinesUnderTheTitle) {
  verse::TimeOfDay t = find_time([](const Preview& p) { return lines_of(p.poem) == 7; });
  Preview want = preview(t);
  WomanRunner run(t);
  run.rig.keys.type("m");
  run.rig.run(run.style);
  ASSERT_EQ(run.rig.keys.screens_at_wait.size(), 1u);
  const auto& screen = run.rig.keys.screens_at_wait[0];
  MemoryOut body;
  write_woman_poem(want.poem, body);
  std::vector<std::string> rows = {"", "", "", want.poem.title, "", ""};
  for (const auto& l : trimmed(body.lines())) rows.push_back(l);
  rows.insert(rows.end(), {"", "", "", kMenu});
  EXPECT_EQ(std::vector<std::string>(screen.begin(), screen.begin() + rows.size()), rows);
  for (const auto& row : verse::testing::screen_rows(run.rig.screen)) EXPECT_EQ(row, "");
}

TEST(WomanRun, UntitledPoemShowsTheDefaultTitleUnlessTheRedrawReplacesIt) {
  verse::TimeOfDay untitled = find_time([](const Preview& p) { return p.untitled && p.poem.r[4] >= 50; });
  WomanRunner run(untitled);
  run.rig.keys.type("SU.TXT\rM");
  run.rig.run(run.style);
  EXPECT_EQ(run.rig.keys.screens_at_wait[0][3], "UNTITLED VERSE");
  auto file = crlf_lines(run.rig.devices.files["U.TXT"]);
  ASSERT_GE(file.size(), 4u);
  EXPECT_EQ(file[3], "UNTITLED VERSE");

  verse::TimeOfDay replaced = find_time([](const Preview& p) { return p.untitled && p.poem.title != "UNTITLED VERSE"; });
  Preview want = preview(replaced);
  EXPECT_LT(want.poem.r[4], 50);
  WomanRunner again(replaced);
  again.rig.keys.type("M");
  again.rig.run(again.style);
  EXPECT_EQ(again.rig.keys.screens_at_wait[0][3], std::string(want.poem.conclusion));
}

TEST(WomanRun, CopiesRepeatTheScreenBeforeThemAndTheNextScreenDrawsAnew) {
  // A first screen pass that re-drew its ending, so that the copies and the
  // screens after them differ in layout.
  // Its subject line ends in the blank of a dropped qualifier.
  verse::TimeOfDay t = find_time(
      [](const Preview& p) { return p.poem.r[4] < 50 && !p.poem.noun.empty() && p.poem.qualifier.empty(); });
  Preview first = preview(t);
  WomanRunner run(t);
  run.rig.keys.type("SA.TXT\rPxSB.TXT\rM");
  run.rig.run(run.style);
  auto menus = verse::testing::menu_screens(run.rig);
  ASSERT_EQ(menus.size(), 4u);
  auto a = crlf_lines(run.rig.devices.files["A.TXT"]);
  auto printed = crlf_lines(run.rig.devices.printed[1]);
  auto b = crlf_lines(run.rig.devices.files["B.TXT"]);
  MemoryOut body;
  write_woman_poem(first.poem, body);
  std::vector<std::string> exact = {"", "", "", first.poem.title, "", ""};
  for (const auto& l : body.lines()) exact.push_back(l);
  EXPECT_EQ(a, exact);
  EXPECT_NE(std::find(a.begin(), a.end(), first.poem.subject_line), a.end());
  EXPECT_EQ(first.poem.subject_line.back(), ' ');
  // 3 empty lines, the title, 2 empty lines, the poem: the screen, no menu line.
  for (const auto& [copy, screen] : {std::pair{a, menus[0]}, std::pair{printed, menus[1]}, std::pair{b, menus[2]}}) {
    EXPECT_EQ(trimmed(copy), std::vector<std::string>(screen.begin(), screen.begin() + copy.size()));
    EXPECT_EQ(screen[copy.size() + 3], kMenu);
  }
  // The screens after the copies drew their own layouts.
  EXPECT_FALSE(menus[0] == menus[1] && menus[1] == menus[2] && menus[2] == menus[3]);
  EXPECT_EQ(run.rig.devices.jobs[1], 1);
}

// The layout the screen pass after a copy draws, from where the first left off.
WomanPoem second_layout(const Preview& p) {
  verse::FixedClock clock(p.time);
  verse::Engine engine(words(), clock);
  engine.set_state(p.state);
  WomanPoem second = p.poem;
  draw_woman_layout(second, engine);
  return second;
}

TEST(WomanRun, RedrawnLeadInGetsTheConnectiveInALaterPass) {
  // The first pass re-draws (R4 < 50); the pass after a copy keeps that
  // lead-in and, with R4 >= 50 and R5 > 50 in order A or B, puts the
  // composition's connective before it, while the link word stays re-drawn.
  verse::TimeOfDay t = find_time([](const Preview& p) {
    if (p.poem.r[4] >= 50) return false;
    WomanPoem second = second_layout(p);
    return second.r[4] >= 50 && second.r[5] > 50 && line_order(second) != LineOrder::kC;
  });
  Preview first = preview(t);
  WomanRunner run(t);
  run.rig.keys.type("SX\rM");
  run.rig.run(run.style);
  auto menus = verse::testing::menu_screens(run.rig);
  ASSERT_EQ(menus.size(), 2u);
  EXPECT_EQ(run.poem.lead_in, first.poem.lead_in);
  EXPECT_EQ(run.poem.lead_in.rfind("SHE ", 0), 0u);
  std::string lead = std::string(run.poem.connective) + " " + run.poem.lead_in;
  EXPECT_EQ(std::count(menus[0].begin(), menus[0].end(), lead), 0);
  EXPECT_EQ(std::count(menus[1].begin(), menus[1].end(), lead), 1);
  std::string link = std::string(first.poem.link_word) + " " + std::string(first.poem.conclusion);
  EXPECT_EQ(std::count(menus[1].begin(), menus[1].end(), link), 1);
}

}  // namespace
}  // namespace woman
