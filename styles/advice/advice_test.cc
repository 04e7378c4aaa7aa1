/*
 * Checks the advice poem at three levels, each leaning on the one before. Composition runs on a
 * fixture table from chosen generator states, so a test can name the exact roll it probes and read
 * the picked item's place off the finished line. The body writer is then fed hand-filled poems,
 * with no generator, to pin the line orders and the repeat marks. Last, whole runs go through the
 * shell with the real word table and scripted keys, and compare screen, saved file and printout
 * with the body writer's own lines.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "styles/advice/advice_lists.h"
#include "styles/advice/advice_poem.h"
#include "tests/rig.h"

namespace advice {
namespace {

using verse::testing::crlf_lines;
using verse::testing::MemoryOut;
using verse::testing::menu_screens;
using verse::testing::Rig;
using verse::testing::roll_at;
using verse::testing::trimmed;

// ---- the composition, on a fixture table ----

// A word table with the advice poem's lists at their sizes, in which every
// item is its list's name and its place ("IMP12"): the reflections from
// place 357 on are questions ("REFL357?"), and the places that the length
// retry needs are padded with dots to a set length.
const verse::testing::FixtureTable& fixture_table() {
  // Static because a composed poem keeps views into the table's text and is read after the call
  // that made it. The sizes must match the real lists, since some picks run past their list into
  // the next: statement pick 249 is IMP70 (179 + 70), and doings pick 235 is REFL2 (233 + 2).
  static const verse::testing::FixtureTable table(
      {
          {"STMT", lists::kStatement, 179},
          {"IMP", lists::kImperative, 268},
          {"MANNER", lists::kMannerPhrase, 312},
          {"TIME", lists::kTimeClause, 212},
          {"THINGS", lists::kThingsLine, 224},
          {"DOINGS", lists::kDoingsLine, 233},
          {"REFL", lists::kReflection, 373, {{60, 41}, {120, 40}}},  // after the long conjunction: 81, or 80
          {"CONJ", lists::kReflectionConjunction, 41, {{40, 0}, {41, 39}}},
          {"WHEN", lists::kWhenPhrase, 251},
          {"ASIDE", lists::kAside, 32},
      },
      [](const verse::testing::FixtureList& l, int n) {
        // The reflection pick reaches places 1 to 366 of the 373, so 357 to 366 are the questions
        // a poem can draw as a reflection.
        return verse::testing::fixture_item(l, n) + (l.name == "REFL" && n >= 357 ? "?" : "");
      });
  return table;
}
const verse::WordTable& fixture() { return fixture_table().table(); }

// A line written as its pieces: "CONJ41 REFL12" reads the fixture's items
// at those places (padding and question mark included); other words stand
// as they are.
std::string line(std::string_view pieces) { return fixture_table().line(pieces); }

using Composed = verse::testing::Composed<AdvicePoem>;

// Returns the poem together with the number of draws made. The count shows which course the
// composition took even where the text alone would not.
Composed on_fixture(std::uint32_t state) {
  return verse::testing::compose_from(fixture(), compose_advice_poem, state, 200);
}

// Gives the lines as the writer finishes them, so a "..." mark is the tail of its line and not an
// entry of its own.
std::vector<std::string> body(const AdvicePoem& p) {
  MemoryOut out;
  write_advice_poem(p, out);
  return out.lines();
}

TEST(AdviceCompose, FirstDrawIsThrownAway) {
  // Two draws from here reach state 0, which picks the first imperative.
  std::uint32_t start = verse::testing::state_before(0, 2);
  // Rolls count from 0, so state 0 gives item 1. If the draw to be discarded also rolled 0 here,
  // the test could not tell a composition that discards it from one that does not.
  ASSERT_NE(roll_at(start, 1, 268), 0);  // the first draw would pick another
  // Only the start of the line is compared, since an aside may have been appended to the
  // imperative.
  EXPECT_EQ(on_fixture(start).poem.imperative_line.rfind("IMP1", 0), 0u);
}

// Every roll of the composition at both sides of its limit, and the length
// retry at 80 and 81 characters: the lines and the title it shapes. Draws
// are counted with the second imperative's shortest course (steps 19 to 24
// one draw; no retry before the roll): the conjunction pick is draw 18, the
// layout rolls draws 25 to 29.
TEST(AdviceCompose, RollsAtTheirLimits) {
  // A row says that draw number `draw` from `state`, taken as a roll of `k`, gives `value`;
  // `draws` is the total for the whole poem. Draws count from 1 and include the discarded one,
  // which makes the aside roll number 4. Line numbers also count from 1. Lines not listed are not
  // checked, and a null title means the title is not checked.
  struct Case {
    const char* roll;
    int k, value, draw;
    std::uint32_t state;
    int draws;
    std::vector<std::pair<int, const char*>> lines;  // line number, pieces
    const char* title = nullptr;
  };
  // The totals follow the course taken. The shortest full course makes 29 draws, and a second
  // imperative that replaces the first manner phrase makes 30. The longer course makes 33, or 34
  // when the statement roll is made and fails, or 35 when a statement is picked. Finishing on the
  // when-phrase stops the shortest course at 23. The retry at 81 characters repeats one attempt of
  // eight draws, 29 + 8 = 37. A draw added to or removed from the composition shifts all the
  // states below.
  const Case cases[] = {
      {"aside", 300, 49, 4, 0x6174BC, 29, {{1, "IMP190, ASIDE26"}}},
      {"aside", 300, 50, 4, 0x6120B7, 29, {{1, "IMP252"}}},
      {"manner title", 300, 99, 7, 0xF0F7CC, 23, {}, "MANNER43"},
      {"manner title", 300, 100, 7, 0xB5CF59, 23, {}, "UNTITLED"},
      {"while", 90, 30, 9, 0x61D211, 29, {{4, "WHILE TIME121"}}},
      {"while", 90, 31, 9, 0xD140CC, 29, {{1, "AS TIME116"}}},
      {"reflection title", 300, 99, 13, 0x3C6468, 29, {}, "REFL183"},
      {"reflection title", 300, 100, 13, 0x010D87, 29, {}, "MANNER140"},
      {"second imperative title", 300, 39, 16, 0x6C645F, 23, {}, "IMP195"},
      {"second imperative title", 300, 40, 16, 0x37D198, 29, {}, "REFL233"},
      {"second imperative used", 300, 100, 17, 0x19598C, 30, {{2, "IMP92"}}},
      {"second imperative used", 300, 101, 17, 0xB47603, 29, {{2, "MANNER115"}}},
      {"first manner replaced", 300, 49, 18, 0x41B0DC, 30, {{5, "IMP182"}, {6, "MANNER137"}}},
      {"first manner replaced", 300, 50, 18, 0x19BDF3, 33, {{5, "MANNER22"}, {6, "IMP252"}}},
      {"second manner replaced", 300, 49, 19, 0x8327A0, 34, {{6, "IMP241"}}},
      {"second manner replaced", 300, 50, 19, 0x61D665, 33, {{6, "MANNER166"}}},
      {"second manner title", 300, 84, 20, 0xB910D9, 33, {}, "IMP24"},
      {"second manner title", 300, 85, 20, 0x9F739A, 33, {}, "UNTITLED"},
      {"statement considered", 300, 90, 21, 0xD203CB, 35, {{8, "STMT9"}}},
      {"statement considered", 300, 91, 21, 0x32F262, 33, {{7, "CONJ13 REFL29"}}},
      {"statement", 100, 74, 22, 0x18A3CF, 34, {{7, "CONJ41 REFL253"}}},
      {"statement", 100, 75, 22, 0xA70097, 35, {{8, "CONJ10 STMT13"}}},
      {"conjunction", 300, 189, 19, 0xD7FBEF, 29, {{7, "CONJ11 REFL310"}}},
      {"conjunction", 300, 190, 19, 0x29DD15, 29, {{7, "REFL255"}}},
      {"second conjunction", 100, 15, 21, 0xFB5934, 29, {{8, "REFL90"}}},
      {"second conjunction", 100, 16, 21, 0xE5F800, 29, {{8, "CONJ19 REFL194"}}},
      {"when-phrase time", 100, 49, 23, 0x5DF8FC, 23, {{1, "WHEN205"}, {2, "THINGS42"}, {3, "DOINGS172"}, {4, "IMP84, ASIDE13"}, {5, "MANNER189"}, {6, "MANNER21"}, {7, "CONJ37 REFL37"}, {8, "CONJ38 REFL297"}}},
      {"when-phrase time", 100, 50, 23, 0xEFD9CB, 29, {{4, "AS TIME154"}}},
      {"when-phrase manner", 300, 49, 24, 0x6EB722, 29, {{3, "WHEN204"}}},
      {"when-phrase manner", 300, 50, 24, 0x6C5AB3, 29, {{3, "MANNER57"}}},
      {"length retry, reflection line 1 of 80 characters: conjunction pick", 41, 40, 18, 0x0B7278, 29, {{7, "CONJ41 REFL102"}}},
      {"length retry, reflection line 1 of 81 characters: conjunction pick", 41, 40, 18, 0xAB1AB7, 37, {{7, "CONJ2 REFL136"}}, "REFL16"},
      {"layout roll 1", 100, 40, 25, 0x06FBB8, 29, {{1, "AS TIME194"}, {2, "THINGS181"}, {3, "DOINGS89"}, {4, "IMP232"}, {5, "MANNER178"}, {6, "MANNER245"}, {7, "CONJ22 REFL356"}, {8, "CONJ11 REFL331"}}},
      {"layout roll 1", 100, 41, 25, 0xC6FDE5, 29, {{1, "CONJ3 REFL141"}, {2, "IMP33"}, {3, "MANNER134"}, {4, "WHEN17"}, {5, "WHILE TIME78"}, {6, "THINGS190"}, {7, "DOINGS154"}, {8, "CONJ20 REFL102"}}},
      {"layout roll 2", 100, 9, 26, 0x9428CC, 29, {{1, "CONJ11 REFL216"}, {2, "IMP172"}, {3, "MANNER175"}, {4, "MANNER113"}, {5, "WHILE TIME165"}, {6, "THINGS132"}, {7, "DOINGS92"}, {8, "REFL46"}}},
      {"layout roll 2", 100, 10, 26, 0xBD84FF, 29, {{1, "IMP248"}, {2, "MANNER77"}, {3, "WHEN177"}, {4, "AS TIME62"}, {5, "THINGS217"}, {6, "DOINGS64"}, {7, "CONJ2 REFL26"}, {8, "CONJ7 REFL95"}}},
      {"layout roll 3", 300, 49, 27, 0xE9B4AF, 29, {{1, "IMP229"}, {2, "MANNER38"}, {3, "MANNER245"}, {4, "AS TIME115"}, {5, "THINGS176"}, {6, "DOINGS113"}, {7, "CONJ13 REFL84"}, {8, "REFL172"}}},
      {"layout roll 3", 300, 50, 27, 0xC5E520, 29, {{1, "IMP107"}, {2, "MANNER52"}, {3, "MANNER3"}, {4, "AS TIME139"}, {5, "THINGS207"}, {6, "DOINGS130"}, {7, "CONJ29 REFL129"}, {8, "REFL1"}}},
      {"layout roll 4", 100, 9, 28, 0x118842, 29, {{1, "IMP156"}, {2, "MANNER242"}, {3, "MANNER285"}, {4, "AS TIME77"}, {5, "THINGS171"}, {6, "DOINGS64"}, {7, "REFL219"}}},
      {"layout roll 4", 100, 10, 28, 0x21ABD1, 29, {{1, "IMP126"}, {2, "MANNER302"}, {3, "MANNER15"}, {4, "WHILE TIME124"}, {5, "THINGS164"}, {6, "DOINGS165"}, {7, "CONJ12 REFL295"}, {8, "CONJ28 REFL107"}}},
      {"layout roll 5", 100, 24, 29, 0xBA062C, 29, {{1, "AS TIME121"}, {2, "THINGS7"}, {3, "DOINGS150"}, {4, "IMP243"}, {5, "MANNER32"}, {6, "WHEN231"}, {7, "CONJ4 REFL187"}, {8, "REFL287"}}},
      {"layout roll 5", 100, 25, 29, 0x0E1F49, 29, {{1, "AS TIME156"}, {2, "THINGS49"}, {3, "DOINGS77"}, {4, "IMP185"}, {5, "MANNER282"}, {6, "MANNER97"}, {7, "CONJ1 REFL87"}, {8, "CONJ15 REFL202"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.roll) + " at " + std::to_string(c.value));
    // Asks the generator alone, before anything is composed, so that a state which no longer gives
    // the wanted roll is reported apart from a composition that handles the roll wrongly.
    EXPECT_EQ(roll_at(c.state, c.draw, c.k), c.value) << "the case's own state, draw " << c.draw;
    Composed got = on_fixture(c.state);
    EXPECT_EQ(got.draws, c.draws);
    auto lines = body(got.poem);
    for (auto [n, pieces] : c.lines) {
      // Stops the test before the index below can run past the end, as a poem may have only seven
      // lines.
      ASSERT_LE(static_cast<std::size_t>(n), lines.size());
      EXPECT_EQ(lines[n - 1], line(pieces)) << "line " << n;
    }
    if (c.title) {
      // The composition leaves the title empty when no title roll fires; "UNTITLED" is the style's
      // default title, put in here so that the table can name that outcome.
      EXPECT_EQ(got.poem.title.empty() ? "UNTITLED" : got.poem.title, line(c.title));
    }
  }
}

// Whole poems, checked by hand against the composition's steps and the line
// orders: from their start state, the draws, the lines as written and the
// title ("UNTITLED" where none fired).
TEST(AdviceCompose, GoldenPoems) {
  // Unlike the limit cases, these list the whole poem, so a missing, extra or misplaced line fails
  // too.
  struct Case {
    const char* shows;
    std::uint32_t state;
    int draws;
    std::vector<const char*> lines;
    const char* title;
  };
  const Case cases[] = {
      {"second imperative a title only; aside, WHILE and both conjunctions; order A of eight lines",
       0x00018C, 29,
       {"IMP131, ASIDE5", "MANNER156", "WHEN231", "WHILE TIME51", "THINGS122", "DOINGS75", "CONJ14 REFL354", "CONJ6 REFL124"},
       "IMP133"},
      {"second imperative for the first manner phrase; doings from the reflections past the list end; order C",
       0x000B36, 30,
       {"REFL334", "IMP178", "IMP81", "MANNER44", "AS TIME106", "THINGS171", "REFL2", "CONJ37 REFL210"},
       "REFL210"},
      {"second imperative for the second manner phrase and the title; an imperative from past the statement list as reflection line 2; order B",
       0x002390, 35,
       {"WHILE TIME86", "THINGS220", "DOINGS217", "IMP218", "MANNER71", "IMP165", "CONJ34 REFL226", "CONJ37 IMP70"},
       "IMP165"},
      {"a question as reflection line 2 finishes early: layout rolls 0, order B with reflection line 2 first",
       0x00000B, 23,
       {"WHILE TIME111", "THINGS103", "DOINGS76", "IMP202", "MANNER262", "MANNER48", "REFL359", "CONJ31 REFL48"},
       "IMP28"},
      {"a question as reflection line 1 takes no conjunction below 190",
       0x0000BF, 29,
       {"AS TIME113", "THINGS38", "DOINGS159", "IMP144", "MANNER213", "MANNER23", "REFL358", "CONJ20 REFL112"},
       "MANNER213"},
      {"equal manner phrases: the pick and the title roll drawn again",
       0x000632, 31,
       {"WHILE TIME78", "THINGS61", "DOINGS180", "IMP34, ASIDE19", "MANNER141", "MANNER112", "CONJ2 REFL296", "CONJ16 REFL305"},
       "MANNER141"},
      {"equal reflections: the pick alone drawn again",
       0x000100, 30,
       {"IMP205, ASIDE9", "MANNER195", "MANNER84", "AS TIME73", "THINGS75", "DOINGS10", "CONJ39 REFL276"},
       "MANNER195"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    Composed got = on_fixture(c.state);
    EXPECT_EQ(got.draws, c.draws);
    std::vector<std::string> want;
    for (const char* pieces : c.lines) want.push_back(line(pieces));
    EXPECT_EQ(body(got.poem), want);
    EXPECT_EQ(got.poem.title.empty() ? "UNTITLED" : got.poem.title, line(c.title));
  }
}

// --- the body writer ---

AdvicePoem labelled(int r1, int r2, int r3, int r4, int r5) {
  // Fills each slot the body writer reads with a different short label, so an expected order reads
  // directly as a list and no repeat mark can appear unless a test makes two slots equal.
  AdvicePoem p;
  p.imperative_line = "IMP";
  // The manner slots are views and own no text; string literals last for the whole program, so the
  // returned poem stays valid.
  p.first_manner = "M1";
  p.second_manner = "M2";
  p.time_clause = "TIME";
  p.things_line = "THINGS";
  p.doings_line = "DOINGS";
  p.reflection_1 = "R1";
  p.reflection_2 = "R2";
  p.r[1] = r1, p.r[2] = r2, p.r[3] = r3, p.r[4] = r4, p.r[5] = r5;
  return p;
}


using Lines = std::vector<std::string>;

TEST(AdviceBody, LineOrdersAtTheirRollLimits) {
  const Lines b_second_first = {"TIME", "THINGS", "DOINGS", "IMP", "M1", "M2", "R2", "R1"};
  const Lines b = {"TIME", "THINGS", "DOINGS", "IMP", "M1", "M2", "R1", "R2"};
  const Lines c = {"R2", "IMP", "M1", "M2", "TIME", "THINGS", "DOINGS", "R1"};
  const Lines a_second_first = {"IMP", "M1", "M2", "TIME", "THINGS", "DOINGS", "R2", "R1"};
  const Lines a = {"IMP", "M1", "M2", "TIME", "THINGS", "DOINGS", "R1", "R2"};
  const Lines a_seven = {"IMP", "M1", "M2", "TIME", "THINGS", "DOINGS", "R1"};
  struct Case {
    int r1, r2, r3, r4, r5;
    const Lines& want;
  } cases[] = {
      {0, 0, 0, 0, 0, b_second_first},  // an early finish
      {40, 0, 299, 99, 24, b_second_first}, {40, 99, 0, 0, 25, b},
      {41, 9, 0, 0, 0, c},                  {41, 10, 49, 0, 0, a_second_first},
      {99, 99, 50, 10, 0, a},               {41, 10, 50, 9, 99, a_seven},
  };
  for (const auto& k : cases) EXPECT_EQ(body(labelled(k.r1, k.r2, k.r3, k.r4, k.r5)), k.want) << k.r1 << " " << k.r2;
}

TEST(AdviceBody, RepeatMarkOnlyWhereTheLineCanTakeIt) {
  struct Case {
    int r1, r2, r3, r4, r5;
    Lines want;
  } cases[] = {
      {99, 99, 50, 10, 0, {"IMP", "X", "X...", "TIME", "THINGS", "DOINGS", "Y", "Y..."}},
      {99, 99, 0, 10, 0, {"IMP", "X", "X...", "TIME", "THINGS", "DOINGS", "Y", "Y"}},
      {0, 0, 0, 0, 25, {"TIME", "THINGS", "DOINGS", "IMP", "X", "X...", "Y", "Y..."}},
      {0, 0, 0, 0, 24, {"TIME", "THINGS", "DOINGS", "IMP", "X", "X...", "Y", "Y"}},
      {41, 9, 0, 0, 0, {"Y", "IMP", "X", "X...", "TIME", "THINGS", "DOINGS", "Y..."}},
  };
  for (const auto& k : cases) {
    AdvicePoem p = labelled(k.r1, k.r2, k.r3, k.r4, k.r5);
    p.first_manner = p.second_manner = "X";
    p.reflection_1 = "Y";
    p.reflection_2 = "Y";
    EXPECT_EQ(body(p), k.want) << k.r1 << " " << k.r2 << " " << k.r3;
  }
  // Different texts take no mark; the test is on the finished texts.
  AdvicePoem p = labelled(41, 9, 0, 0, 0);
  p.reflection_1 = "AND Y";
  p.reflection_2 = "Y";
  EXPECT_EQ(body(p).back(), "AND Y");
}

// --- runs through the shell ---

int lines_of(const AdvicePoem& p) { return static_cast<int>(body(p).size()); }

// The first time of day, from noon on, whose clock seed makes the first
// poem of a run meet `want` (the run starts at the generator's start state).
verse::TimeOfDay find_time(const std::function<bool(const AdvicePoem&)>& want) {
  // Searches with the real word table. Tests state what the poem must be like instead of fixing a
  // time, so a change to the words or draws may move the time found but leaves the conditions as
  // they are.
  return verse::testing::find_time(words(), compose_advice_poem, want);
}

// Joins the real words, the advice style and a start time. The style works on `poem` by reference,
// so after a run `poem` holds what was shown, and a copied style still fills the same poem.
struct AdviceRunner : verse::testing::StyleRun<AdvicePoem> {
  explicit AdviceRunner(verse::TimeOfDay t) : StyleRun(words(), advice_style, t) {}
};

const std::string kMenu(verse::kMenuLine);

// What a copy of the poem holds: 2 empty lines, the title, 1 empty line and
// the poem lines.
Lines copy_of(const AdvicePoem& p) {
  Lines want = {"", "", p.title, ""};
  for (const auto& l : body(p)) want.push_back(l);
  return want;
}

TEST(AdviceRun, ScreenPassRowsForEightAndSevenLines) {
  for (int n : {8, 7}) {
    SCOPED_TRACE(n);
    AdviceRunner run(find_time([n](const AdvicePoem& p) {
      return lines_of(p) == n && !p.title.empty() && p.reflection_1.size() <= 80 && p.reflection_2.size() <= 80;
    }));
    run.rig.keys.type("m");
    run.rig.run(run.style);
    ASSERT_EQ(run.rig.keys.screens_at_wait.size(), 1u);
    const auto& screen = run.rig.keys.screens_at_wait[0];
    // The first 4 + n rows are the copy, then come three empty rows and the menu line: row 15 for
    // eight lines, row 14 for seven, counted from 0.
    Lines want = copy_of(run.poem);
    EXPECT_EQ(Lines(screen.begin(), screen.begin() + 4 + n), want);
    for (int r = 4 + n; r < 7 + n; ++r) EXPECT_EQ(screen[r], "");
    EXPECT_EQ(screen[7 + n], kMenu);
    for (const auto& row : run.rig.rows()) EXPECT_EQ(row, "");  // the exit sequence clears the screen
  }
}

TEST(AdviceRun, SavedAndPrintedCopiesRepeatTheScreen) {
  struct Case {
    int lines;
    // Four lines more than the poem: two empty ones, the title and one empty one.
    std::size_t file_lines;
  } cases[] = {{8, 12}, {7, 11}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.lines);
    AdviceRunner run(find_time([&k](const AdvicePoem& p) {
      return lines_of(p) == k.lines && p.reflection_1.size() <= 80 && p.reflection_2.size() <= 80;
    }));
    // Saves to POEM.TXT, prints, then leaves, so the menu is shown three times: before S, before P
    // and before M.
    run.rig.keys.type("SPOEM.TXT\rP\rM");
    run.rig.run(run.style);
    const std::string& file = run.rig.devices.files["POEM.TXT"];
    auto lines = crlf_lines(file);
    ASSERT_EQ(lines.size(), k.file_lines);
    EXPECT_TRUE(file.ends_with("\r\n"));
    EXPECT_EQ(lines, copy_of(run.poem));
    EXPECT_EQ(crlf_lines(run.rig.devices.printed[1]), lines);
    // Every screen pass shows the same poem: nothing is drawn again.
    auto waits = menu_screens(run.rig);
    ASSERT_EQ(waits.size(), 3u);
    EXPECT_EQ(trimmed(Lines(waits[0].begin(), waits[0].begin() + lines.size())), lines);
    EXPECT_EQ(waits[1], waits[0]);
    EXPECT_EQ(waits[2], waits[0]);
  }
}

TEST(AdviceRun, LongReflectionIsWrittenWholeAndBrokenByThePrinter) {
  AdviceRunner run(find_time([](const AdvicePoem& p) { return p.reflection_2.size() > 80 && lines_of(p) == 8; }));
  run.rig.keys.type("SLONG.TXT\rPxM");
  run.rig.run(run.style);
  auto saved = crlf_lines(run.rig.devices.files["LONG.TXT"]);
  EXPECT_EQ(saved, copy_of(run.poem));
  const std::string& line = run.poem.reflection_2;
  Lines printed;
  for (const auto& l : saved) {
    if (l == line) {
      // One break is enough, since the line is at most 95 characters long and the rest fits a
      // second row.
      printed.push_back(l.substr(0, 80));
      printed.push_back(l.substr(80));
    } else {
      printed.push_back(l);
    }
  }
  EXPECT_EQ(crlf_lines(run.rig.devices.printed[1]), printed);
  // On the screen it takes two rows, and the menu line moves down by one.
  EXPECT_EQ(run.rig.keys.screens_at_wait[0][16], kMenu);
}

TEST(AdviceRun, EmptyTitleShowsUntitledOnTheScreenAndInTheCopies) {
  AdviceRunner run(find_time([](const AdvicePoem& p) { return p.title.empty(); }));
  run.rig.keys.type("SU.TXT\rPPM");
  run.rig.run(run.style);
  // Index 2 is the title's place, after the two empty lines. The poem's own title stays empty, so
  // the screen, the file and the printout must each get the default.
  EXPECT_EQ(run.rig.keys.screens_at_wait[0][2], "UNTITLED");
  EXPECT_EQ(crlf_lines(run.rig.devices.files["U.TXT"])[2], "UNTITLED");
  EXPECT_EQ(crlf_lines(run.rig.devices.printed[1])[2], "UNTITLED");
}

TEST(AdviceRun, ColoursOnceAtStartBannerBeforeEveryPoem) {
  AdviceRunner run({12, 0, 0, 0});
  struct Seen {
    int fg, bg;
    std::string banner_row;
  };
  std::vector<Seen> seen;
  verse::Style style = run.style;
  // Wraps the composition to record the screen as it stands when each poem begins, which shows
  // that the banner is already up by then. The colours are changed only after recording. If the
  // shell set its colours again for a later poem, the second and third records would show 15 on 1
  // and not 14 on 4.
  style.compose = [&](verse::Engine& e) {
    seen.push_back({run.rig.screen.fg(), run.rig.screen.bg(), run.rig.row(11)});
    compose_advice_poem(run.poem, e);
    // Colours changed behind the program's back stay: no poem sets them again.
    run.rig.screen.set_colours(14, 4);
  };
  run.rig.keys.type("aAM");
  run.rig.run(style);
  // One poem at the start and one for each of the two A keys, in either case of the letter.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].fg, 15);
  EXPECT_EQ(seen[0].bg, 1);
  for (int i = 1; i < 3; ++i) {
    EXPECT_EQ(seen[i].fg, 14);
    EXPECT_EQ(seen[i].bg, 4);
  }
  for (const auto& s : seen) EXPECT_EQ(s.banner_row, std::string(24, ' ') + " ** CREATION IN PROGRESS **");
}

TEST(AdviceRun, SameStyleStartsTheNextPoemEmpty) {
  // The first poem must have a title, or the check would prove nothing: the composition sets a
  // title only when some roll fires and never clears it, so without the style's reset the old one
  // would still be there at the second compose.
  AdviceRunner run(find_time([](const AdvicePoem& p) { return !p.title.empty(); }));
  std::vector<std::string> titles_at_compose;
  verse::Style style = run.style;
  style.compose = [&](verse::Engine& e) {
    // Recorded before composing, as the composition may set a title itself.
    titles_at_compose.push_back(run.poem.title);
    compose_advice_poem(run.poem, e);
  };
  run.rig.keys.type("AM");
  run.rig.run(style);
  EXPECT_EQ(titles_at_compose, (Lines{"", ""}));
  ASSERT_EQ(run.rig.keys.screens_at_wait.size(), 2u);
  // The empty titles show the reset; differing screens show that a new poem was then composed and
  // not the first one repeated.
  EXPECT_NE(run.rig.keys.screens_at_wait[0], run.rig.keys.screens_at_wait[1]);
}

}  // namespace
}  // namespace advice
