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
using verse::testing::roll_at;
using verse::testing::state_before;
using verse::testing::state_for_roll;
using verse::testing::trimmed;

constexpr std::string_view kLongRemark =
    "SUDDENLY, THE SPELL IS BROKEN,SHE COULD KILL YOU WITH HER LAUGHTER,"
    "SHE POURS YOU ANOTHER DRINK,HER TEARS DO NOT MOVE YOU";
constexpr std::string_view kMenu = verse::kMenuLine;

// A state whose draw number `draw` (counted from 1) gives roll(k) == value.
std::uint32_t state_for_draw(int draw, int k, int value) {
  return state_before(state_for_roll(k, value), draw - 1);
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

// ---------------------------------------------------------------- golden cases

// The n-th item read from a list's key on: what a pick numbered n gives.
std::string item_at(unsigned key, int n) { return verse::testing::items_from(words(), key, n).back(); }

// The first start state, among those whose draw number `draw` gives
// roll(k) == value, whose poem meets `want`.
std::uint32_t first_start_with(int draw, int k, int value,
                               const std::function<bool(std::uint32_t, const Composed&)>& want) {
  auto lowest = [k](std::uint64_t v) { return static_cast<std::uint32_t>(((v << 24) + k - 1) / k); };
  std::uint32_t after = verse::testing::first_state(
      [&](std::uint32_t x) {
        std::uint32_t start = state_before(x, draw);
        return want(start, compose_from(start));
      },
      lowest(value), lowest(value + 1));
  return state_before(after, draw);
}

// True when the title stands in no line of the poem (remarks taken bare).
bool in_no_line(const EncounterPoem& p) {
  for (const std::string* line : {&p.line2, &p.line3, &p.line4, &p.line5})
    if (bare(*line, p) == p.title) return false;
  return p.line1 != p.title;
}

// The form's lists by their keys, and its default title.
struct FormKeys {
  unsigned subject, predicate, remark, address;
  std::string_view default_title;
};
constexpr FormKeys kHer{397, 527, 1224, 1449, "YOUR POEM"};
constexpr FormKeys kHis{2921, 3045, 3696, 3919, "ANOTHER POEM"};

enum class TitleFrom { kDefault, kLine4, kLine5, kRejectedLine4, kAddress };

// A poem worked out by hand from its start state: each draw, what it picks
// (pick numbers from 1), the lines, the title and the draw count.
struct Golden {
  std::string_view shows;
  std::function<std::uint32_t()> find;  // the search for the first state that shows it
  std::uint32_t start;
  int draws;
  FormKeys form;
  int line1, line2, line3, line4, line5, address;  // pick numbers, last attempt of the retry
  int rejected4, rejected5;                        // an attempt the retry rejected (0: none)
  int and_on;                                      // the line that begins with "AND " (0: none)
  bool blank_tail;
  int place;    // the placement entry n (1 to 8)
  int tail_on;  // the line that takes the tail (0: none)
  TitleFrom title;
};

bool open_ended(const std::string& s) { return !s.empty() && (s.back() == '?' || s.back() == '!'); }

// Each case worked out by hand from the Part: the rolls of its draws, in order.
TEST(EncounterCompose, GoldenPoems) {
  const Golden cases[] = {
      // form 0 (her); line 1 #155, roll 215; line 2 #245; line 3 #400, roll 187; line 4 #47, roll 210;
      // line 5 #429, roll 125; AND rolls 49, 21 (line 5); address #34, roll 5; blank roll 0; n = 2.
      {.shows = "her form: no candidate fires, the address roll 5 is the lowest that does not copy",
       .find = [] { return first_start_with(14, 300, 5, [](std::uint32_t, const Composed& c) {
                      return c.draws == 16 && c.poem.title == "YOUR POEM"; }); },
       .start = 0x2537F2, .draws = 16, .form = kHer, .line1 = 155, .line2 = 245, .line3 = 400, .line4 = 47,
       .line5 = 429, .address = 34, .rejected4 = 0, .rejected5 = 0, .and_on = 5, .blank_tail = true, .place = 2,
       .tail_on = 3, .title = TitleFrom::kDefault},
      // form 1 (his); line 1 #141, roll 179; line 2 #432; line 3 #18, roll 192; line 4 #128, roll 268;
      // line 5 #271, no roll; AND roll 14 (line 4, no second); address #19, roll 109; no blank roll; n = 4.
      {.shows = "his form: no candidate fires, no roll for line 5, \"AND \" on line 4 and one AND roll",
       .find = [] { return verse::testing::first_state([](std::uint32_t s) {
                      Composed c = compose_from(s);
                      return c.draws == 13 && c.poem.title == "ANOTHER POEM" && c.poem.line4.starts_with("AND "); }); },
       .start = 0x00000A, .draws = 13, .form = kHis, .line1 = 141, .line2 = 432, .line3 = 18, .line4 = 128,
       .line5 = 271, .address = 19, .rejected4 = 0, .rejected5 = 0, .and_on = 4, .blank_tail = false, .place = 4,
       .tail_on = 5, .title = TitleFrom::kDefault},
      // form 0; line 1 #207, roll 96 (copied); line 2 #13; line 3 #357, roll 58 (copied); line 4 #246,
      // roll 250; line 5 #48, roll 118; AND rolls 45, 7 (line 5); address #10, roll 4 (copied);
      // blank roll 14; n = 6.
      {.shows = "her form: the address roll 4 copies the address term over earlier copies; the tail is blanked",
       .find = [] { return first_start_with(14, 300, 4, [](std::uint32_t s, const Composed& c) {
                      return roll_at(s, 3, 300) < 100 && c.draws == 16 && c.poem.tail == " " && in_no_line(c.poem); }); },
       .start = 0x13A162, .draws = 16, .form = kHer, .line1 = 207, .line2 = 13, .line3 = 357, .line4 = 246,
       .line5 = 48, .address = 10, .rejected4 = 0, .rejected5 = 0, .and_on = 5, .blank_tail = true, .place = 6,
       .tail_on = 3, .title = TitleFrom::kAddress},
      // form 0; line 1 #71, roll 276; line 2 #135; line 3 #95, roll 135; line 4 #190, roll 30 (copied);
      // line 5 #93, roll 213; AND roll 8 (line 4); address #24, roll 283; blank roll 14; n = 3.
      {.shows = "line 4 copied to the title, then \"AND \" put in front of line 4",
       .find = [] { return verse::testing::first_state([](std::uint32_t s) {
                      Composed c = compose_from(s);
                      return c.draws == 15 && c.poem.line4.starts_with("AND ") && bare(c.poem.line4, c.poem) == c.poem.title; }); },
       .start = 0x000027, .draws = 15, .form = kHer, .line1 = 71, .line2 = 135, .line3 = 95, .line4 = 190,
       .line5 = 93, .address = 24, .rejected4 = 0, .rejected5 = 0, .and_on = 4, .blank_tail = true, .place = 3,
       .tail_on = 4, .title = TitleFrom::kLine4},
      // form 0; line 1 #165, roll 254; line 2 #255; line 3 #10, roll 121; attempt 1: line 4 #146 (line 3's
      // text), roll 153, line 5 #238, roll 128; attempt 2: line 4 #343, roll 263, line 5 #253, roll 52
      // (copied); AND roll 12 (line 4); address #25, roll 71; blank roll 42; n = 4, line 5 ends in "?".
      {.shows = "line 4 picks line 3's text from its other place: lines 4 and 5 are picked again",
       .find = [] { return first_start_with(5, 441, 9, [](std::uint32_t s, const Composed& c) {
                      return roll_at(s, 7, 441) == 145 && (c.draws == 19 || c.draws == 20); }); },
       .start = 0xCE411D, .draws = 19, .form = kHer, .line1 = 165, .line2 = 255, .line3 = 10, .line4 = 343,
       .line5 = 253, .address = 25, .rejected4 = 146, .rejected5 = 238, .and_on = 4, .blank_tail = true,
       .place = 4, .tail_on = 0, .title = TitleFrom::kLine5},
      // form 0; line 1 #167, roll 90 (copied); line 2 #58; line 3 #371, roll 159; attempt 1: line 4 #330,
      // roll 52 (copied), line 5 #371 (line 3 again), roll 130; attempt 2: line 4 #254, roll 98, line 5
      // #325, roll 281; AND rolls 37, 0 (line 5); address #14, roll 134; blank roll 30; n = 5: no tail.
      {.shows = "a title copied in an attempt that the retry rejects stays, standing in no line",
       .find = [] { return verse::testing::first_state([](std::uint32_t s) {
                      // line 5 of the first attempt (draw 9) picks what line 3 (draw 5) picked
                      if (roll_at(s, 9, 441) != roll_at(s, 5, 441) || roll_at(s, 7, 441) == roll_at(s, 5, 441)) return false;
                      Composed c = compose_from(s);
                      return c.draws == 20 && c.poem.title != "YOUR POEM" && in_no_line(c.poem); }); },
       .start = 0x00651A, .draws = 20, .form = kHer, .line1 = 167, .line2 = 58, .line3 = 371, .line4 = 254,
       .line5 = 325, .address = 14, .rejected4 = 330, .rejected5 = 371, .and_on = 5, .blank_tail = true,
       .place = 5, .tail_on = 0, .title = TitleFrom::kRejectedLine4},
  };
  for (const Golden& c : cases) {
    SCOPED_TRACE(c.shows);
    const FormKeys& f = c.form;
    std::string lines[6] = {"",
                            item_at(f.subject, c.line1),
                            item_at(f.predicate, c.line2),
                            item_at(f.remark, c.line3),
                            item_at(f.remark, c.line4),
                            item_at(f.remark, c.line5)};
    // What the case leans on in the table: the equal texts of a rejected
    // attempt, and the endings that pass the tail on or take it.
    if (c.rejected4 > 0) {
      std::string r3 = lines[3], r4 = item_at(f.remark, c.rejected4), r5 = item_at(f.remark, c.rejected5);
      ASSERT_TRUE(r3 == r4 || r4 == r5 || r5 == r3) << "the table no longer gives this case";
    }
    const int first_tried[] = {2, 3, 4, 5, 0, 3, 4, 5};
    for (int k = first_tried[c.place - 1]; k != 0 && k <= 5 && k != c.tail_on; ++k)
      ASSERT_TRUE(open_ended(lines[k])) << "the table no longer gives this case: line " << k;
    if (c.tail_on != 0) {
      ASSERT_FALSE(open_ended(lines[c.tail_on])) << "the table no longer gives this case";
    }

    EXPECT_EQ(c.find(), c.start);
    Composed got = compose_from(c.start);
    EXPECT_EQ(got.draws, c.draws);
    std::string tail = c.blank_tail ? " " : ", " + item_at(f.address, c.address);
    std::string title;
    switch (c.title) {
      case TitleFrom::kDefault: title = f.default_title; break;
      case TitleFrom::kLine4: title = lines[4]; break;
      case TitleFrom::kLine5: title = lines[5]; break;
      case TitleFrom::kRejectedLine4: title = item_at(f.remark, c.rejected4); break;
      case TitleFrom::kAddress: title = item_at(f.address, c.address); break;
    }
    if (c.and_on != 0) lines[c.and_on] = "AND " + lines[c.and_on];
    if (c.tail_on != 0) lines[c.tail_on] += tail;
    EXPECT_EQ(got.poem.title, title);
    EXPECT_EQ(got.poem.tail, tail);
    EXPECT_EQ(got.poem.line1, lines[1]);
    EXPECT_EQ(got.poem.line2, lines[2]);
    EXPECT_EQ(got.poem.line3, lines[3]);
    EXPECT_EQ(got.poem.line4, lines[4]);
    EXPECT_EQ(got.poem.line5, lines[5]);
  }
}

// ---------------------------------------------------------------- rolls at their limits

// A word table with the encounter poem's lists in which every item is its
// list's name and its place ("HERREM47"), each list as long as the stored
// one, so that the overruns read into the next list as they do there.
const verse::WordTable& fixture() {
  static const verse::testing::FixtureTable table({
      {"HERSUBJ", lists::kHerSubject, 240},     {"HERPRED", lists::kHerPredicate, 420},
      {"HERREM", lists::kHerRemark, 439},       {"HERADDR", lists::kHerAddressTerm, 41},
      {"HISSUBJ", lists::kHisSubject, 225},     {"HISPRED", lists::kHisPredicate, 433},
      {"HISREM", lists::kHisRemark, 430},       {"HISADDR", lists::kHisAddressTerm, 40},
  });
  return table.table();
}

// Each roll of the forms at both sides of its limit, on the fixture, from a
// state whose remarks differ at the first attempt and whose other title
// candidates stay off. Her form draws: 1 form, 2 line 1, 3 its title roll,
// 4 line 2, 5 line 3, 6 its title roll, 7 line 4, 8 its title roll, 9 line
// 5, 10 its title roll, 11 and 12 the "AND " rolls, then the address term,
// its title roll, the blank roll and the placement. His form has no title
// roll for line 5 and no blank roll.
TEST(EncounterCompose, RollsAtTheirLimits) {
  struct Roll {
    int draw, k, value;
  };
  struct Case {
    const char* roll;
    std::uint32_t state;
    std::vector<Roll> rolls;
    int draws;
    const char* title;
    std::vector<std::pair<int, const char*>> lines = {};  // line number, text
    const char* tail = nullptr;
  };
  const Case cases[] = {
      {"her line 1 title", 0x00071B, {{1, 2, 0}, {3, 300, 99}}, 16, "HERSUBJ149", {{1, "HERSUBJ149"}, {2, "HERPRED74"}}},
      {"her line 1 title", 0x0015C0, {{1, 2, 0}, {3, 300, 100}}, 15, "YOUR POEM", {{1, "HERSUBJ48"}, {2, "HERPRED328"}}},
      {"her line 3 title", 0x000E01, {{6, 300, 79}}, 15, "HERREM393"},
      {"her line 3 title", 0x001EDB, {{6, 300, 80}}, 15, "YOUR POEM"},
      {"her line 4 title", 0x00082E, {{8, 300, 89}}, 16, "HERREM412"},
      {"her line 4 title", 0x000599, {{8, 300, 90}}, 16, "YOUR POEM"},
      {"her line 5 title", 0x0016DD, {{10, 300, 89}}, 15, "HERREM6"},
      {"her line 5 title", 0x000190, {{10, 300, 90}}, 16, "YOUR POEM"},
      {"his line 1 title", 0x000227, {{1, 2, 1}, {3, 300, 79}}, 14, "HISSUBJ25",
       {{1, "HISSUBJ25"}, {2, "HISPRED412"}, {5, "AND HISREM170, HISADDR27"}}, ", HISADDR27"},
      {"his line 1 title", 0x0003AC, {{1, 2, 1}, {3, 300, 80}}, 13, "ANOTHER POEM",
       {{1, "HISSUBJ79"}, {2, "HISPRED245"}, {4, "AND HISREM344, HISADDR31"}}, ", HISADDR31"},
      {"his line 3 title", 0x00027A, {{6, 300, 89}}, 13, "HISREM300", {{5, "HISADDR4"}}},  // pick 434 reads on
      {"his line 3 title", 0x000336, {{6, 300, 90}}, 13, "ANOTHER POEM"},
      {"his line 4 title", 0x000464, {{8, 300, 89}}, 14, "HISREM78"},
      {"his line 4 title", 0x00056E, {{8, 300, 90}}, 14, "ANOTHER POEM"},
      {"AND on line 4", 0x0000E2, {{11, 50, 24}}, 15, "YOUR POEM",
       {{3, "HERREM287 "}, {4, "AND HERREM215"}, {5, "HERREM316"}}},
      {"AND on line 5", 0x0016CE, {{11, 50, 25}, {12, 50, 24}}, 16, "YOUR POEM",
       {{3, "HERREM134 "}, {4, "HERREM124"}, {5, "AND HERREM420"}}},
      {"AND on line 5", 0x002938, {{11, 50, 25}, {12, 50, 25}}, 16, "HERREM242",
       {{3, "HERREM155"}, {4, "HERREM169"}, {5, "HERREM242"}}},
      {"blank tail", 0x000134, {{11, 50, 17}, {14, 50, 45}}, 15, "HERREM347", {{5, "HERREM347 "}}, " "},
      {"blank tail", 0x000085, {{11, 50, 12}, {14, 50, 46}}, 15, "HERREM325",
       {{4, "AND HERREM325, HERADDR23"}}, ", HERADDR23"},
  };
  for (const Case& c : cases) {
    const Roll& last = c.rolls.back();
    SCOPED_TRACE(std::string(c.roll) + " at " + std::to_string(last.value));
    for (const Roll& r : c.rolls)
      EXPECT_EQ(roll_at(c.state, r.draw, r.k), r.value) << "the case's own state, draw " << r.draw;
    Composed got = verse::testing::compose_from(fixture(), compose_encounter_poem, c.state, 100);
    EXPECT_EQ(got.draws, c.draws);
    EXPECT_EQ(got.poem.title, c.title);
    const std::string lines[] = {std::string(got.poem.line1), got.poem.line2, got.poem.line3, got.poem.line4,
                                 got.poem.line5};
    for (auto [n, text] : c.lines) EXPECT_EQ(lines[n - 1], text) << "line " << n;
    if (c.tail) {
      EXPECT_EQ(got.poem.tail, c.tail);
    }
  }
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
