/*
 * Checks the musing poem at three levels: its word lists, its composition and complete runs on a
 * simulated screen, keyboard, printer and file store. The composition tests start from known
 * random states and compare lines, titles and numbers of draws, so they fail when a draw changes
 * its place as well as when a text changes. Exact expectations use a fixture table whose items
 * name their own list and place, while the real table serves the searches and the invariants. The
 * run tests first search for a clock time whose seed gives a poem of the needed shape, then type
 * keys and compare what each device received.
 */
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
// The banner text starts with a space of its own, so its first asterisk stands in column 26.
const std::string kBannerRow = std::string(24, ' ') + " ** CREATION IN PROGRESS **";

// ---------------------------------------------------------------- table

TEST(MusingTable, AgreesWithItsDescription) {
  using verse::testing::ListFacts;
  // The first four numbers are the table's 320 lines, its 2371 items, which are the sum of the
  // item counts below, and its first and last line. An overrun is the pick range less the list's
  // items: 298 - 275 = 23 for the alternative topics, whose items 276 and 298 are therefore items
  // 1 and 23 of the claim phrases. A negative overrun is a tail that picks do not reach, as 106 -
  // 128 = -22 for the topic nouns.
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
  // The check returns its findings as text, so comparing with an empty vector prints each mismatch
  // when the test fails.
  EXPECT_EQ(verse::testing::check_table(verse::testing::read_file(WORDS_TXT), facts), std::vector<std::string>{});
}

// The items of a list from its key on, counted across line ends.
std::vector<std::string> items_from(unsigned key, int count) { return verse::testing::items_from(words(), key, count); }

TEST(MusingTable, ArticlesAndTailsWhereTheListsPlaceThem) {
  // All 128 nouns are read, not just the 106 in pick range, so that the tail can be examined too.
  auto nouns = items_from(3085, 128);
  int reachable_the = 0, tail_the = 0;
  // Picks count from zero, so places 0 to 105 can be drawn and 106 to 127 are the tail.
  for (int i = 0; i < 128; ++i) (i < 106 ? reachable_the : tail_the) += nouns[i].starts_with("THE ");
  EXPECT_EQ(reachable_the, 4);
  EXPECT_EQ(tail_the, 0);

  // The setting clauses have a tail of 317 - 211 = 106 items. The loop pins that none of them also
  // stands in the reachable part, and that 59 of them are observations as well, so a changed range
  // or a moved item shows up here.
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
  // The draw number counts from zero: 0 gives the first draw after the state. The answer is right
  // only if the composition really rolls over k at that draw, since the same state gives other
  // values for other ranges.
  verse::RandomSource rng;
  rng.set_state(verse::testing::state_after(state, i));
  return rng.roll(k);
}
// The item a pick at the i-th draw after a state returns.
std::string pick_at(std::uint32_t state, int i, verse::List list) {
  // The list's pick range is read rather than its item count, so a pick that runs on into the next
  // list gives the same item here as in the composition.
  return items_from(list.key, list.range)[static_cast<std::size_t>(roll_at(state, i, list.range))];
}

using Composed = verse::testing::Composed<MusingPoem>;

Composed compose_from(std::uint32_t state) { return verse::testing::compose_from(words(), compose_musing_poem, state, 200); }

// The first state, counting up from `from`, whose composition meets `want`.
std::uint32_t find_state(const std::function<bool(const Composed&)>& want, std::uint32_t from = 0) {
  // Each candidate state costs a whole composition, so a rare condition makes for a long search.
  return verse::testing::first_state([&](std::uint32_t s) { return want(compose_from(s)); }, from);
}

// ---- on a fixture table ----

// A word table with the musing poem's lists at their sizes, in which every
// item is its list's name and its place ("OBS12"); the first activities are
// padded with dots to the lengths the length retry tells apart.
const verse::testing::FixtureTable& fixture_table() {
  // The sizes are the lists' item counts, not their pick ranges, so overruns behave as on the real
  // table: an alternative topic roll of 278 passes the 275 ALT items and reads CLAIM4. Activity
  // rolls 19 and 20 fall on either side of the length limit, with 61 and 60 characters. The
  // expected texts and states below depend on these sizes and on the order of the lists.
  static const verse::testing::FixtureTable table({
      {"ACT", lists::kActivity, 353, {{20, 61}, {40, 60}}},
      {"MODAL", lists::kModalPhrase, 25},
      {"INV", lists::kInvitation, 304},
      {"NOUN", lists::kTopicNoun, 128},
      {"ALT", lists::kAlternativeTopic, 275},
      {"CLAIM", lists::kClaimPhrase, 296},
      {"CONN", lists::kConnective, 35},
      {"CONCL", lists::kConclusion, 303},
      {"QPHRASE", lists::kQuestionPhrase, 15},
      {"QWORD", lists::kQuestionWord, 10},
      {"SET", lists::kSettingClause, 317},
      {"CCONJ", lists::kClauseConjunction, 11},
      {"OBS", lists::kObservation, 299},
  });
  // The table is static, so the views that a composed poem keeps into it stay valid after the
  // engine that picked them is gone.
  return table;
}
const verse::WordTable& fixture() { return fixture_table().table(); }

