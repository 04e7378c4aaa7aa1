#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "engine/word_source.h"
#include "platform/keys.h"
#include "styles/encounter/encounter_poem.h"
#include "tests/rig.h"
#include "styles/encounter/encounter_lists.h"
#include "tests/table_check.h"

namespace encounter {
namespace {

using verse::testing::crlf_lines;
using verse::testing::MemoryOut;
using verse::testing::Rig;
using verse::testing::state_before;
using verse::testing::state_for_roll;
using verse::testing::trimmed;

constexpr std::string_view kLongRemark =
    "SUDDENLY, THE SPELL IS BROKEN,SHE COULD KILL YOU WITH HER LAUGHTER,"
    "SHE POURS YOU ANOTHER DRINK,HER TEARS DO NOT MOVE YOU";
constexpr std::string_view kMenu = "<P>RINT, <S>AVE, S<A>ME STYLE, <M>AIN MENU";

// A state whose draw number `draw` (counted from 1) gives roll(k) == value.
std::uint32_t state_for_draw(int draw, int k, int value) {
  return state_before(state_for_roll(k, value), draw - 1);
}

// The lowest state whose coming draws satisfy `want`, which takes them as
// rolls in the order the composition does.
std::uint32_t find_state(const std::function<bool(verse::RandomSource&)>& want) {
  verse::RandomSource rng;
  return verse::testing::first_state([&](std::uint32_t s) {
    rng.set_state(s);
    return want(rng);
  });
}

// The pick number (from 1) at which a list's own items first hold `text`,
// from `from` on.
int position_of(unsigned list, std::string_view text, int from = 1) {
  verse::WordCursor cursor(words());
  cursor.restore(list);
  for (int n = 1; n <= 500; ++n)
    if (cursor.next_item() == text && n >= from) return n;
  return -1;
}

using Composed = verse::testing::Composed<EncounterPoem>;

// Composes from a state with the given operation; counts its draws.
Composed compose_from(std::uint32_t state, void (*compose)(EncounterPoem&, verse::Engine&) = compose_encounter_poem) {
  return verse::testing::compose_from(words(), compose, state, 1000);
}

// A remark line as picked: without its "AND " and without the tail.
std::string bare(std::string line, const EncounterPoem& p) {
  if (line.starts_with("AND ")) line.erase(0, 4);
  if (line.size() >= p.tail.size() && line.compare(line.size() - p.tail.size(), p.tail.size(), p.tail) == 0)
    line.resize(line.size() - p.tail.size());
  return line;
}


// ---------------------------------------------------------------- table

TEST(EncounterTable, AgreesWithItsDescription) {
  using verse::testing::ListFacts;
  ListFacts her_subject{.list = lists::kHerSubject, .first_line = 397, .last_line = 425, .items = 240,
                        .different = 234, .quoted = 2};
  her_subject.counts = {{"SHE", 3},
                        {"THIS GORGEOUS BABE", 1},
                        {"THE WOMAN IN THE NEXT ROOM", 1},
                        {"YOUR THIRD GRADE TEACHER", 1},
                        {"A LADY WITH MURDER ON HER MIND", 1},
                        {"THIS LOVELY, WEEPING, NAKED WOMAN", 1}};
  ListFacts her_predicate{.list = lists::kHerPredicate, .first_line = 527, .last_line = 583, .items = 420, .overrun = -1,
                          .different = 417, .quoted = 0};
  her_predicate.at = {{420, "ASKS YOU TO WITNESS HER SUICIDE"}};
  her_predicate.counts = {{"DOESN'T THINK YOU'RE FUNNY", 2},
                          {"TAKES HERSELF TOO SERIOUSLY", 2},
                          {"WANTS TO MAKE AN APPOINTMENT FOR TOMORROW", 2},
                          {"DOESN'T WANT TO HEAR YOUR SIDE OF THE STORY", 1},
                          {"ASKS YOU TO WITNESS HER SUICIDE", 1}};
  ListFacts her_remark{.list = lists::kHerRemark, .first_line = 1224, .last_line = 1299, .items = 439, .overrun = 2,
                       .longest = 120, .different = 437, .quoted = 31};
  her_remark.at = {{91, std::string(kLongRemark)}, {440, "COWBOY"}, {441, "SAILOR"}};
  her_remark.counts = {{"YOU CAN FEEL THE WALLS CLOSING IN", 2}, {"YOU'VE HAD YOUR EXPERIENCE", 2},
                       {"IT'S BEEN SUCH FUN!", 1},         {"THERE MAY BE DANGERS HERE", 1},
                       {"OH, WELL...", 1},                 {"DOES IT HURT ENOUGH YET?", 1},
                       {"YOU TREMBLE WITH DESIRE", 1}};
  ListFacts her_address{.list = lists::kHerAddressTerm, .first_line = 1449, .last_line = 1452, .items = 41,
                        .different = 37, .quoted = 1};
  her_address.at = {{1, "COWBOY"}, {2, "SAILOR"}};
  her_address.counts = {{"MISTER", 2},          {"PAL", 2},          {"MY FRIEND", 2}, {"MY DEAR", 2},
                        {"BIG BOY", 1},         {"WHOEVER YOU ARE", 1}, {"YOU, YES YOU", 1}};
  ListFacts his_subject{.list = lists::kHisSubject, .first_line = 2921, .last_line = 2944, .items = 225,
                        .different = 221, .quoted = 2};
  his_subject.counts = {{"THIS COWARD", 1}, {"THE CAPTAIN", 1}, {"MR. RIGHT", 1},
                        {"A GENTLEMAN WITH MURDER ON HIS MIND", 1}, {"A DARK, SLENDER MAN", 1}};
  ListFacts his_predicate{.list = lists::kHisPredicate, .first_line = 3045, .last_line = 3104, .items = 433, .overrun = 1,
                          .different = 433, .quoted = 4};
  his_predicate.at = {{434, "POW!"}};
  his_predicate.counts = {{"ISN'T FUNNY ANY MORE", 1}, {"WANTS TO MOVE BACK IN", 1}, {"CALLS YOU 'POOPSIE'", 1},
                          {"ADMIRES YOUR MIND, APPARENTLY", 1}, {"JUST WANTS A FEW MOMENTS OF YOUR TIME", 1}};
  ListFacts his_remark{.list = lists::kHisRemark, .first_line = 3696, .last_line = 3769, .items = 430, .overrun = 4,
                       .different = 429, .quoted = 24};
  his_remark.at = {{1, "POW!"}, {431, "AS YOU KNOW"}, {432, "DEAR LADY"}, {433, "GORGEOUS"}, {434, "PRETTY LADY"}};
  his_remark.counts = {{"YOU CAN'T CONTROL HIM", 2}, {"GOLLY!", 1},
                       {"SUDDENLY, YOU REMEMBER WHY YOU CAME HERE", 1}, {"WHAT'S THE POINT, ANYWAY?", 1},
                       {"JUST BEING HERE MAKES YOU HOT", 1}};
  ListFacts his_address{.list = lists::kHisAddressTerm, .first_line = 3919, .last_line = 3922, .items = 40,
                        .different = 36, .quoted = 1};
  his_address.at = {{1, "AS YOU KNOW"}, {2, "DEAR LADY"}, {3, "GORGEOUS"}, {4, "PRETTY LADY"}};
  his_address.counts = {{"DARLING", 2},   {"MY FRIEND", 2}, {"DEAREST", 2},     {"MY DEAR", 2},
                        {"BABY DOLL", 1}, {"DEARIE", 1},    {"I THINK", 1},     {"MORE OR LESS", 1}};
  verse::testing::TableFacts facts{
      .lines = 328,
      .items = 2268,
      .first_key = 397,
      .last_key = 3922,
      .lists = {her_subject, her_predicate, her_remark, her_address, his_subject, his_predicate, his_remark,
                his_address}};
  auto diffs = verse::testing::check_table(verse::testing::read_file(WORDS_TXT), facts);
  for (const auto& d : diffs) ADD_FAILURE() << d;
}

// Items ending in "?" or "!" steer the tail placement: where they stand matters.
TEST(EncounterTable, ItemsThatPassTheTailOn) {
  auto source = verse::parse_word_source(verse::testing::read_file(WORDS_TXT));
  ASSERT_TRUE(source.errors.empty());
  std::map<unsigned, std::vector<std::string>> lists;
  const unsigned keys[] = {397, 527, 1224, 1449, 2921, 3045, 3696, 3919};
  for (const auto& line : source.lines) {
    unsigned list = 0;
    for (unsigned k : keys)
      if (line.key >= k) list = k;
    for (const auto& item : line.items) lists[list].push_back(item.text);
  }
  auto open_ended = [](const std::string& s) { return !s.empty() && (s.back() == '?' || s.back() == '!'); };
  for (unsigned k : keys) {
    int n = 0;
    for (const auto& item : lists[k]) n += open_ended(item);
    EXPECT_EQ(n, k == 1224 ? 10 : k == 3696 ? 12 : 0) << k;
  }
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(open_ended(lists[1224][i])) << i;
  for (int i = 0; i < 6; ++i) {
    const std::string& item = lists[3696][i];
    EXPECT_TRUE(open_ended(item)) << item;
    EXPECT_LE(std::count(item.begin(), item.end(), ' '), 1) << item;  // one or two words
  }
  // The open quote: line 1242 reads as three items, the last running to the line's end.
  for (const auto& line : source.lines)
    if (line.key == 1242) {
      ASSERT_EQ(line.items.size(), 3u);
      EXPECT_EQ(line.items[2].text, kLongRemark);
    }
}

// ---------------------------------------------------------------- composition

// Her form draws 15 or 16 times, his 13 or 14, the form roll included; each
// further attempt of the remark retry 4 (her) or 3 (his) more.
TEST(EncounterCompose, DrawCountsOfBothFormsAndTheirRetries) {
  int retries[2] = {0, 0}, seen[2] = {0, 0};
  for (std::uint32_t i = 0; i < 6000; ++i) {
    std::uint32_t s = (i * 2796203u) & verse::RandomSource::kMask;
    verse::RandomSource first;
    first.set_state(s);
    int his = first.roll(2);
    Composed c = compose_from(s);
    int base = his ? 13 : 15, step = his ? 3 : 4;
    int extra = c.draws - base;
    ASSERT_GE(extra, 0) << s;
    EXPECT_LE(extra % step, 1) << s;
    ++seen[his];
    retries[his] += extra >= step;
    const EncounterPoem& p = c.poem;
    EXPECT_FALSE(p.line4.starts_with("AND ") && p.line5.starts_with("AND ")) << s;
    EXPECT_FALSE(p.title.starts_with("AND ")) << s;
    if (his) {
      EXPECT_TRUE(p.tail.starts_with(", ")) << s;  // his tail is never blanked
    }
    std::string r3 = bare(p.line3, p), r4 = bare(p.line4, p), r5 = bare(p.line5, p);
    EXPECT_TRUE(r3 != r4 && r4 != r5 && r3 != r5) << s;
  }
  EXPECT_GT(seen[0], 2500);
  EXPECT_GT(seen[1], 2500);
  EXPECT_GT(retries[0], 0);
  EXPECT_GT(retries[1], 0);
}

TEST(EncounterCompose, PicksThatReadIntoTheNextList) {
  // Her form's fourth draw is line 3's remark pick.
  struct Case {
    int value;
    std::string_view item;
  };
  for (Case c : {Case{439, "COWBOY"}, Case{440, "SAILOR"}, Case{90, kLongRemark}}) {
    EncounterPoem p = compose_from(state_for_draw(4, 441, c.value), compose_her_form).poem;
    EXPECT_TRUE(p.line3.starts_with(c.item)) << p.line3;
    EXPECT_TRUE(p.line3 == c.item || p.line3 == std::string(c.item) + p.tail) << p.line3;
  }
  // His form: the third draw is the predicate, the fourth line 3's remark.
  EncounterPoem pow = compose_from(state_for_draw(3, 434, 433), compose_his_form).poem;
  EXPECT_EQ(pow.line2, "POW!");  // it hands the tail on
  const char* asides[] = {"AS YOU KNOW", "DEAR LADY", "GORGEOUS", "PRETTY LADY"};
  for (int n = 431; n <= 434; ++n) {
    EncounterPoem p = compose_from(state_for_draw(4, 434, n - 1), compose_his_form).poem;
    EXPECT_TRUE(p.line3.starts_with(asides[n - 431])) << p.line3;
  }
  // The last predicate of her form lies beyond every pick.
  EncounterPoem top = compose_from(state_for_draw(3, 419, 418), compose_her_form).poem;
  EXPECT_FALSE(top.line2.starts_with("ASKS YOU TO WITNESS HER SUICIDE"));
}

TEST(EncounterCompose, DefaultTitlesWhenNoCandidateFires) {
  // Her form: every title roll fails, no "AND " on line 4, the address roll fails.
  std::uint32_t her = find_state([](verse::RandomSource& r) {
    if (r.roll(2) != 0) return false;
    r.roll(240);
    if (r.roll(300) < 100) return false;
    r.roll(419), r.roll(441);
    if (r.roll(300) < 80) return false;
    r.roll(441);
    if (r.roll(300) < 90) return false;
    r.roll(441);
    if (r.roll(300) < 90) return false;
    if (r.roll(50) < 25) return false;
    r.roll(50), r.roll(41);
    return r.roll(300) == 5;  // the lowest roll that does not copy the address term
  });
  Composed h = compose_from(her);
  EXPECT_EQ(h.draws, 16);  // the form roll included
  EXPECT_EQ(h.poem.title, "YOUR POEM");
  // His form: no roll for line 5, so the AND roll follows line 5's pick.
  std::uint32_t his = find_state([](verse::RandomSource& r) {
    if (r.roll(2) != 1) return false;
    r.roll(225);
    if (r.roll(300) < 80) return false;
    r.roll(434), r.roll(434);
    if (r.roll(300) < 90) return false;
    r.roll(434);
    if (r.roll(300) < 90) return false;
    r.roll(434);
    if (r.roll(50) >= 25) return false;  // "AND " on line 4: one AND roll only
    r.roll(40);
    return r.roll(300) >= 5;
  });
  Composed m = compose_from(his);
  EXPECT_EQ(m.draws, 13);
  EXPECT_EQ(m.poem.title, "ANOTHER POEM");
  EXPECT_TRUE(m.poem.line4.starts_with("AND "));
  EXPECT_FALSE(m.poem.line5.starts_with("AND "));
}

TEST(EncounterCompose, AddressTermAsTitleEvenWithTheTailBlanked) {
  // Her form with every candidate firing: the address term, copied last, wins;
  // then the blank roll holds and the poem shows no address term at all.
  std::uint32_t s = find_state([](verse::RandomSource& r) {
    if (r.roll(2) != 0) return false;
    r.roll(240);
    if (r.roll(300) >= 100) return false;
    r.roll(419), r.roll(441);
    if (r.roll(300) >= 80) return false;
    r.roll(441);
    if (r.roll(300) >= 90) return false;
    r.roll(441);
    if (r.roll(300) >= 90) return false;
    if (r.roll(50) < 25) return false;
    r.roll(50), r.roll(41);
    if (r.roll(300) != 4) return false;  // the highest roll that copies it
    return r.roll(50) < 46;
  });
  verse::FixedClock clock;
  verse::Engine e(words(), clock);
  e.set_state(s);
  EncounterPoem p;
  compose_encounter_poem(p, e);
  EXPECT_EQ(p.tail, " ");
  // The address term is the pick with the address roll's state: the 14th draw.
  verse::RandomSource r;
  r.set_state(verse::testing::state_after(s, 12));
  verse::WordCursor cursor(words());
  std::string address(cursor.pick(1449, 41, r));
  EXPECT_EQ(p.title, address);
  for (const std::string* line : {&p.line2, &p.line3, &p.line4, &p.line5})
    EXPECT_EQ(line->find(", " + address), std::string::npos) << *line;
}

TEST(EncounterCompose, TitleFromLineFourIsTheBareRemark) {
  std::uint32_t s = find_state([](verse::RandomSource& r) {
    if (r.roll(2) != 0) return false;
    r.roll(240), r.roll(300), r.roll(419), r.roll(441), r.roll(300), r.roll(441);
    if (r.roll(300) >= 90) return false;  // line 4 copied
    r.roll(441);
    if (r.roll(300) < 90) return false;   // line 5 not
    if (r.roll(50) >= 25) return false;   // "AND " on line 4
    r.roll(41);
    return r.roll(300) >= 5;
  });
  Composed c = compose_from(s);
  ASSERT_EQ(c.draws, 15);  // no second AND roll
  EXPECT_FALSE(c.poem.title.starts_with("AND "));
  EXPECT_TRUE(c.poem.line4.starts_with("AND " + c.poem.title)) << c.poem.line4;
}

TEST(EncounterCompose, RetryPicksBothLinesAgainOnEqualTexts) {
  // Line 4 picks the same text as line 3 from the other place it stands.
  const std::string_view twice = "YOU CAN FEEL THE WALLS CLOSING IN";
  int first = position_of(1224, twice), second = position_of(1224, twice, first + 1);
  ASSERT_GT(first, 0);
  ASSERT_GT(second, first);
  std::uint32_t s = find_state([&](verse::RandomSource& r) {
    if (r.roll(2) != 0) return false;
    r.roll(240), r.roll(300), r.roll(419);
    if (r.roll(441) != first - 1) return false;
    r.roll(300);
    return r.roll(441) == second - 1;
  });
  Composed c = compose_from(s);
  EXPECT_GE(c.draws, 15 + 4);
  EXPECT_LE((c.draws - 15) % 4, 1);
  EXPECT_EQ(bare(c.poem.line3, c.poem), twice);
  EXPECT_NE(bare(c.poem.line4, c.poem), twice);
}

TEST(EncounterCompose, TitleOfARejectedAttemptStays) {
  // Attempt 1: line 4 is copied to the title, then line 5 equals line 3.
  // Attempt 2 copies nothing, nor does anything after it.
  std::uint32_t s = find_state([](verse::RandomSource& r) {
    if (r.roll(2) != 0) return false;
    r.roll(240);
    if (r.roll(300) < 100) return false;
    r.roll(419);
    int l3 = r.roll(441);
    if (r.roll(300) < 80) return false;
    int l4 = r.roll(441);
    if (l4 == l3 || r.roll(300) >= 90) return false;
    if (r.roll(441) != l3 || r.roll(300) < 90) return false;
    r.roll(441);
    if (r.roll(300) < 90) return false;
    r.roll(441);
    if (r.roll(300) < 90) return false;
    if (r.roll(50) < 25) return false;
    r.roll(50), r.roll(41);
    return r.roll(300) >= 5;
  });
  Composed c = compose_from(s);
  const EncounterPoem& p = c.poem;
  EXPECT_EQ(c.draws, 16 + 4);
  EXPECT_NE(p.title, "YOUR POEM");
  for (const std::string* line : {&p.line3, &p.line4, &p.line5}) EXPECT_NE(bare(*line, p), p.title);
}

// ---------------------------------------------------------------- tail placement

TEST(EncounterTail, PlacementTableAndItsChain) {
  struct Case {
    int n;
    const char* lines[4];  // lines 2 to 5
    std::string tail;
    const char* want[4];
  };
  const Case cases[] = {
      {5, {"A", "B", "C", "D"}, ", PAL", {"A", "B", "C", "D"}},
      {4, {"A", "B", "C", "D?"}, ", PAL", {"A", "B", "C", "D?"}},
      {8, {"A", "B", "C", "D!"}, ", PAL", {"A", "B", "C", "D!"}},
      {1, {"A!", "B?", "C", "D"}, ", PAL", {"A!", "B?", "C, PAL", "D"}},
      {1, {"DOESN'T THINK YOU'RE FUNNY", "B", "C", "D"}, ", COWBOY",
       {"DOESN'T THINK YOU'RE FUNNY, COWBOY", "B", "C", "D"}},
      {1, {"POW!", "B", "C", "D"}, ", DEARIE", {"POW!", "B, DEARIE", "C", "D"}},
      {2, {"A", "B", "C", "D"}, ", PAL", {"A", "B, PAL", "C", "D"}},
      {6, {"A", "", "C", "D"}, ", PAL", {"A", ", PAL", "C", "D"}},
      {3, {"A", "B", "AND C?", "D!"}, ", PAL", {"A", "B", "AND C?", "D!"}},  // no wrap to line 2
      {7, {"A", "B", "OH, WELL...", "D"}, ", PAL", {"A", "B", "OH, WELL..., PAL", "D"}},
      {4, {"A", "B", "C", "D"}, " ", {"A", "B", "C", "D "}},
  };
  for (const Case& c : cases) {
    EncounterPoem p;
    p.line1 = "WHO?";
    p.line2 = c.lines[0], p.line3 = c.lines[1], p.line4 = c.lines[2], p.line5 = c.lines[3];
    p.tail = c.tail;
    verse::FixedClock clock;
    verse::Engine e(words(), clock);
    std::uint32_t s = state_for_roll(8, c.n - 1);
    e.set_state(s);
    place_encounter_tail(p, e);
    EXPECT_EQ(verse::testing::draws_between(s, e.state(), 1000), 1);
    EXPECT_EQ(p.line1, "WHO?");
    const std::string got[4] = {p.line2, p.line3, p.line4, p.line5};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(got[i], c.want[i]) << "n=" << c.n << " line " << i + 2;
  }
}

// ---------------------------------------------------------------- runs through the shell

// The first time of day, from noon on, whose clock seed makes the first
// poem of a run meet `want`.
verse::TimeOfDay find_time(const std::function<bool(const EncounterPoem&)>& want) {
  return verse::testing::find_time(words(), compose_encounter_poem, want);
}

std::vector<std::string> body_of(const EncounterPoem& p) {
  MemoryOut out;
  write_encounter_poem(p, out);
  return out.lines();
}

bool fits(const EncounterPoem& p) {
  for (const auto& line : body_of(p))
    if (line.size() > 80) return false;
  return true;
}

bool has_long_remark(const EncounterPoem& p) {
  for (const std::string* line : {&p.line3, &p.line4, &p.line5})
    if (line->find(kLongRemark) != std::string::npos) return true;
  return false;
}

// Her form, the blanked tail on one of the lines.
bool blank_tail_placed(const EncounterPoem& p) {
  if (p.tail != " " || !fits(p)) return false;
  for (const auto& line : body_of(p))
    if (!line.empty() && line.back() == ' ') return true;
  return false;
}

struct EncounterRunner : verse::testing::StyleRun<EncounterPoem> {
  explicit EncounterRunner(verse::TimeOfDay t) : StyleRun(words(), encounter_style, t) {}
};

TEST(EncounterRun, ScreenPassRowsAndTheWayOut) {
  EncounterRunner run(find_time(fits));
  run.rig.keys.type("m");
  run.rig.run(run.style);
  ASSERT_EQ(run.rig.keys.screens_at_wait.size(), 1u);
  const auto& screen = run.rig.keys.screens_at_wait[0];
  for (int r : {0, 1, 2, 4, 10, 11, 12}) EXPECT_EQ(screen[r], "") << r;
  EXPECT_EQ(screen[3], run.poem.title);
  auto body = body_of(run.poem);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(screen[5 + i], trimmed(body[i]));
  EXPECT_EQ(screen[13], kMenu);
  for (const auto& row : run.rig.rows()) EXPECT_EQ(row, "");  // cleared on the way out
}

TEST(EncounterRun, LongRemarkTakesTwoRowsAndMovesTheMenuDown) {
  EncounterRunner run(find_time(has_long_remark));
  run.rig.keys.type("P\r");
  run.rig.keys.press(verse::keys::extended(verse::keys::kF1));
  run.rig.run(run.style);
  ASSERT_EQ(run.rig.keys.screens_at_wait.size(), 3u);
  const auto& screen = run.rig.keys.screens_at_wait[0];
  auto body = body_of(run.poem);
  int row = 5;
  for (const auto& line : body) {
    std::string shown = trimmed(line);
    if (line.size() > 80) {
      EXPECT_EQ(screen[row], shown.substr(0, 80));
      EXPECT_EQ(screen[row + 1], shown.substr(80));
      row += 2;
    } else {
      EXPECT_EQ(screen[row], shown);
      ++row;
    }
  }
  EXPECT_EQ(row, 11);
  EXPECT_EQ(screen[14], kMenu);
  // The printer breaks it after its 80th character too.
  auto printed = crlf_lines(run.rig.devices.printed[1]);
  ASSERT_EQ(printed.size(), 11u);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(trimmed(printed[i]), screen[i]) << i;
}

TEST(EncounterRun, PrinterStaysOpenForOneJobAcrossPasses) {
  EncounterRunner run(find_time(fits));
  run.rig.keys.type("P\rpxA");  // "x" answers the second printer prompt
  run.rig.keys.type("P\rM");
  run.rig.run(run.style);
  auto waits = run.rig.keys.screens_at_wait;
  // menu, prompt, menu, prompt, menu, then the new poem: menu, prompt, menu
  ASSERT_EQ(waits.size(), 8u);
  EXPECT_EQ(waits[1][9], std::string(26, ' ') + "MAKE SURE PRINTER IS READY");
  EXPECT_EQ(waits[1][10], std::string(26, ' ') + "       PRESS <ENTER>");
  EXPECT_EQ(run.rig.devices.jobs[1], 1);
  auto printed = crlf_lines(run.rig.devices.printed[1]);
  ASSERT_EQ(printed.size(), 30u);  // ten lines a pass, nothing after line 5
  for (int pass = 0; pass < 3; ++pass) {
    const auto& screen = waits[pass == 2 ? 5 : 0];
    for (int i = 0; i < 10; ++i) EXPECT_EQ(trimmed(printed[10 * pass + i]), screen[i]) << pass << " " << i;
  }
  EXPECT_EQ(waits[2], waits[0]);  // the same poem after a copy
  EXPECT_NE(waits[5], waits[0]);
}

// The run's one print job is sent when the program ends; when sending it
// fails, the error report still comes and waits for its key, whether the
// program ends by the exit sequence or at the end of the input.
TEST(EncounterRun, PrintJobFailingAtTheEndStillGivesTheErrorReport) {
  for (std::string_view keys : {"P\rM", "P\r"}) {
    SCOPED_TRACE(keys);
    EncounterRunner run(find_time(fits));
    run.rig.devices.printer_close_error = verse::ErrorCode::kDeviceFault;
    run.rig.keys.type(keys);
    run.rig.run(run.style);
    EXPECT_EQ(run.rig.devices.jobs[1], 0);
    EXPECT_EQ(run.rig.devices.printed[1], "");
    // menu, printer prompt, menu, and the report's own wait for a key
    const auto& waits = run.rig.keys.screens_at_wait;
    ASSERT_EQ(waits.size(), 4u);
    const auto& report = waits.back();
    auto message = std::find_if(report.begin(), report.end(), [](const std::string& row) {
      return row.starts_with("Device fault in module encounterverse at address ");
    });
    ASSERT_NE(message, report.end());
    ASSERT_LT(message + 2, report.end());
    EXPECT_EQ(message[1], "");
    EXPECT_EQ(message[2], "Hit any key to return to system");
    if (keys.ends_with('M')) {
      // The exit sequence cleared the screen first: the report stands at its top.
      EXPECT_EQ(message - report.begin(), 1);
      EXPECT_EQ(report[0], "");
    }
  }
}

TEST(EncounterRun, SavedFileIsSevenLinesFromTheTitleAndKeepsTheBlankTail) {
  EncounterRunner run(find_time(blank_tail_placed));
  run.rig.keys.type("SFIRST.TXT\rsPOEM.TXT\rSPOEM.TXT\rM");
  run.rig.run(run.style);
  std::vector<std::string> want = {run.poem.title, ""};
  for (const auto& line : body_of(run.poem)) want.push_back(line);
  EXPECT_EQ(crlf_lines(run.rig.devices.files["POEM.TXT"]), want);
  EXPECT_EQ(run.rig.devices.files["POEM.TXT"], run.rig.devices.files["FIRST.TXT"]);  // replaced, not added to
  EXPECT_NE(run.rig.devices.files["POEM.TXT"].find(" \r\n"), std::string::npos);
  EXPECT_EQ(run.rig.devices.jobs[1], 0);
  auto& waits = run.rig.keys.screens_at_wait;
  EXPECT_EQ(waits.back(), waits.front());
}

TEST(EncounterRun, SameStyleStartsAFreshPoem) {
  EncounterRunner run(find_time(fits));
  // Every variable is empty when a composition begins, the second one too.
  std::vector<EncounterPoem> at_compose;
  verse::Style style = run.style;
  style.compose = [&](verse::Engine& e) {
    at_compose.push_back(run.poem);
    compose_encounter_poem(run.poem, e);
  };
  run.rig.keys.type("aS\rA");
  run.rig.run(style);
  ASSERT_EQ(at_compose.size(), 2u);
  for (const EncounterPoem& p : at_compose) {
    EXPECT_EQ(p.title, "");
    EXPECT_EQ(p.line1, "");
    for (const std::string* line : {&p.line2, &p.line3, &p.line4, &p.line5}) EXPECT_EQ(*line, "");
    EXPECT_EQ(p.tail, "");
  }
  // menu, menu of the new poem, the save prompt; the empty name ends the run
  ASSERT_EQ(run.rig.keys.screens_at_wait.size(), 3u);
  EXPECT_NE(run.rig.keys.screens_at_wait[0], run.rig.keys.screens_at_wait[1]);
  EXPECT_EQ(run.rig.keys.left(), 1u);
  EXPECT_TRUE(run.rig.devices.files.empty());
}

}  // namespace
}  // namespace encounter
