#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/keys.h"
#include "styles/crowd/crowd_poem.h"
#include "styles/crowd/crowd_lists.h"
#include "tests/rig.h"

namespace crowd {
namespace {

using verse::testing::crlf_lines;
using verse::testing::draws_between;
using verse::testing::MemoryOut;
using verse::testing::menu_screens;
using verse::testing::Rig;
using verse::testing::roll_at;
using verse::testing::state_for_roll;
using verse::testing::trimmed;

// The first time of day whose first poem meets `want`.
verse::TimeOfDay find_time(const std::function<bool(const CrowdPoem&)>& want) {
  // The search judges the poem as composed, before a screen pass can redraw its ending; callers
  // needing a stable poem therefore also ask for !ending_redrawn.
  return verse::testing::find_time(words(), compose_crowd_poem, want);
}

// Counts body lines by running the real writer, so the title and the blank rows around it are not
// included.
int lines_of(const CrowdPoem& p) {
  MemoryOut out;
  write_crowd_poem(p, out);
  return static_cast<int>(out.lines().size());
}

// ---- on a fixture table ----

// A word table with the crowd poem's lists at their sizes, in which every
// item is its list's name and its place ("GROUP12"); the and line's list is
// seven short, as the stored one, so that its top picks read adverbials.
const verse::WordTable& fixture() {
  static const verse::testing::FixtureTable table({
      {"GROUP", lists::kGroupNoun, 293},     {"DET", lists::kDeterminer, 23},
      {"QUAL", lists::kQualifier, 349},      {"ACTION", lists::kActionLine, 210},
      {"ADDRESS", lists::kAddressTerm, 19},  {"THEYP", lists::kTheyLine, 236},
      {"STMT", lists::kStatementLine, 66},   {"ANDP", lists::kAndLine, 148},
      {"ADV", lists::kAdverbial, 56},        {"SCENE", lists::kSceneLine, 296},
      {"CONN", lists::kConnective, 15},      {"LEAD", lists::kLeadIn, 180},
      {"CONCL", lists::kConclusion, 293},    {"OPENER", lists::kOpener, 122},
      {"READY", lists::kReadyMadeSubject, 64},
  });
  return table.table();
}

// The first screen pass of a poem composed on the fixture from a state: the
// default title where no candidate fired, then the ending re-draw where the
// layout asks for it; and the draws of both.
struct OnFixture {
  CrowdPoem poem;
  int draws;
  std::vector<std::string> lines;
};
OnFixture first_screen(std::uint32_t state) {
  verse::FixedClock clock;
  verse::Engine e(fixture(), clock);
  e.set_state(state);
  OnFixture got;
  verse::Style style = crowd_style(got.poem);
  style.compose(e);
  if (got.poem.title.empty()) got.poem.title = "A POEM";
  style.screen_draws(e);
  got.draws = draws_between(state, e.state(), 100);
  MemoryOut out;
  write_crowd_poem(got.poem, out);
  got.lines = out.lines();
  return got;
}

// Every roll of the composition, the layout and the ending re-draw at both
// sides of its limit: the lines and the title it shapes. The rolls are
// counted on the group path (30 draws, 5 more for a re-draw); R1 to R7 are
// draws 24 to 30, the re-draw's title rolls draws 32 and 35.
TEST(CrowdCompose, RollsAtTheirLimits) {
  struct Case {
    const char* roll;
    int k, value, draw;
    std::uint32_t state;
    int draws;
    std::vector<std::pair<int, const char*>> lines;  // line number, text
    const char* title = nullptr;
  };
  const Case cases[] = {
      {"subject", 357, 63, 1, 0x11C487, 25, {{1, "READY45"}}},
      {"subject", 357, 64, 1, 0x9CDB56, 30, {{1, "THE GROUP214 QUAL186"}}},
      {"determiner THE", 500, 70, 4, 0xC5CF17, 30, {{1, "DET6 GROUP93 QUAL124"}}},
      {"determiner THE", 500, 71, 4, 0xAFDE89, 30, {{2, "THE GROUP21 "}}},
      {"determiner joined", 500, 60, 5, 0x273AFF, 30, {{2, "GROUP170 QUAL52"}}, "GROUP170"},
      {"determiner joined", 500, 61, 5, 0xBB70B2, 30, {{2, "DET3 GROUP288 QUAL242"}}, "DET3 GROUP288"},
      {"qualifier dropped", 400, 59, 7, 0xD2026B, 30, {{3, "THE GROUP29 "}}},
      {"qualifier dropped", 400, 60, 7, 0x244F06, 35, {{1, "GROUP143 QUAL271"}}},
      {"address title", 300, 4, 10, 0x1DA037, 30, {}, "ADDRESS11"},
      {"address title", 300, 5, 10, 0x2DB38B, 30, {}, "THE GROUP82"},
      {"address term", 300, 4, 11, 0x3555EC, 30, {{2, "ACTION158, ADDRESS6"}}},
      {"address term", 300, 5, 11, 0xBA2335, 30, {{4, "ACTION52"}}},
      {"statement line", 203, 49, 14, 0x812B7B, 30, {{3, "STMT34"}}},
      {"statement line", 203, 50, 14, 0x86104A, 30, {{4, "THEY THEYP65"}}},
      {"adverbial", 164, 121, 17, 0xB1E8D9, 30, {{3, "ADV33"}}},
      {"adverbial", 164, 122, 17, 0x0F2CA5, 30, {{6, "AND ANDP146"}}},
      {"scene title", 300, 99, 19, 0xEA6AB9, 30, {}, "SCENE95"},
      {"scene title", 300, 100, 19, 0x55E71D, 30, {}, "THE GROUP262"},
      {"R1", 300, 100, 24, 0x1493BE, 30, {{1, "OPENER61"}, {2, "THE GROUP250 QUAL282"}, {3, "THEY THEYP212"}, {4, "ADV56"}, {5, "SCENE198"}, {6, "CONN12 LEAD174"}, {7, "THAT CONCL78"}}},
      {"R1", 300, 101, 24, 0xA004D3, 30, {{1, "GROUP94 "}, {2, "ACTION130"}, {3, "THEY THEYP25"}, {4, "ADV25"}, {5, "SCENE182"}, {6, "CONN12 LEAD102"}, {7, "THAT CONCL286"}}},
      {"R2", 300, 99, 25, 0xFE2F3D, 30, {{1, "LEAD155"}, {2, "THAT CONCL27"}, {3, "DET11 GROUP33 QUAL104"}, {4, "ACTION155"}, {5, "ADV24"}, {6, "THEY THEYP173"}, {7, "SCENE50"}}},
      {"R2", 300, 100, 25, 0x93854C, 30, {{1, "DET18 GROUP58 QUAL9"}, {2, "ACTION47"}, {3, "THEY THEYP118"}, {4, "ADV48"}, {5, "SCENE144"}, {6, "CONN11 LEAD88"}, {7, "THAT CONCL246"}}},
      {"R3", 300, 89, 26, 0x965A2F, 30, {{1, "THE GROUP46 "}, {2, "ACTION152"}, {3, "ADV56"}, {4, "THEY THEYP26"}, {5, "CONN10 LEAD28"}, {6, "THAT CONCL145"}}},
      {"R3", 300, 90, 26, 0xDC4C83, 30, {{1, "OPENER105"}, {2, "THE GROUP165 QUAL136"}, {3, "THEY THEYP162"}, {4, "ADV4"}, {5, "SCENE208"}, {6, "CONN1 LEAD1"}, {7, "THAT CONCL240"}}},
      {"R4", 300, 49, 27, 0x9D0E22, 35, {{1, "THE GROUP256 QUAL70"}, {2, "ACTION179"}, {3, "THEY THEYP47"}, {4, "ADV45"}, {5, "SCENE197"}, {6, "THEY ACTION2"}, {7, "CONN3 CONCL259"}}, "THE GROUP256"},
      {"R4", 300, 50, 27, 0x2C9806, 30, {{1, "OPENER47"}, {2, "THE GROUP128 QUAL293"}, {3, "THEY THEYP193"}, {4, "ADV44"}, {5, "SCENE186"}, {6, "CONN10 LEAD68"}, {7, "THAT CONCL220"}}},
      {"R4", 300, 49, 27, 0x68F570, 30, {{1, "LEAD38"}, {2, "THAT CONCL111"}, {3, "THE GROUP222 "}, {4, "ACTION209"}, {5, "ADV44"}, {6, "THEY THEYP192"}, {7, "SCENE266"}}},
      {"R5", 300, 50, 28, 0x34E010, 30, {{1, "OPENER41"}, {2, "THE GROUP71 QUAL97"}, {3, "THEY THEYP86"}, {4, "ADV49"}, {5, "SCENE122"}, {6, "LEAD71"}, {7, "THAT CONCL221"}}},
      {"R5", 300, 51, 28, 0xFD02F3, 30, {{1, "THE GROUP242 QUAL191"}, {2, "ACTION157"}, {3, "THEY THEYP16"}, {4, "AND ANDP42"}, {5, "SCENE100"}, {6, "CONN11 LEAD129"}, {7, "THAT CONCL235"}}},
      {"R6", 300, 69, 29, 0x4ACB1D, 30, {{1, "LEAD59"}, {2, "THAT CONCL60"}, {3, "DET10 GROUP38 QUAL83"}, {4, "ACTION118"}, {5, "AND ANDP129"}, {6, "THEY THEYP12"}, {7, "SCENE28"}}},
      {"R6", 300, 70, 29, 0x05DA46, 30, {{1, "LEAD65"}, {2, "THAT CONCL23"}, {3, "THE GROUP290 QUAL222"}, {4, "ACTION165"}, {5, "THEY THEYP45"}, {6, "ADV23"}, {7, "CONN14 SCENE172"}}},
      {"R7", 300, 50, 30, 0x5C6E66, 30, {{1, "LEAD30"}, {2, "THAT CONCL263"}, {3, "THE GROUP61 "}, {4, "ACTION59"}, {5, "THEY THEYP133"}, {6, "ADV53"}, {7, "SCENE259"}}},
      {"R7", 300, 51, 30, 0x6DDCE6, 30, {{1, "LEAD106"}, {2, "THAT CONCL57"}, {3, "THE GROUP209 QUAL334"}, {4, "ACTION20"}, {5, "THEY THEYP170"}, {6, "AND ANDP144"}, {7, "CONN2 SCENE281"}}},
      {"lead-in title", 300, 149, 32, 0x25AE6C, 35, {}, "THEY ACTION28"},
      {"lead-in title", 300, 150, 32, 0xFF39E2, 35, {}, "THE GROUP28"},
      {"conclusion title", 300, 149, 35, 0xCC2B4B, 35, {}, "CONCL39"},
      {"conclusion title", 300, 150, 35, 0x29616B, 35, {}, "THEY ACTION87"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.roll) + " at " + std::to_string(c.value));
    EXPECT_EQ(roll_at(c.state, c.draw, c.k), c.value) << "the case's own state, draw " << c.draw;
    OnFixture got = first_screen(c.state);
    EXPECT_EQ(got.draws, c.draws);
    for (auto [n, text] : c.lines) {
      ASSERT_LE(static_cast<std::size_t>(n), got.lines.size());
      EXPECT_EQ(got.lines[n - 1], text) << "line " << n;
    }
    if (c.title) {
      EXPECT_EQ(got.poem.title, c.title);
    }
  }
}

// Whole first screens, checked by hand against the composition's steps.
TEST(CrowdCompose, GoldenPoems) {
  struct Case {
    const char* shows;
    std::uint32_t state;
    int draws;
    std::vector<std::string> lines;
    const char* title;
  };
  const Case cases[] = {
      {"order B: determiner joined, qualifier, address term on the action line, the scene line for the title",
       0x0015CA, 30,
       {"DET20 GROUP136 QUAL7", "ACTION140, ADDRESS5", "THEY THEYP90", "ADV39", "SCENE190", "CONN10 LEAD1", "THAT CONCL109"},
       "SCENE190"},
      {"ready-made subject and no candidate: the default title; and line from the top picks (an adverbial after AND)",
       0x000CAD, 25,
       {"OPENER85", "READY9", "THEY THEYP96", "AND ADV6", "SCENE58", "CONN4 LEAD30", "THAT CONCL78"},
       "A POEM"},
      {"order C: the first lead-in and THAT, the statement for the they line, the connective before the scene",
       0x000002, 30,
       {"LEAD85", "THAT CONCL240", "THE GROUP179 QUAL195", "ACTION184", "STMT6", "ADV23", "CONN10 SCENE33"},
       "THE GROUP179"},
      {"order A re-drawn: a THEY lead-in without connective, a connective for THAT, the re-drawn conclusion for the title",
       0x00000F, 35,
       {"OPENER18", "GROUP76 ", "THEY THEYP46", "ADV27", "SCENE65", "THEY ACTION63", "CONN13 CONCL44"},
       "CONCL44"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    OnFixture got = first_screen(c.state);
    EXPECT_EQ(got.lines, c.lines);
    EXPECT_EQ(got.poem.title, c.title);
    EXPECT_EQ(got.draws, c.draws);
  }
}

TEST(CrowdCompose, DrawCountsOfTheTwoPaths) {
  verse::FixedClock clock;
  verse::Engine e(words(), clock);
  std::uint32_t group = state_for_roll(357, 64), ready = state_for_roll(357, 63);
  CrowdPoem p;
  e.set_state(group);
  compose_crowd_poem(p, e);
  EXPECT_EQ(draws_between(group, e.state(), 100), 30);
  EXPECT_FALSE(p.title.empty());  // the group path always sets a title

  CrowdPoem q;
  e.set_state(ready);
  compose_crowd_poem(q, e);
  EXPECT_EQ(draws_between(ready, e.state(), 100), 25);
  EXPECT_TRUE(q.group_noun.empty());
  EXPECT_TRUE(q.determiner.empty());
  ASSERT_FALSE(q.subject_line.empty());
  EXPECT_NE(q.subject_line.back(), ' ');  // a ready-made subject gets no qualifier blank

  std::uint32_t before = e.state();
  redraw_crowd_ending(q, e);
  EXPECT_EQ(draws_between(before, e.state(), 100), 5);
  EXPECT_EQ(q.lead_in.rfind("THEY ", 0), 0u);
}

TEST(CrowdCompose, AndLineTopPicksReadTheFirstAdverbials) {
  const char* adverbials[] = {"WITHOUT HESITATION",
                              "WITHOUT CONSCIENCE",
                              "EVEN THOUGH THEY HAVE NO PLACE TO GO",
                              "EVEN THOUGH THEY'RE RUNNING OUT OF TIME",
                              "EVEN THOUGH YOU ARE THE DREAMER",
                              "EVEN THOUGH YOU ARE ONLY A DREAM",
                              "EVEN THOUGH THEY DON'T REALLY EXIST"};
  verse::FixedClock clock;
  verse::Engine e(words(), clock);
  for (int n = 149; n <= 155; ++n) {
    e.set_state(state_for_roll(155, n - 1));
    EXPECT_EQ(e.pick(lists::kAndLine), adverbials[n - 149]) << n;
  }
}

TEST(CrowdCompose, DroppedQualifierLeavesOneBlankAndAPlainTitle) {
  verse::TimeOfDay t = find_time([](const CrowdPoem& p) { return !p.group_noun.empty() && p.qualifier.empty(); });
  verse::FixedClock clock(t);
  verse::Engine e(words(), clock);
  // Seeding must come before composing: it puts the engine in the state that time t gives, and so
  // reproduces the poem the search accepted.
  e.clock_seed();
  CrowdPoem p;
  compose_crowd_poem(p, e);
  ASSERT_FALSE(p.subject_line.empty());
  // With the qualifier dropped, the line must end in exactly one blank: the last character is a
  // blank and the one before it is not.
  EXPECT_EQ(p.subject_line.back(), ' ');
  EXPECT_NE(p.subject_line[p.subject_line.size() - 2], ' ');
}

// The crowd poem hands its slots to the shared line orders with the they
// line as the pronoun line; only order A and B endings are re-drawn.
TEST(CrowdBody, TheyLineInTheLineOrderAndTheRedrawnEndings) {
  CrowdPoem p;
  p.opener = "OPENER";
  p.subject_line = "SUBJECT ";
  p.action_line = "ACTION";
  p.they_line = "THEY";
  p.and_line = "AND";
  p.scene_line = "SCENE";
  p.connective = "WELL,";
  p.lead_in = "LEAD";
  p.link_word = "THAT";
  p.conclusion = "END";
  p.r[1] = 100, p.r[3] = 90, p.r[4] = 50, p.r[5] = 51;
  MemoryOut out;
  write_crowd_poem(p, out);
  EXPECT_EQ(out.lines(), (std::vector<std::string>{"OPENER", "SUBJECT ", "THEY", "AND", "SCENE", "WELL, LEAD",
                                                   "THAT END"}));
  p.r[4] = 49;
  EXPECT_TRUE(ending_redrawn(p));
  p.r[4] = 50;
  EXPECT_FALSE(ending_redrawn(p));
  p.r[1] = 101, p.r[2] = 99, p.r[4] = 0;  // order C never re-draws
  EXPECT_FALSE(ending_redrawn(p));
}

// Ties the crowd words and style to the shared runner; tests then reach the poem, the style and
// the fake devices through one object.
struct CrowdRunner : verse::testing::StyleRun<CrowdPoem> {
  explicit CrowdRunner(verse::TimeOfDay t) : StyleRun(words(), crowd_style, t) {}
};

TEST(CrowdRun, ScreenPassRowsAndMenuKeys) {
  CrowdRunner run(find_time([](const CrowdPoem& p) { return lines_of(p) == 7 && !ending_redrawn(p); }));
  run.rig.keys.type("m");
  run.rig.run(run.style);
  ASSERT_EQ(run.rig.keys.screens_at_wait.size(), 1u);
  const auto& screen = run.rig.keys.screens_at_wait[0];
  EXPECT_EQ(screen[0], "");
  EXPECT_EQ(screen[3], run.poem.title);
  EXPECT_EQ(screen[4], "");
  EXPECT_EQ(screen[12], "");
  EXPECT_EQ(screen[15], verse::kMenuLine);
  // The exit sequence clears the screen.
  for (const auto& row : verse::testing::screen_rows(run.rig.screen)) EXPECT_EQ(row, "");
}

TEST(CrowdRun, BannerStandsWhileThePoemIsComposed) {
  CrowdRunner run({12, 0, 0, 0});
  std::vector<std::string> at_compose;
  verse::Style style = run.style;
  // Wraps compose in a copy of the style to capture the rows just before composition, then calls
  // the real one so that the run can go on to the menu.
  style.compose = [&](verse::Engine& e) {
    at_compose = run.rig.rows();
    compose_crowd_poem(run.poem, e);
  };
  run.rig.keys.type("M");
  run.rig.run(style);
  ASSERT_EQ(at_compose.size(), 25u);
  EXPECT_EQ(at_compose[10], std::string(24, ' ') + " ** CREATION IN PROGRESS **");
  // The colours are read after the run has ended, unlike the text, which was captured during it.
  EXPECT_EQ(run.rig.screen.cell(11, 25).bg, 1);
  EXPECT_EQ(run.rig.screen.cell(11, 25).fg, 15);
}

TEST(CrowdRun, AnyOtherKeyLeaves) {
  for (std::string key : {std::string("\r"), std::string(1, verse::keys::kEsc), std::string(" "), std::string("7"),
                          verse::keys::extended(verse::keys::kUp), verse::keys::extended(verse::keys::kF1),
                          std::string("\xc3\xa1")}) {  // á: no letter a to z
    CrowdRunner run({12, 0, 0, 0});
    run.rig.keys.press(key);
    run.rig.keys.type("A");  // never read
    run.rig.run(run.style);
    EXPECT_EQ(run.rig.keys.left(), 1u);
    EXPECT_EQ(run.rig.keys.screens_at_wait.size(), 1u);
  }
}

// The display is brought up to date when the program waits, with all that
// changed since: the banner before the poem is composed, each screen at its
// key wait, the save prompt and each key typed into it, the progress
// message before the file pass, and the cleared screen at the end.
TEST(CrowdRun, TheDisplayShowsEachScreenOnceWhenTheProgramWaits) {
  CrowdRunner run({12, 0, 0, 0});
  run.rig.keys.type("sAB\rM");
  run.rig.run(run.style);
  const auto& shown = run.rig.display.shown;
  const auto& at_wait = run.rig.keys.screens_at_wait;  // menu, prompt, A, B, menu
  ASSERT_EQ(shown.size(), 8u);
  ASSERT_EQ(at_wait.size(), 5u);
  EXPECT_EQ(shown[0][10], std::string(24, ' ') + " ** CREATION IN PROGRESS **");
  EXPECT_EQ(shown[1], at_wait[0]);
  EXPECT_EQ(std::count(shown[1].begin(), shown[1].end(), "<P>RINT, <S>AVE, S<A>ME STYLE, <M>AIN MENU"), 1);
  EXPECT_EQ(shown[2][9], std::string(9, ' ') + "NAME OF FILE TO SAVE:");
  EXPECT_EQ(shown[3][9], std::string(9, ' ') + "NAME OF FILE TO SAVE: A");
  EXPECT_EQ(shown[4][9], std::string(9, ' ') + "NAME OF FILE TO SAVE: AB");
  EXPECT_EQ(shown[4], at_wait[3]);
  EXPECT_EQ(shown[5][9], std::string(30, ' ') + "** SAVING **");
  EXPECT_EQ(shown[6], at_wait[4]);
  EXPECT_EQ(shown[7], std::vector<std::string>(25, ""));
}

TEST(CrowdRun, SavedPoemIsTwelveLinesAndRepeatsTheScreen) {
  CrowdRunner run(find_time([](const CrowdPoem& p) { return lines_of(p) == 7 && !ending_redrawn(p); }));
  run.rig.keys.type("sPOEM.TXT\rM");
  run.rig.run(run.style);
  auto lines = crlf_lines(run.rig.devices.files["POEM.TXT"]);
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(run.rig.devices.files["POEM.TXT"].substr(run.rig.devices.files["POEM.TXT"].size() - 2), "\r\n");
  const auto& before = run.rig.keys.screens_at_wait[0];
  for (int i = 0; i < 12; ++i) EXPECT_EQ(trimmed(lines[i]), before[i]) << i;
  // The repeat screen pass shows the same poem.
  auto menus = menu_screens(run.rig);
  ASSERT_EQ(menus.size(), 2u);
  EXPECT_EQ(menus[1], before);
}

TEST(CrowdRun, EmptyFileNameEndsWithoutAFile) {
  CrowdRunner run({12, 0, 0, 0});
  run.rig.keys.type("S\rA");
  run.rig.run(run.style);
  EXPECT_TRUE(run.rig.devices.files.empty());
  EXPECT_EQ(run.rig.keys.left(), 1u);
}

TEST(CrowdRun, PrinterPromptTakesAnyKeyAndTypedAheadKeys) {
  CrowdRunner run(find_time([](const CrowdPoem& p) { return lines_of(p) == 6 && !ending_redrawn(p); }));
  run.rig.keys.type("PPM");  // the second P answers the printer prompt
  run.rig.run(run.style);
  auto& waits = run.rig.keys.screens_at_wait;
  ASSERT_EQ(waits.size(), 3u);
  EXPECT_EQ(waits[1][9], std::string(26, ' ') + "MAKE SURE PRINTER IS READY");
  EXPECT_EQ(waits[1][10], std::string(26, ' ') + "       PRESS <ENTER>");
  auto printed = crlf_lines(run.rig.devices.printed[1]);
  ASSERT_EQ(printed.size(), 11u);
  EXPECT_EQ(run.rig.devices.jobs[1], 1);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(trimmed(printed[i]), waits[0][i]);
  EXPECT_EQ(waits[2], waits[0]);
  EXPECT_EQ(waits[0][14], verse::kMenuLine);
}

TEST(CrowdRun, RedrawnEndingChangesAfterACopyButTheCopyRepeatsTheScreen) {
  CrowdRunner run(find_time([](const CrowdPoem& p) { return ending_redrawn(p); }));
  run.rig.keys.type("SA.TXT\rSB.TXT\rM");
  run.rig.run(run.style);
  auto waits = menu_screens(run.rig);
  ASSERT_EQ(waits.size(), 3u);
  auto a = crlf_lines(run.rig.devices.files["A.TXT"]);
  auto b = crlf_lines(run.rig.devices.files["B.TXT"]);
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(trimmed(a[i]), waits[0][i]);
  for (std::size_t i = 0; i < b.size(); ++i) EXPECT_EQ(trimmed(b[i]), waits[1][i]);
  // Every screen pass re-drew: its lead-in is a THEY line with no connective.
  EXPECT_NE(a, b);
  EXPECT_EQ(run.poem.lead_in.rfind("THEY ", 0), 0u);
}

TEST(CrowdRun, ReadyMadeSubjectWithNoCandidateShowsTheDefaultTitle) {
  // The group path always sets a title, so an empty one means a ready-made subject. The title row
  // then shows the default.
  verse::TimeOfDay t = find_time([](const CrowdPoem& p) { return p.title.empty() && !ending_redrawn(p); });
  CrowdRunner run(t);
  run.rig.keys.type("M");
  run.rig.run(run.style);
  EXPECT_EQ(run.rig.keys.screens_at_wait[0][3], "A POEM");
}

TEST(CrowdRun, SameStyleComposesAnotherPoemFromAFreshStart) {
  // A first poem of the group path, with a title, a qualifier and a layout:
  // all of it must be gone when the next poem's composition begins.
  CrowdRunner run(find_time([](const CrowdPoem& p) { return !p.title.empty() && !p.qualifier.empty(); }));
  std::vector<CrowdPoem> at_compose;
  std::vector<std::uint32_t> states_at_compose, states_after_poem;
  verse::Style style = run.style;
  style.compose = [&](verse::Engine& e) {
    at_compose.push_back(run.poem);
    states_at_compose.push_back(e.state());
    compose_crowd_poem(run.poem, e);
    states_after_poem.push_back(e.state());
  };
  auto screen_draws = style.screen_draws;
  style.screen_draws = [&](verse::Engine& e) {
    screen_draws(e);
    states_after_poem.back() = e.state();
  };
  run.rig.keys.type("aM");
  run.rig.run(style);
  ASSERT_EQ(at_compose.size(), 2u);
  for (const CrowdPoem& p : at_compose) {
    EXPECT_EQ(p.title, "");
    EXPECT_EQ(p.subject_line, "");
    EXPECT_EQ(p.qualifier, "");
    EXPECT_EQ(p.lead_in, "");
    EXPECT_EQ(p.link_word, "");
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(p.r[i], 0) << "R" << i;
  }
  // Each poem starts from a clock seed: the same clock gives both the same
  // bits 8 to 23, and the second keeps the low byte that the first poem's
  // draws left.
  ASSERT_EQ(states_at_compose.size(), 2u);
  EXPECT_EQ(states_at_compose[1], (states_at_compose[0] & 0xFFFF00) | (states_after_poem[0] & 0xFF))
      << "the second poem is not composed from a new clock seed";
  ASSERT_EQ(run.rig.keys.screens_at_wait.size(), 2u);
  // Same clock, but the low byte of the state has moved on: another poem.
  EXPECT_NE(run.rig.keys.screens_at_wait[0], run.rig.keys.screens_at_wait[1]);
}

TEST(CrowdRun, FailingSaveEndsWithTheErrorReport) {
  CrowdRunner run({12, 0, 0, 0});
  run.rig.devices.file_error = verse::ErrorCode::kPathNotFound;
  run.rig.keys.type("SNO/SUCH/DIR/X\rK");
  run.rig.run(run.style);
  auto rows = run.rig.rows();
  bool found = false;
  for (const auto& r : rows) found |= r.starts_with("Path not found in module crowdverse at address ");
  EXPECT_TRUE(found);
  bool hit = false;
  for (const auto& r : rows) hit |= r == "Hit any key to return to system";
  EXPECT_TRUE(hit);
  EXPECT_EQ(run.rig.keys.left(), 0u);  // the key after the report was taken
}

}  // namespace
}  // namespace crowd