// A line written as its pieces: "MODAL3 ACT14," reads the fixture's items at
// those places (padding included); other words stand as they are.
std::string line(std::string_view pieces) { return fixture_table().line(pieces); }

// The poem composed on the fixture from a state with its layout roll, as the
// style's compose operation draws them, and the draws before the layout roll.
struct OnFixture {
  MusingPoem poem;
  int draws;
  std::vector<std::string> lines;
};
OnFixture on_fixture(std::uint32_t state) {
  // The poem is composed twice from the same state. This first pass only counts the draws, without
  // the layout roll; the second goes through the style, which adds that roll, and fills the poem
  // that is returned.
  OnFixture got{.poem = {}, .draws = verse::testing::compose_from(fixture(), compose_musing_poem, state, 200).draws,
                .lines = {}};
  verse::FixedClock clock;
  verse::Engine e(fixture(), clock);
  e.set_state(state);
  musing_style(got.poem).compose(e);
  MemoryOut out;
  write_musing_poem(got.poem, out);
  got.lines = out.lines();
  return got;
}

// Every roll of the composition and the layout roll at both sides of its
// limit, and the length retry at 60 and 61 characters: the lines and the
// title it shapes. Draws are counted without retries: the list opening's
// tail starts at draw 7, the clause opening's conjunction-led lines take
// draws 9 to 11.
TEST(MusingCompose, RollsAtTheirLimits) {
  struct Case {
    const char* roll;
    int k, value, draw;
    std::uint32_t state;
    int draws;
    std::vector<std::pair<int, const char*>> lines;  // line number, pieces
    const char* title = nullptr;
  };
  // Cases come in pairs, one on each side of a limit. The draw counts follow the path taken: 21
  // for a list opening, 24 for a clause opening and 26 when it is conjunction-led. The last case
  // has 23, because an activity of 61 characters makes the composition draw both the activity and
  // the modal phrase again.
  const Case cases[] = {
      {"form", 300, 159, 1, 0xE9C83A, 24, {{3, "SET36"}}},
      {"form", 300, 160, 1, 0x1684BE, 21, {{1, "MODAL19 ACT292,"}}},
      {"list conjunction", 3, 1, 6, 0x0AFA21, 21, {{5, "AND ACT188"}}},
      {"list conjunction", 3, 2, 6, 0x4042FE, 21, {{3, "OR ACT66"}}},
      {"setting title", 300, 150, 3, 0xE1254F, 26, {}, "VERSE"},
      {"setting title", 300, 151, 3, 0xE13854, 26, {}, "SET140"},
      {"conjunction-led", 511, 299, 8, 0x67035E, 26, {{3, "CCONJ2 OBS277"}, {4, "OBS240"}}},
      {"conjunction-led", 511, 300, 8, 0xF21B9E, 24, {{1, "SET177"}, {2, "OBS79"}}},
      {"conjunction alone", 300, 10, 9, 0x8F84B2, 26, {{1, "CCONJ5"}}},
      {"conjunction alone", 300, 11, 9, 0xFBB781, 26, {{1, "CCONJ11 OBS217"}}},
      {"and", 300, 80, 11, 0x6EA804, 26, {{5, "OBS299"}}},
      {"and", 300, 81, 11, 0x78AD4C, 26, {{3, "AND OBS266"}}},
      {"topic title", 300, 99, 9, 0xA70F4B, 21, {}, "THE NOUN65"},
      {"topic title", 300, 100, 9, 0x4E0BA7, 21, {}, "ACT251"},
      {"alternative title", 300, 89, 11, 0xDF6C6D, 21, {}, "ALT214"},
      {"alternative title", 300, 90, 11, 0x5DF684, 21, {}, "ACT109"},
      {"alternative topic", 395, 297, 12, 0xE958A4, 21, {{5, "CLAIM15"}}},
      {"alternative topic", 395, 298, 12, 0xA4743F, 21, {{5, "THE NOUN45"}}},
      {"claim connective", 300, 99, 15, 0xC9B54D, 21, {{6, "CONN12 CLAIM203 THAT"}}},
      {"claim connective", 300, 100, 15, 0xD2F896, 21, {{6, "CLAIM181 THAT"}}},
      {"conclusion title", 300, 89, 17, 0x9C8DFD, 21, {}, "CONCL196"},
      {"conclusion title", 300, 90, 17, 0x6C8D81, 21, {}, "ALT92"},
      {"question connective", 100, 49, 19, 0xF0512C, 21, {{6, "CONN18 QPHRASE11 QWORD10"}}},
      {"question connective", 100, 50, 19, 0x16C159, 21, {{6, "QPHRASE6 QWORD3"}}},
      {"question line", 109, 14, 21, 0x4698FF, 21, {{6, "QPHRASE9 QWORD2"}}},
      {"question line", 109, 15, 21, 0x4513E2, 21, {{6, "CLAIM35 THAT"}}},
      {"layout", 300, 50, 22, 0x6376C5, 21, {{1, "INV247"}, {2, "ALT196"}, {3, "MODAL7 ACT258,"}, {4, "ACT64,"}, {5, "AND ACT100"}, {6, "CLAIM184 THAT"}, {7, "CONCL114"}}},
      {"layout", 300, 51, 22, 0x523BAB, 21, {{1, "MODAL2 ACT305,"}, {2, "ACT194,"}, {3, "AND ACT266"}, {4, "INV294"}, {5, "ALT168"}, {6, "CONN33 CLAIM196 THAT"}, {7, "CONCL167"}}},
      {"length retry, activity of 60 characters: activity pick", 353, 20, 2, 0x649DA1, 21, {{3, "MODAL13 ACT21,"}}, "ACT21"},
      {"length retry, activity of 61 characters: activity pick", 353, 19, 2, 0xB6181C, 23, {{1, "MODAL12 ACT220,"}}, "ACT220"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.roll) + " at " + std::to_string(c.value));
    // This tests the case itself before the composition: if the state does not give the stated
    // value at the stated draw, the case needs a new state, and the line comparisons below prove
    // nothing about the limit.
    EXPECT_EQ(roll_at(c.state, c.draw - 1, c.k), c.value) << "the case's own state, draw " << c.draw;
    OnFixture got = on_fixture(c.state);
    EXPECT_EQ(got.draws, c.draws);
    for (auto [n, pieces] : c.lines) EXPECT_EQ(got.lines[n - 1], line(pieces)) << "line " << n;
    if (c.title) {
      // An empty title is compared as VERSE, since the poem leaves the title empty and the style
      // supplies the default.
      EXPECT_EQ(got.poem.title.empty() ? "VERSE" : got.poem.title, line(c.title));
    }
  }
}

