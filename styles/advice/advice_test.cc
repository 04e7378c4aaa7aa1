#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "styles/advice/advice_poem.h"
#include "tests/rig.h"

namespace advice {
namespace {

using verse::RandomSource;
using verse::testing::crlf_lines;
using verse::testing::MemoryOut;
using verse::testing::menu_screens;
using verse::testing::Rig;
using verse::testing::trimmed;

// The draws that follow a starting state, counted from 1, and what a roll
// or a pick made with the n-th of them gives.
struct Draws {
  std::uint32_t start;

  std::uint32_t state(int n) const { return verse::testing::state_after(start, n); }
  int roll(int n, int k) const { return static_cast<int>((std::uint64_t{state(n)} * k) >> 24); }
  std::string item(int n, unsigned key, int k) const {
    verse::WordCursor cursor(words());
    cursor.restore(key);
    std::string_view it;
    for (int i = roll(n, k); i >= 0; --i) it = cursor.next_item();
    return std::string(it);
  }
  // Lists by their slots.
  std::string imperative(int n) const { return item(n, 219, 268); }
  std::string manner(int n) const { return item(n, 259, 312); }
  std::string reflection(int n) const { return item(n, 381, 366); }
  std::string conjunction(int n) const { return item(n, 4717, 41); }
};

// The first starting state from 0 on for which `want` holds.
std::uint32_t find_start(const std::function<bool(const Draws&)>& want) {
  return verse::testing::first_state([&](std::uint32_t s) { return want(Draws{s}); });
}

using Composed = verse::testing::Composed<AdvicePoem>;

Composed compose_from(std::uint32_t start) { return verse::testing::compose_from(words(), compose_advice_poem, start, 200); }

bool question(const std::string& s) { return s.ends_with('?'); }

// A poem without retries, finished to its layout rolls, whose steps 19 to
// 24 take `course` draws (1, 2, 5, 6 or 7).
bool plain(const Draws& d, int course) {
  int o = course;
  if (d.manner(6) == d.manner(5)) return false;
  if (d.reflection(14) == d.reflection(12) || question(d.reflection(12)) || question(d.reflection(14))) return false;
  if (d.roll(18 + o, 300) < 190 && d.conjunction(17 + o).size() + 1 + d.reflection(12).size() > 80) return false;
  if (d.roll(22 + o, 100) < 50) return false;
  int r19 = d.roll(17, 300), r20 = d.roll(18, 300), r23 = d.roll(21, 300), r24 = d.roll(22, 100);
  switch (course) {
    case 1: return r19 > 100;
    case 2: return r19 <= 100 && r20 < 50;
    case 5: return r19 <= 100 && r20 >= 50 && r23 > 90;
    case 6: return r19 <= 100 && r20 >= 50 && r23 <= 90 && r24 < 75;
    case 7: return r19 <= 100 && r20 >= 50 && r23 <= 90 && r24 >= 75;
  }
  return false;
}

// Every slot of a plain poem, from the draw that fills it.
void expect_plain_poem(const Draws& d, int o, const AdvicePoem& p) {
  std::string imperative = d.imperative(2);
  if (d.roll(4, 300) < 50) imperative += ", " + d.item(3, 4750, 32);
  EXPECT_EQ(p.imperative_line, imperative);
  EXPECT_EQ(p.aside, d.item(3, 4750, 32));
  std::string second_imperative = d.imperative(15);
  EXPECT_EQ(p.second_imperative, second_imperative);
  bool into_second = o >= 5 && d.roll(19, 300) < 50;
  std::string second_manner = into_second ? second_imperative : d.manner(6);
  std::string title;
  if (d.roll(7, 300) < 100) title = d.manner(5);
  if (d.roll(13, 300) < 100) title = d.reflection(12);
  if (d.roll(16, 300) < 40) title = second_imperative;
  if (o >= 5 && d.roll(20, 300) < 85) title = second_manner;
  EXPECT_EQ(p.title, title);
  std::string when = d.item(21 + o, 4719, 251);
  EXPECT_EQ(p.when_phrase, when);
  EXPECT_EQ(p.first_manner, o == 2 ? second_imperative : d.manner(5));
  EXPECT_EQ(p.second_manner, d.roll(23 + o, 300) < 50 ? when : second_manner);
  EXPECT_EQ(p.time_clause, (d.roll(9, 90) < 31 ? "WHILE " : "AS ") + d.item(8, 294, 212));
  EXPECT_EQ(p.things_line, d.item(10, 329, 220));
  EXPECT_EQ(p.doings_line, d.item(11, 356, 238));
  EXPECT_EQ(p.conjunction, d.conjunction(17 + o));
  EXPECT_EQ(p.reflection_1, (d.roll(18 + o, 300) < 190 ? d.conjunction(17 + o) + " " : "") + d.reflection(12));
  std::string second = o == 7 ? d.item(23, 192, 367) : d.reflection(14);
  EXPECT_EQ(p.second_conjunction, d.conjunction(19 + o));
  EXPECT_EQ(p.reflection_2, (d.roll(20 + o, 100) > 15 ? d.conjunction(19 + o) + " " : "") + second);
  const int k[6] = {0, 100, 100, 300, 100, 100};
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(p.r[i], d.roll(23 + o + i, k[i])) << "layout roll " << i;
}

TEST(AdviceCompose, FirstDrawIsThrownAway) {
  // Two draws from here reach state 0, which picks the first imperative.
  std::uint32_t start = verse::testing::state_before(0, 2);
  ASSERT_NE(Draws{start}.roll(1, 268), 0);  // the first draw would pick another
  EXPECT_EQ(compose_from(start).poem.imperative_line.rfind("BUY SOME NEW CLOTHES", 0), 0u);
}

TEST(AdviceCompose, EachCourseOfTheSecondImperativeTakesOnlyItsDraws) {
  for (int course : {1, 2, 5, 6, 7}) {
    SCOPED_TRACE(course);
    // Richer cases: the aside, "WHILE", both conjunctions and the
    // when-phrase as second manner phrase all come in.
    Draws d{find_start([course](const Draws& c) {
      return plain(c, course) && c.roll(4, 300) < 50 && c.roll(9, 90) < 31 && c.roll(18 + course, 300) < 190 &&
             (c.roll(23 + course, 300) < 50) == (course == 1);
    })};
    Composed c = compose_from(d.start);
    EXPECT_EQ(c.draws, 28 + course);
    expect_plain_poem(d, course, c.poem);
  }
}

TEST(AdviceCompose, StatementPicksAboveTheListReadImperatives) {
  Draws d{find_start([](const Draws& c) { return plain(c, 7) && c.roll(23, 367) >= 179; })};
  verse::WordCursor cursor(words());
  cursor.restore(219);
  std::string_view imperative;
  for (int i = d.roll(23, 367) - 179; i >= 0; --i) imperative = cursor.next_item();
  EXPECT_TRUE(compose_from(d.start).poem.reflection_2.ends_with(imperative)) << imperative;
}

// A first attempt at the reflections of course 1 whose reflection line 2 is
// (or is not) a question.
bool reflections_with(const Draws& d, bool first_question, bool second_question) {
  return d.manner(6) != d.manner(5) && question(d.reflection(12)) == first_question &&
         question(d.reflection(14)) == second_question && d.reflection(12) != d.reflection(14) &&
         d.roll(17, 300) > 100;
}

TEST(AdviceCompose, QuestionAsSecondReflectionFinishesEarly) {
  Draws d{find_start([](const Draws& c) { return reflections_with(c, false, true) && c.roll(19, 300) < 190; })};
  Composed c = compose_from(d.start);
  EXPECT_EQ(c.draws, 19);
  EXPECT_EQ(c.poem.reflection_2, d.reflection(14));
  EXPECT_TRUE(c.poem.second_conjunction.empty());
  EXPECT_TRUE(c.poem.when_phrase.empty());
  EXPECT_EQ(c.poem.time_clause, (d.roll(9, 90) < 31 ? "WHILE " : "AS ") + d.item(8, 294, 212));
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(c.poem.r[i], 0);
  EXPECT_EQ(line_order(c.poem), AdviceOrder::kB);
}

TEST(AdviceCompose, QuestionAsFirstReflectionTakesNoConjunctionButItsRoll) {
  Draws d{find_start([](const Draws& c) {
    return reflections_with(c, true, false) && c.roll(19, 300) < 190 && c.roll(23, 100) >= 50;
  })};
  Composed c = compose_from(d.start);
  EXPECT_EQ(c.poem.reflection_1, d.reflection(12));
  EXPECT_EQ(c.draws, 29);
}

TEST(AdviceCompose, WhenPhraseReplacesTheWholeTimeClauseAndFinishes) {
  Draws d{find_start([](const Draws& c) { return reflections_with(c, false, false) && c.roll(23, 100) < 50; })};
  Composed c = compose_from(d.start);
  EXPECT_EQ(c.draws, 23);
  EXPECT_EQ(c.poem.time_clause, d.item(22, 4719, 251));
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(c.poem.r[i], 0);
}

TEST(AdviceCompose, DistinctPickRetries) {
  // Equal manner phrases: the pick and the title roll are drawn again.
  Draws m{find_start([](const Draws& c) { return c.manner(6) == c.manner(5) && c.manner(8) != c.manner(5); })};
  AdvicePoem p = compose_from(m.start).poem;
  EXPECT_EQ(p.second_manner, m.manner(8));
  EXPECT_TRUE(p.time_clause.ends_with(m.item(10, 294, 212)));

  // Equal reflections: only the pick is drawn again.
  Draws r{find_start([](const Draws& c) {
    return c.manner(6) != c.manner(5) && c.reflection(14) == c.reflection(12) &&
           c.reflection(15) != c.reflection(12) && c.roll(18, 300) > 100;
  })};
  p = compose_from(r.start).poem;
  EXPECT_EQ(p.second_imperative, r.imperative(16));
  EXPECT_TRUE(p.reflection_2.ends_with(r.reflection(15)));
}

// The long conjunction before a reflection of `length` characters, with
// the title taken from that reflection and no later candidate firing.
bool long_first_attempt(const Draws& d, std::size_t length) {
  return d.roll(18, 41) == 40 && d.roll(19, 300) < 190 && d.reflection(12).size() == length &&
         d.roll(13, 300) < 100 && d.roll(16, 300) >= 40 && d.roll(17, 300) > 100 && d.manner(6) != d.manner(5) &&
         d.reflection(14) != d.reflection(12) && !question(d.reflection(14));
}

TEST(AdviceCompose, LengthRetryPassesEightyAndRebuildsEightyOne) {
  Draws pass{find_start([](const Draws& c) { return long_first_attempt(c, 40) && c.roll(23, 100) >= 50; })};
  Composed c = compose_from(pass.start);
  EXPECT_EQ(c.poem.reflection_1.size(), 80u);
  EXPECT_EQ(c.draws, 29);

  // 81 characters: steps from the reflection pick on run again with new
  // draws (from draw 20), and the rejected attempt's title stays.
  Draws d{find_start([](const Draws& w) {
    if (!long_first_attempt(w, 41)) return false;
    Draws again{w.state(8)};  // the second attempt's draws 12 on are draws 20 on
    return again.roll(13, 300) >= 100 && again.roll(16, 300) >= 40 && again.roll(17, 300) > 100 &&
           again.reflection(14) != again.reflection(12) && !question(again.reflection(14)) &&
           again.conjunction(18) != "WHEN YOU FINALLY STOP YOU WILL SEE THAT" && again.roll(23, 100) >= 50;
  })};
  c = compose_from(d.start);
  EXPECT_EQ(c.draws, 37);
  EXPECT_EQ(c.poem.title, d.reflection(12));
  EXPECT_TRUE(c.poem.reflection_1.ends_with(d.reflection(20)));
  EXPECT_NE(c.poem.reflection_1, d.reflection(12));
}

// --- the body writer ---

AdvicePoem labelled(int r1, int r2, int r3, int r4, int r5) {
  AdvicePoem p;
  p.imperative_line = "IMP";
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

std::vector<std::string> body(const AdvicePoem& p) {
  MemoryOut out;
  write_advice_poem(p, out);
  return out.lines();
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
  return verse::testing::find_time(words(), compose_advice_poem, want);
}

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
    std::size_t file_lines;
  } cases[] = {{8, 12}, {7, 11}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.lines);
    AdviceRunner run(find_time([&k](const AdvicePoem& p) {
      return lines_of(p) == k.lines && p.reflection_1.size() <= 80 && p.reflection_2.size() <= 80;
    }));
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
  style.compose = [&](verse::Engine& e) {
    seen.push_back({run.rig.screen.fg(), run.rig.screen.bg(), run.rig.row(11)});
    compose_advice_poem(run.poem, e);
    // Colours changed behind the program's back stay: no poem sets them again.
    run.rig.screen.set_colours(14, 4);
  };
  run.rig.keys.type("aAM");
  run.rig.run(style);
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
  AdviceRunner run(find_time([](const AdvicePoem& p) { return !p.title.empty(); }));
  std::vector<std::string> titles_at_compose;
  verse::Style style = run.style;
  style.compose = [&](verse::Engine& e) {
    titles_at_compose.push_back(run.poem.title);
    compose_advice_poem(run.poem, e);
  };
  run.rig.keys.type("AM");
  run.rig.run(style);
  EXPECT_EQ(titles_at_compose, (Lines{"", ""}));
  ASSERT_EQ(run.rig.keys.screens_at_wait.size(), 2u);
  EXPECT_NE(run.rig.keys.screens_at_wait[0], run.rig.keys.screens_at_wait[1]);
}

}  // namespace
}  // namespace advice
