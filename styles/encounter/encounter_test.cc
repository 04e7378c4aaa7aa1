#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/word_source.h"
#include "shell/keys.h"
#include "styles/encounter/encounter_poem.h"
#include "tests/rig.h"
#include "tests/table_check.h"

namespace encounter {
namespace {

using verse::testing::crlf_lines;
using verse::testing::MemoryOut;
using verse::testing::Rig;
using verse::testing::state_before;
using verse::testing::state_for_roll;

constexpr std::string_view kLongRemark =
    "SUDDENLY, THE SPELL IS BROKEN,SHE COULD KILL YOU WITH HER LAUGHTER,"
    "SHE POURS YOU ANOTHER DRINK,HER TEARS DO NOT MOVE YOU";
constexpr std::string_view kMenu = "<P>RINT, <S>AVE, S<A>ME STYLE, <M>AIN MENU";

// A state whose draw number `draw` (counted from 1) gives roll(k) == value.
std::uint32_t state_for_draw(int draw, int k, int value) {
  std::uint32_t s = state_for_roll(k, value);
  for (int i = 1; i < draw; ++i) s = state_before(s);
  return s;
}

int draws_between(std::uint32_t from, std::uint32_t to) {
  verse::RandomSource rng;
  rng.set_state(from);
  for (int n = 0; n < 1000; ++n) {
    if (rng.state() == to) return n;
    rng.draw();
  }
  return -1;
}

// ---------------------------------------------------------------- table

TEST(EncounterTable, AgreesWithItsDescription) {
  using verse::testing::ListFacts;
  ListFacts her_subject{.key = 397, .first_line = 397, .last_line = 425, .items = 240, .pick_range = 240,
                        .different = 234, .quoted = 2};
  her_subject.counts = {{"SHE", 3},
                        {"THIS GORGEOUS BABE", 1},
                        {"THE WOMAN IN THE NEXT ROOM", 1},
                        {"YOUR THIRD GRADE TEACHER", 1},
                        {"A LADY WITH MURDER ON HER MIND", 1},
                        {"THIS LOVELY, WEEPING, NAKED WOMAN", 1}};
  ListFacts her_predicate{.key = 527, .first_line = 527, .last_line = 583, .items = 420, .pick_range = 419,
                          .different = 417, .quoted = 0};
  her_predicate.at = {{420, "ASKS YOU TO WITNESS HER SUICIDE"}};
  her_predicate.counts = {{"DOESN'T THINK YOU'RE FUNNY", 2},
                          {"TAKES HERSELF TOO SERIOUSLY", 2},
                          {"WANTS TO MAKE AN APPOINTMENT FOR TOMORROW", 2},
                          {"DOESN'T WANT TO HEAR YOUR SIDE OF THE STORY", 1},
                          {"ASKS YOU TO WITNESS HER SUICIDE", 1}};
  ListFacts her_remark{.key = 1224, .first_line = 1224, .last_line = 1299, .items = 439, .pick_range = 441,
                       .longest = 120, .different = 437, .quoted = 31};
  her_remark.at = {{91, std::string(kLongRemark)}, {440, "COWBOY"}, {441, "SAILOR"}};
  her_remark.counts = {{"YOU CAN FEEL THE WALLS CLOSING IN", 2}, {"YOU'VE HAD YOUR EXPERIENCE", 2},
                       {"IT'S BEEN SUCH FUN!", 1},         {"THERE MAY BE DANGERS HERE", 1},
                       {"OH, WELL...", 1},                 {"DOES IT HURT ENOUGH YET?", 1},
                       {"YOU TREMBLE WITH DESIRE", 1}};
  ListFacts her_address{.key = 1449, .first_line = 1449, .last_line = 1452, .items = 41, .pick_range = 41,
                        .different = 37, .quoted = 1};
  her_address.at = {{1, "COWBOY"}, {2, "SAILOR"}};
  her_address.counts = {{"MISTER", 2},          {"PAL", 2},          {"MY FRIEND", 2}, {"MY DEAR", 2},
                        {"BIG BOY", 1},         {"WHOEVER YOU ARE", 1}, {"YOU, YES YOU", 1}};
  ListFacts his_subject{.key = 2921, .first_line = 2921, .last_line = 2944, .items = 225, .pick_range = 225,
                        .different = 221, .quoted = 2};
  his_subject.counts = {{"THIS COWARD", 1}, {"THE CAPTAIN", 1}, {"MR. RIGHT", 1},
                        {"A GENTLEMAN WITH MURDER ON HIS MIND", 1}, {"A DARK, SLENDER MAN", 1}};
  ListFacts his_predicate{.key = 3045, .first_line = 3045, .last_line = 3104, .items = 433, .pick_range = 434,
                          .different = 433, .quoted = 4};
  his_predicate.at = {{434, "POW!"}};
  his_predicate.counts = {{"ISN'T FUNNY ANY MORE", 1}, {"WANTS TO MOVE BACK IN", 1}, {"CALLS YOU 'POOPSIE'", 1},
                          {"ADMIRES YOUR MIND, APPARENTLY", 1}, {"JUST WANTS A FEW MOMENTS OF YOUR TIME", 1}};
  ListFacts his_remark{.key = 3696, .first_line = 3696, .last_line = 3769, .items = 430, .pick_range = 434,
                       .different = 429, .quoted = 24};
  his_remark.at = {{1, "POW!"}, {431, "AS YOU KNOW"}, {432, "DEAR LADY"}, {433, "GORGEOUS"}, {434, "PRETTY LADY"}};
  his_remark.counts = {{"YOU CAN'T CONTROL HIM", 2}, {"GOLLY!", 1},
                       {"SUDDENLY, YOU REMEMBER WHY YOU CAME HERE", 1}, {"WHAT'S THE POINT, ANYWAY?", 1},
                       {"JUST BEING HERE MAKES YOU HOT", 1}};
  ListFacts his_address{.key = 3919, .first_line = 3919, .last_line = 3922, .items = 40, .pick_range = 40,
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

}  // namespace
}  // namespace encounter
