#include <gtest/gtest.h>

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
using verse::testing::state_for_roll;
using verse::testing::trimmed;

// The first time of day whose first poem meets `want`.
verse::TimeOfDay find_time(const std::function<bool(const CrowdPoem&)>& want) {
  return verse::testing::find_time(words(), compose_crowd_poem, want);
}

int lines_of(const CrowdPoem& p) {
  MemoryOut out;
  write_crowd_poem(p, out);
  return static_cast<int>(out.lines().size());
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
  e.clock_seed();
  CrowdPoem p;
  compose_crowd_poem(p, e);
  ASSERT_FALSE(p.subject_line.empty());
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
  style.compose = [&](verse::Engine& e) {
    at_compose = run.rig.rows();
    compose_crowd_poem(run.poem, e);
  };
  run.rig.keys.type("M");
  run.rig.run(style);
  ASSERT_EQ(at_compose.size(), 25u);
  EXPECT_EQ(at_compose[10], std::string(24, ' ') + " ** CREATION IN PROGRESS **");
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
  verse::Style style = run.style;
  style.compose = [&](verse::Engine& e) {
    at_compose.push_back(run.poem);
    compose_crowd_poem(run.poem, e);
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
