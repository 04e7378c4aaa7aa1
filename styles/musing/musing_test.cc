#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "styles/musing/musing_poem.h"
#include "tests/rig.h"
#include "styles/musing/musing_lists.h"
#include "tests/table_check.h"

namespace musing {
namespace {

using verse::testing::crlf_lines;
using verse::testing::MemoryOut;
using verse::testing::Rig;
using verse::testing::trimmed;

const std::string kMenu(verse::kMenuLine);
const std::string kBannerRow = std::string(24, ' ') + " ** CREATION IN PROGRESS **";

// ---------------------------------------------------------------- table

TEST(MusingTable, AgreesWithItsDescription) {
  using verse::testing::ListFacts;
  verse::testing::TableFacts facts{
      320, 2371, 2992, 3311,
      {
          ListFacts{.list = lists::kActivity, .first_line = 2992, .last_line = 3033, .items = 353,
                    .longest = 55, .different = 292, .quoted = 1,
                    .counts = {{"SING ALONG WITH THE RADIO", 3},
                               {"TURN MY PEN INTO A SWORD AND THRUST IT THROUGH MY HEART", 1},
                               {"REMEMBER GRAMMAR, METER, SYNTAX", 1},
                               {"WRITE POEMS ABOUT THE WAR EFFORT", 1},
                               {"GROVEL ON COMMAND", 1},
                               {"REMEMBER WHAT DAY IT IS", 1}}},
          ListFacts{.list = lists::kModalPhrase, .first_line = 3034, .last_line = 3036, .items = 25,
                    .longest = 30, .different = 25, .quoted = 1,
                    .counts = {{"IT IS EASIER THAN YOU THINK TO", 1}, {"WHEN I STOP DREAMING, I WILL", 1},
                               {"I CANNOT", 1}, {"I KNOW I SHOULD", 1}, {"SOMETIMES I DREAM I CAN", 1}}},
          ListFacts{.list = lists::kInvitation, .first_line = 3037, .last_line = 3084, .items = 304, .overrun = -1,
                    .different = 301, .quoted = 0,
                    .at = {{304, "THIS MORNING I THOUGHT OF"}},
                    .counts = {{"THIS MORNING I THOUGHT OF", 1}, {"LET'S DRINK A TOAST TO", 1}}},
          ListFacts{.list = lists::kTopicNoun, .first_line = 3085, .last_line = 3100, .items = 128, .overrun = -22,
                    .quoted = 0, .counts = {{"FINAL DECISION", 1}, {"THE CUSTOM OF DATING", 1}}},
          ListFacts{.list = lists::kAlternativeTopic, .first_line = 3101, .last_line = 3137, .items = 275, .overrun = 23,
                    .different = 270, .quoted = 1,
                    .at = {{276, "INDICATIONS ARE"}, {298, "I MAY SAY"}},
                    .counts = {{"ASTROLOGY", 2}}},
          ListFacts{.list = lists::kClaimPhrase, .first_line = 3138, .last_line = 3166, .items = 296, .overrun = -2,
                    .different = 289, .quoted = 1,
                    .at = {{1, "INDICATIONS ARE"}, {23, "I MAY SAY"}},
                    .counts = {{"AFTER ALL THIS, I FIND OUT", 1}}},
          ListFacts{.list = lists::kConnective, .first_line = 3167, .last_line = 3168, .items = 35,
                    .different = 25, .quoted = 4,
                    .counts = {{"AND", 7}, {"BUT", 3}, {"SO", 2}, {"YET", 2}, {"UNFORTUNATELY,", 1},
                               {"FORTUNATELY,", 1}, {"LUCKILY,", 1}, {"SURPRISINGLY,", 1}, {"HERE AND NOW", 1}}},
          ListFacts{.list = lists::kConclusion, .first_line = 3169, .last_line = 3213, .items = 303,
                    .longest = 56, .different = 300, .quoted = 3,
                    .counts = {{"LOVE IS A FEVERED DREAM", 1}, {"THIS IS THE WAY TO LIVE", 1}}},
          ListFacts{.list = lists::kQuestionPhrase, .first_line = 3214, .last_line = 3215, .items = 15,
                    .full = {"YOU WONDER", "YOU ASK ME", "I WONDER", "I ASK YOU", "SOMEONE ASKS",
                             "CAN YOU TELL ME", "SHOULD I TELL YOU", "IS IT POSSIBLE TO KNOW",
                             "YOU MIGHT NEED TO KNOW", "I DO NEED TO KNOW", "I'D LIKE TO KNOW", "STOP ASKING ME",
                             "LET ME KNOW", "I'LL LET YOU KNOW", "I MIGHT TELL YOU"}},
          ListFacts{.list = lists::kQuestionWord, .first_line = 3216, .last_line = 3216, .items = 10,
                    .full = {"WHY", "IF", "THAT", "WHY", "IF", "WHEN", "WHY", "IF IT'S TRUE THAT",
                             "WHY IT SEEMS THAT", "THE REASON THAT"}},
          ListFacts{.list = lists::kSettingClause, .first_line = 3217, .last_line = 3258, .items = 317, .overrun = -106,
                    .different = 314, .quoted = 1,
                    .counts = {{"SOONER OR LATER", 2}, {"AFTER ALL,", 1}, {"AS CITIES CRUMBLE", 1}}},
          ListFacts{.list = lists::kClauseConjunction, .first_line = 3259, .last_line = 3259, .items = 11,
                    .full = {"AS", "WHILE", "WHEN", "WHENEVER", "AS", "WHILE", "EVEN AS", "NOTICE THAT AS", "AS",
                             "WHILE", "WHEN"}},
          ListFacts{.list = lists::kObservation, .first_line = 3260, .last_line = 3311, .items = 299,
                    .longest = 63, .different = 299, .quoted = 8,
                    .counts = {{"IT IS NOT THE MEMORY, BUT THE MEMORY OF THE MEMORY THAT MATTERS", 1},
                               {"I'M HAPPIER NOW THAN I'VE EVER BEEN", 1}}},
      }};
  EXPECT_EQ(verse::testing::check_table(verse::testing::read_file(WORDS_TXT), facts), std::vector<std::string>{});
}

// The items of a list from its key on, counted across line ends.
std::vector<std::string> items_from(unsigned key, int count) { return verse::testing::items_from(words(), key, count); }

TEST(MusingTable, ArticlesAndTailsWhereTheListsPlaceThem) {
  auto nouns = items_from(3085, 128);
  int reachable_the = 0, tail_the = 0;
  for (int i = 0; i < 128; ++i) (i < 106 ? reachable_the : tail_the) += nouns[i].starts_with("THE ");
  EXPECT_EQ(reachable_the, 4);
  EXPECT_EQ(tail_the, 0);

  auto settings = items_from(3217, 317);
  auto observations = items_from(3260, 299);
  std::set<std::string> seen(observations.begin(), observations.end());
  std::set<std::string> reachable(settings.begin(), settings.begin() + 211);
  int equal = 0;
  for (int i = 211; i < 317; ++i) {
    equal += seen.count(settings[i]) > 0;
    EXPECT_EQ(reachable.count(settings[i]), 0u) << settings[i];
  }
  EXPECT_EQ(equal, 59);
}

// ---------------------------------------------------------- composition

// The i-th draw after a state, as a roll over k.
int roll_at(std::uint32_t state, int i, int k) {
  verse::RandomSource rng;
  rng.set_state(verse::testing::state_after(state, i));
  return rng.roll(k);
}
// The item a pick at the i-th draw after a state returns.
std::string pick_at(std::uint32_t state, int i, unsigned key, int k) {
  return items_from(key, k)[static_cast<std::size_t>(roll_at(state, i, k))];
}

using Composed = verse::testing::Composed<MusingPoem>;

Composed compose_from(std::uint32_t state) { return verse::testing::compose_from(words(), compose_musing_poem, state, 200); }

// The first state, counting up from `from`, whose composition meets `want`.
std::uint32_t find_state(const std::function<bool(const Composed&)>& want, std::uint32_t from = 0) {
  return verse::testing::first_state([&](std::uint32_t s) { return want(compose_from(s)); }, from);
}

TEST(MusingCompose, FormRollLimitChoosesTheOpening) {
  EXPECT_FALSE(compose_from(verse::testing::state_for_roll(300, 159)).poem.list_opening);
  EXPECT_TRUE(compose_from(verse::testing::state_for_roll(300, 160)).poem.list_opening);
}

// Which draw fills which slot, for a list opening and for both clause
// openings without retries: a draw out of turn moves every later pick.
TEST(MusingCompose, EachPickTakesItsDrawInTurn) {
  struct Slot {
    const char* name;
    int draw;
    unsigned key;
    int k;
    std::string_view MusingPoem::*member;
  };
  auto tail = [](int at) {
    return std::vector<Slot>{{"invitation", at, 3037, 303, &MusingPoem::invitation},
                             {"alternative topic", at + 3, 3101, 298, &MusingPoem::alternative_topic},
                             {"connective", at + 7, 3167, 35, &MusingPoem::connective},
                             {"conclusion", at + 9, 3169, 303, &MusingPoem::conclusion}};
  };
  struct Case {
    const char* what;
    std::function<bool(const Composed&)> want;
    int draws;
    std::vector<Slot> slots;
    int tail_at;
  };
  const Case cases[] = {
      {"list opening", [](const Composed& c) { return c.poem.list_opening && c.draws == 21; }, 21,
       {{"activity", 1, 2992, 353, &MusingPoem::activity},
        {"modal phrase", 2, 3034, 25, &MusingPoem::modal_phrase},
        {"second activity", 3, 2992, 353, &MusingPoem::second_activity},
        {"third activity", 4, 2992, 353, &MusingPoem::third_activity}},
       6},
      {"clause opening", [](const Composed& c) { return !c.poem.list_opening && c.draws == 24; }, 24,
       {{"setting clause", 1, 3217, 211, &MusingPoem::setting_clause},
        {"observation", 3, 3260, 299, &MusingPoem::observation},
        {"clause conjunction", 4, 3259, 11, &MusingPoem::clause_conjunction},
        {"held-back observation", 5, 3260, 299, &MusingPoem::held_back_observation},
        {"third observation", 6, 3260, 299, &MusingPoem::third_observation}},
       9},
      {"conjunction-led opening", [](const Composed& c) { return !c.poem.list_opening && c.draws == 26; }, 26,
       {{"setting clause", 1, 3217, 211, &MusingPoem::setting_clause},
        {"observation", 3, 3260, 299, &MusingPoem::observation},
        {"clause conjunction", 4, 3259, 11, &MusingPoem::clause_conjunction},
        {"third observation", 6, 3260, 299, &MusingPoem::third_observation}},
       11},
  };
  for (const Case& c : cases) {
    std::uint32_t s = find_state(c.want);
    Composed got = compose_from(s);
    ASSERT_EQ(got.draws, c.draws) << c.what;
    std::vector<Slot> slots = c.slots;
    for (const Slot& t : tail(c.tail_at)) slots.push_back(t);
    for (const Slot& slot : slots)
      EXPECT_EQ(got.poem.*slot.member, pick_at(s, slot.draw, slot.key, slot.k)) << c.what << ": " << slot.name;
    const MusingPoem& p = got.poem;
    int t = c.tail_at;
    std::string noun = pick_at(s, t + 1, 3085, 106);
    EXPECT_EQ(p.topic, roll_at(s, t + 5, 395) < 298 ? std::string(p.alternative_topic) : "THE " + noun) << c.what;
    std::string question = pick_at(s, t + 11, 3214, 15) + " " + pick_at(s, t + 13, 3216, 10);
    if (roll_at(s, t + 12, 100) < 50) question = std::string(p.connective) + " " + question;
    EXPECT_EQ(p.question_line, question) << c.what;
    std::string claim = pick_at(s, t + 6, 3138, 294) + " THAT";
    if (roll_at(s, t + 8, 300) < 100) claim = std::string(p.connective) + " " + claim;
    EXPECT_EQ(p.claim, roll_at(s, t + 14, 109) < 15 ? question : claim) << c.what;
  }
}

TEST(MusingCompose, ConjunctionLedOpeningLines) {
  std::uint32_t s = find_state([](const Composed& c) { return !c.poem.list_opening && c.draws == 26; });
  const MusingPoem& p = compose_from(s).poem;
  EXPECT_EQ(p.first_opening, std::string(p.clause_conjunction) + " " + std::string(p.observation));
  EXPECT_EQ(p.second_opening, pick_at(s, 9, 3260, 299));
  EXPECT_EQ(p.third_opening,
            (roll_at(s, 10, 300) > 80 ? "AND " : "") + std::string(p.third_observation));

  // roll(300) below 11 leaves the conjunction alone on the first line.
  std::uint32_t alone = find_state([](const Composed& c) {
    return !c.poem.list_opening && c.poem.first_opening == c.poem.clause_conjunction;
  });
  EXPECT_LT(roll_at(alone, 8, 300), 11);
}

TEST(MusingCompose, PlainClauseOpeningShowsSettingAndObservation) {
  const MusingPoem p =
      compose_from(find_state([](const Composed& c) { return !c.poem.list_opening && c.draws == 24; })).poem;
  EXPECT_EQ(p.first_opening, p.setting_clause);
  EXPECT_EQ(p.second_opening, p.observation);
}

TEST(MusingCompose, ListOpeningLinesAndTheRepeatMark) {
  std::uint32_t s = find_state([](const Composed& c) {
    return c.poem.list_opening && c.draws == 21 && c.poem.third_activity == c.poem.second_activity;
  });
  const MusingPoem p = compose_from(s).poem;
  std::string conjunction = roll_at(s, 5, 3) == 2 ? "OR" : "AND";
  EXPECT_EQ(p.first_opening, std::string(p.modal_phrase) + " " + std::string(p.activity) + ",");
  EXPECT_EQ(p.second_opening, std::string(p.second_activity) + ",");
  EXPECT_EQ(p.third_opening, conjunction + " " + std::string(p.second_activity) + "...");
}

TEST(MusingCompose, RetriesTakeTheirDrawsAgain) {
  // An activity drawn again as the second or third takes all three draws anew.
  std::uint32_t list = find_state([](const Composed& c) { return c.poem.list_opening && c.draws == 24; });
  EXPECT_TRUE(pick_at(list, 3, 2992, 353) == pick_at(list, 1, 2992, 353) ||
              pick_at(list, 4, 2992, 353) == pick_at(list, 1, 2992, 353));
  const MusingPoem l = compose_from(list).poem;
  EXPECT_EQ(l.second_activity, pick_at(list, 6, 2992, 353));
  EXPECT_EQ(l.third_activity, pick_at(list, 7, 2992, 353));
  EXPECT_EQ(l.invitation, pick_at(list, 9, 3037, 303));

  // A repeated observation pick takes one draw.
  std::uint32_t clause = find_state([](const Composed& c) { return !c.poem.list_opening && c.draws == 25; });
  const MusingPoem c = compose_from(clause).poem;
  EXPECT_TRUE(pick_at(clause, 5, 3260, 299) == c.observation || pick_at(clause, 6, 3260, 299) == c.observation ||
              pick_at(clause, 6, 3260, 299) == pick_at(clause, 5, 3260, 299));
  EXPECT_EQ(c.invitation, pick_at(clause, 10, 3037, 303));
}

TEST(MusingCompose, AlternativeTopicOverrunPutsAClaimPhraseOnTheTopicLine) {
  std::uint32_t s = find_state([](const Composed& c) {
    return c.poem.alternative_topic == "I MAY SAY" && c.poem.topic == "I MAY SAY";
  });
  EXPECT_EQ(compose_from(s).poem.topic, "I MAY SAY");
}

TEST(MusingCompose, QuestionLineDropsAClaimThatHadTheConnective) {
  // A list opening without retries: the tail starts at draw 6, the claim's
  // connective roll is draw 14, the question line's draw 18.
  auto replaced = [](const Composed& c) {
    return c.poem.list_opening && c.draws == 21 && c.poem.claim == c.poem.question_line;
  };
  std::uint32_t s = find_state(replaced);
  while (roll_at(s, 14, 300) >= 100 || roll_at(s, 18, 100) < 50) s = find_state(replaced, s + 1);
  const MusingPoem p = compose_from(s).poem;
  EXPECT_LT(roll_at(s, 20, 109), 15);
  EXPECT_EQ(p.claim, pick_at(s, 17, 3214, 15) + " " + pick_at(s, 19, 3216, 10));
}

// What holds for every poem, over a run of states.
TEST(MusingCompose, InvariantsOverManyPoems) {
  int empty_titles = 0;
  for (std::uint32_t s = 0x123456; s < 0x123456 + 30000; ++s) {
    Composed c = compose_from(s);
    const MusingPoem& p = c.poem;
    std::set<std::string> candidates = {"THE " + pick_at(s, c.draws - 14, 3085, 106),
                                        std::string(p.alternative_topic), std::string(p.conclusion)};
    if (p.list_opening) {
      EXPECT_NE(p.second_activity, p.activity);
      EXPECT_NE(p.third_activity, p.activity);
      EXPECT_FALSE(p.title.empty());
      candidates.insert(std::string(p.activity));
    } else {
      EXPECT_NE(p.held_back_observation, p.observation);
      EXPECT_NE(p.third_observation, p.observation);
      EXPECT_NE(p.third_observation, p.held_back_observation);
      EXPECT_LE(p.first_opening.size(), 80u);
      if (p.second_opening != p.observation || p.first_opening != p.setting_clause) {
        EXPECT_NE(p.second_opening, p.held_back_observation);
        EXPECT_NE(p.second_opening, p.third_observation);
      }
      candidates.insert(std::string(p.setting_clause));
    }
    if (p.title.empty()) {
      ++empty_titles;
      EXPECT_FALSE(p.list_opening);
    } else {
      EXPECT_EQ(candidates.count(p.title), 1u) << p.title;
    }
    for (const std::string* line : {&p.first_opening, &p.second_opening, &p.third_opening, &p.topic, &p.claim})
      EXPECT_LE(line->size(), 87u);
    if (HasFailure()) return;
  }
  EXPECT_GT(empty_titles, 0);
}

TEST(MusingCompose, LayoutRollIsTheDrawAfterTheComposition) {
  verse::FixedClock clock;
  verse::Engine e(words(), clock);
  MusingPoem p;
  verse::Style style = musing_style(p);
  std::uint32_t s = 0x2468AC;
  Composed plain = compose_from(s);
  e.set_state(s);
  style.compose(e);
  EXPECT_EQ(p.layout_roll, roll_at(s, plain.draws, 300));
  EXPECT_EQ(verse::testing::draws_between(s, e.state(), 200), plain.draws + 1);
}

TEST(MusingBody, LineOrdersAtTheLayoutLimit) {
  MusingPoem p;
  p.first_opening = "FIRST", p.second_opening = "SECOND", p.third_opening = "THIRD";
  p.invitation = "INVITATION", p.topic = "TOPIC", p.claim = "CLAIM", p.conclusion = "CONCLUSION";
  struct Case {
    int roll;
    std::vector<std::string> lines;
  };
  const std::vector<std::string> invitation_first = {"INVITATION", "TOPIC", "FIRST", "SECOND",
                                                     "THIRD", "CLAIM", "CONCLUSION"};
  const std::vector<std::string> opening_first = {"FIRST", "SECOND", "THIRD", "INVITATION",
                                                  "TOPIC", "CLAIM", "CONCLUSION"};
  for (const Case& c : {Case{0, invitation_first}, Case{50, invitation_first}, Case{51, opening_first},
                        Case{299, opening_first}}) {
    p.layout_roll = c.roll;
    MemoryOut out;
    write_musing_poem(p, out);
    EXPECT_EQ(out.lines(), c.lines) << c.roll;
  }
}

// ------------------------------------------------------------ the runs

int first_line_width(const MusingPoem& p) {
  MemoryOut out;
  write_musing_poem(p, out);
  return static_cast<int>(out.lines().front().size());
}
int widest_line(const MusingPoem& p) {
  MemoryOut out;
  write_musing_poem(p, out);
  std::size_t w = 0;
  for (const auto& l : out.lines()) w = std::max(w, l.size());
  return static_cast<int>(w);
}

// The first time of day, from noon on, whose clock seed makes the first
// poem of a run meet `want`.
verse::TimeOfDay find_time(const std::function<bool(const MusingPoem&)>& want) {
  MusingPoem poem;
  verse::Style style = musing_style(poem);
  return verse::testing::find_seeded_time(
      words(),
      [&](verse::Engine& e) {
        style.compose(e);
        return want(poem);
      },
      3);
}

struct MusingRunner : verse::testing::StyleRun<MusingPoem> {
  explicit MusingRunner(verse::TimeOfDay t) : StyleRun(words(), musing_style, t) {}
};

TEST(MusingRun, FirstPoemWithoutClearOrBannerThenBannerAfterA) {
  MusingRunner run({12, 0, 0, 0});
  run.rig.screen.place_cursor(1, 1);
  run.rig.screen.write("C:\\VERSE>MUSINGVERSE", true);
  std::vector<std::vector<std::string>> at_compose;
  std::vector<int> background;
  auto compose = run.style.compose;
  run.style.compose = [&](verse::Engine& e) {
    at_compose.push_back(run.rig.rows());
    background.push_back(run.rig.screen.bg());
    compose(e);
  };
  run.rig.keys.type("AM");
  run.rig.run(run.style);
  ASSERT_EQ(at_compose.size(), 2u);
  // What the screen showed at the start stays while the first poem is composed.
  EXPECT_EQ(at_compose[0][0], "C:\\VERSE>MUSINGVERSE");
  EXPECT_EQ(at_compose[0][10], "");
  EXPECT_EQ(background[0], 1);
  // After "A" the banner stands alone on the cleared screen.
  for (int r = 0; r < 25; ++r) EXPECT_EQ(at_compose[1][r], r == 10 ? kBannerRow : "") << r;
  EXPECT_EQ(background[1], 1);
  EXPECT_EQ(run.rig.screen.cell(11, 25).bg, 1);
  // A new clock seed and a new poem.
  ASSERT_EQ(run.rig.keys.screens_at_wait.size(), 2u);
  EXPECT_NE(run.rig.keys.screens_at_wait[0], run.rig.keys.screens_at_wait[1]);
}

TEST(MusingRun, SavedCopyIsTwelveLinesOfTheScreenInEitherOrder) {
  for (bool invitation_first : {true, false}) {
    MusingRunner run(find_time([&](const MusingPoem& p) {
      return (p.layout_roll <= 50) == invitation_first && widest_line(p) <= 80;
    }));
    run.rig.keys.type("SPOEM.TXT\rM");
    run.rig.run(run.style);
    const auto& screen = run.rig.keys.screens_at_wait[0];
    MemoryOut body;
    write_musing_poem(run.poem, body);
    std::vector<std::string> expected = {"", "", "", run.poem.title, ""};
    for (const auto& l : body.lines()) expected.push_back(l);
    const std::string& file = run.rig.devices.files["POEM.TXT"];
    EXPECT_EQ(crlf_lines(file), expected);
    EXPECT_TRUE(file.ends_with("\r\n"));
    // The screen pass writes 16 lines: the 12, 3 empty ones and the menu line.
    std::vector<std::string> rows(screen.begin(), screen.begin() + 16);
    expected.insert(expected.end(), {"", "", "", kMenu});
    EXPECT_EQ(rows, trimmed(expected));
    EXPECT_EQ(screen[16], "");
    // After the copy the same poem stands again with the menu line.
    EXPECT_EQ(run.rig.keys.screens_at_wait.back(), screen);
  }
}

TEST(MusingRun, LongFirstLineWrapsOnTheScreenAndBreaksOnThePrinter) {
  MusingRunner run(find_time([](const MusingPoem& p) { return p.layout_roll > 50 && first_line_width(p) > 80; }));
  run.rig.keys.type("P\rSLONG.TXT\rM");
  run.rig.run(run.style);
  const std::string line = run.poem.first_opening;
  ASSERT_GT(line.size(), 80u);
  const auto& screen = run.rig.keys.screens_at_wait[0];
  EXPECT_EQ(screen[5], line.substr(0, 80));
  EXPECT_EQ(screen[6], line.substr(80));
  EXPECT_EQ(screen[16], kMenu);  // one row further down
  auto printed = crlf_lines(run.rig.devices.printed[1]);
  ASSERT_EQ(printed.size(), 13u);
  EXPECT_EQ(printed[5], line.substr(0, 80));
  EXPECT_EQ(printed[6], line.substr(80));
  auto saved = crlf_lines(run.rig.devices.files["LONG.TXT"]);
  ASSERT_EQ(saved.size(), 12u);
  EXPECT_EQ(saved[5], line);
}

TEST(MusingRun, PoemWithoutATitleCandidateIsCalledVerse) {
  MusingRunner run(find_time([](const MusingPoem& p) { return p.title.empty() && widest_line(p) <= 80; }));
  run.rig.keys.type("SV.TXT\rM");
  run.rig.run(run.style);
  EXPECT_FALSE(run.poem.list_opening);
  EXPECT_EQ(run.rig.keys.screens_at_wait[0][3], "VERSE");
  EXPECT_EQ(crlf_lines(run.rig.devices.files["V.TXT"])[3], "VERSE");
  EXPECT_EQ(run.rig.keys.screens_at_wait.back()[3], "VERSE");
}

}  // namespace
}  // namespace musing