// Whole poems, checked by hand against the composition's steps: from their
// start state, the draws before the layout roll, the layout roll, the seven
// lines as written and the title ("VERSE" where none fired).
TEST(MusingCompose, GoldenPoems) {
  struct Case {
    const char* shows;
    std::uint32_t state;
    int draws, layout_roll;
    std::vector<const char*> lines;
    const char* title;
  };
  // The draw counts show the retries: 24 is 21 plus the three draws of a rejected pair of
  // activities, and 27 is 26 plus one observation drawn again. An activity repeated in the second
  // and third places costs nothing extra, so the first case stays at 21. Its title also differs
  // from its topic line, because the noun became the title before the alternative topic took over
  // the line.
  const Case cases[] = {
      {"list opening, the third activity equal to the second: the repeat mark; OR; opening-first order",
       0x00081C, 21, 96,
       {"MODAL17 ACT55,", "ACT7,", "OR ACT7...", "INV278", "ALT33", "CLAIM117 THAT", "CONCL83"},
       "THE NOUN106"},
      {"list opening, the second activity equal to the first: all three draws taken again; invitation-first order",
       0x000633, 24, 15,
       {"INV167", "ALT240", "MODAL19 ACT89,", "ACT288,", "AND ACT349", "CONN17 CLAIM202 THAT", "CONCL109"},
       "THE NOUN102"},
      {"clause opening with the setting clause and the observation; no title candidate fires: VERSE",
       0x00001D, 24, 195,
       {"SET7", "OBS11", "AND OBS259", "INV254", "THE NOUN70", "CLAIM118 THAT", "CONCL269"},
       "VERSE"},
      {"conjunction-led opening, the second opening line drawn again for equalling the held-back observation; the question line replaces a claim with its connective",
       0x0002AE, 27, 131,
       {"CCONJ3 OBS92", "OBS111", "OBS136", "INV148", "ALT33", "QPHRASE12 QWORD10", "CONCL4"},
       "ALT33"},
      {"a claim phrase past the alternative topics for the topic and the title",
       0x00001E, 26, 3,
       {"INV207", "CLAIM4", "CCONJ1 OBS169", "OBS8", "AND OBS127", "CONN19 CLAIM237 THAT", "CONCL231"},
       "CLAIM4"},
      {"the held-back observation drawn again for equalling the observation",
       0x00009E, 27, 251,
       {"CCONJ4 OBS67", "OBS166", "AND OBS244", "INV282", "ALT89", "CLAIM262 THAT", "CONCL251"},
       "CONCL251"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    OnFixture got = on_fixture(c.state);
    EXPECT_EQ(got.draws, c.draws);
    EXPECT_EQ(got.poem.layout_roll, c.layout_roll);
    std::vector<std::string> want;
    for (const char* pieces : c.lines) want.push_back(line(pieces));
    EXPECT_EQ(got.lines, want);
    EXPECT_EQ(got.poem.title.empty() ? "VERSE" : got.poem.title, line(c.title));
  }
}

TEST(MusingCompose, AlternativeTopicOverrunPutsAClaimPhraseOnTheTopicLine) {
  // I MAY SAY is claim phrase 23, the last item that the overrun reaches, at roll 297 of 298.
  // Asking for it in the topic as well requires the later roll that puts the alternative topic on
  // the line.
  std::uint32_t s = find_state([](const Composed& c) {
    return c.poem.alternative_topic == "I MAY SAY" && c.poem.topic == "I MAY SAY";
  });
  EXPECT_EQ(compose_from(s).poem.topic, "I MAY SAY");
}

TEST(MusingCompose, InvariantsOverManyPoems) {
  int empty_titles = 0;
  for (std::uint32_t s = 0x123456; s < 0x123456 + 30000; ++s) {
    Composed c = compose_from(s);
    const MusingPoem& p = c.poem;
    // The noun is drawn again from its position because the topic line may have been replaced. The
    // tail takes 15 draws and has no retries, and the noun is the second of them, so counting back
    // from the end holds for both openings: with 21 draws, 21 - 14 = 7 is the zero-based number of
    // the eighth draw.
    std::set<std::string> candidates = {"THE " + pick_at(s, c.draws - 14, lists::kTopicNoun),
                                        std::string(p.alternative_topic), std::string(p.conclusion)};
    if (p.list_opening) {
      EXPECT_NE(p.second_activity, p.activity);
      EXPECT_NE(p.third_activity, p.activity);
      // A list opening sets the title from its activity, and later candidates only replace it, so
      // it cannot end up empty.
      EXPECT_FALSE(p.title.empty());
      candidates.insert(std::string(p.activity));
    } else {
      EXPECT_NE(p.held_back_observation, p.observation);
      EXPECT_NE(p.third_observation, p.observation);
      EXPECT_NE(p.third_observation, p.held_back_observation);
      EXPECT_LE(p.first_opening.size(), 80u);
      // The poem does not record which clause form was rolled, so it is inferred from the lines:
      // unless they are exactly the setting clause and the observation, the opening was
      // conjunction-led and its second line had to pass the retry.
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
    // The longest list opening reaches this limit: a modal phrase of 30 characters, a space, an
    // activity of 55 and a comma make 87. Such a line is wider than the 80-column screen, which
    // the wrapping test below relies on.
    for (const std::string* line : {&p.first_opening, &p.second_opening, &p.third_opening, &p.topic, &p.claim})
      EXPECT_LE(line->size(), 87u);
    // Stopping at the first failing state keeps one broken rule from being reported thousands of
    // times.
    if (HasFailure()) return;
  }
  // Without this the test could pass with no untitled poem among its states, leaving that branch
  // unchecked.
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
  // Draws count from zero here, so the number of draws in the plain composition is also the
  // position of the next one, the layout roll.
  EXPECT_EQ(p.layout_roll, roll_at(s, plain.draws, 300));
  // The one extra draw shows that the style takes nothing beyond the composition and the layout
  // roll.
  EXPECT_EQ(verse::testing::draws_between(s, e.state(), 200), plain.draws + 1);
}

TEST(MusingBody, LineOrdersAtTheLayoutLimit) {
  // The poem is filled by hand with no engine, so only the writer is under test and each line can
  // be told by its name.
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
  // Measured on the written output, because the layout roll decides whether the first line is the
  // opening or the invitation.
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
        // The style's compose includes the layout roll, so a condition may ask for a line order as
        // well as for texts.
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
  // The screen is given a command line beforehand, so that a clearing before the first poem would
  // be noticed.
  run.rig.screen.place_cursor(1, 1);
  run.rig.screen.write("C:\\VERSE>MUSINGVERSE", true);
  std::vector<std::vector<std::string>> at_compose;
  std::vector<int> background;
  // The original callback is copied before it is replaced; the wrapper records the screen and its
  // background first and then calls the copy, so the snapshots show what stands there while a poem
  // is being made.
  auto compose = run.style.compose;
  run.style.compose = [&](verse::Engine& e) {
    at_compose.push_back(run.rig.rows());
    background.push_back(run.rig.screen.bg());
    compose(e);
  };
  // A asks for another poem, and M ends the run.
  run.rig.keys.type("AM");
  run.rig.run(run.style);
  ASSERT_EQ(at_compose.size(), 2u);
  // What the screen showed at the start stays while the first poem is composed.
  EXPECT_EQ(at_compose[0][0], "C:\\VERSE>MUSINGVERSE");
  // Index 10 is the banner's row, which stays empty because the style keeps the first poem quiet.
  EXPECT_EQ(at_compose[0][10], "");
  EXPECT_EQ(background[0], 1);
  // After "A" the banner stands alone on the cleared screen.
  for (int r = 0; r < 25; ++r) EXPECT_EQ(at_compose[1][r], r == 10 ? kBannerRow : "") << r;
  EXPECT_EQ(background[1], 1);
  // Row 11, column 25 holds the space that begins the banner text, so its background is checked as
  // well as the characters.
  EXPECT_EQ(run.rig.screen.cell(11, 25).bg, 1);
  // A new clock seed and a new poem.
  ASSERT_EQ(run.rig.keys.screens_at_wait.size(), 2u);
  EXPECT_NE(run.rig.keys.screens_at_wait[0], run.rig.keys.screens_at_wait[1]);
}

TEST(MusingRun, SavedCopyIsTwelveLinesOfTheScreenInEitherOrder) {
  for (bool invitation_first : {true, false}) {
    // Both orders are searched for, and lines over 80 columns are ruled out because a wrapped line
    // would shift the rows compared below.
    MusingRunner run(find_time([&](const MusingPoem& p) {
      return (p.layout_roll <= 50) == invitation_first && widest_line(p) <= 80;
    }));
    // S starts a save, the file name follows up to the carriage return, and M ends the run.
    run.rig.keys.type("SPOEM.TXT\rM");
    run.rig.run(run.style);
    const auto& screen = run.rig.keys.screens_at_wait[0];
    MemoryOut body;
    write_musing_poem(run.poem, body);
    // Three empty lines, the title and another empty line come before the seven lines of the poem,
    // which makes the 12 of the saved copy.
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
  // A roll above 50 puts the opening first, so the long line measured is first_opening itself, and
  // the comparisons can cut it directly.
  MusingRunner run(find_time([](const MusingPoem& p) { return p.layout_roll > 50 && first_line_width(p) > 80; }));
  run.rig.keys.type("P\rSLONG.TXT\rM");
  run.rig.run(run.style);
  const std::string line = run.poem.first_opening;
  ASSERT_GT(line.size(), 80u);
  const auto& screen = run.rig.keys.screens_at_wait[0];
  // The long line starts at index 5, after three empty rows, the title and an empty row. Its
  // remainder takes the next row and pushes the menu line from index 15 to 16.
  EXPECT_EQ(screen[5], line.substr(0, 80));
  EXPECT_EQ(screen[6], line.substr(80));
  EXPECT_EQ(screen[16], kMenu);  // one row further down
  auto printed = crlf_lines(run.rig.devices.printed[1]);
  // The printer breaks the line at 80 characters as the screen does, which makes 13 lines of 12.
  // The saved file keeps it whole and stays at 12.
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
  // Only a clause opening can leave the title empty, as a list opening takes one from its
  // activity.
  EXPECT_FALSE(run.poem.list_opening);
  // The default title must appear at index 3 in three places: on the first screen, in the saved
  // file and on the screen drawn again after the save.
  EXPECT_EQ(run.rig.keys.screens_at_wait[0][3], "VERSE");
  EXPECT_EQ(crlf_lines(run.rig.devices.files["V.TXT"])[3], "VERSE");
  EXPECT_EQ(run.rig.keys.screens_at_wait.back()[3], "VERSE");
}

}  // namespace
}  // namespace musing
