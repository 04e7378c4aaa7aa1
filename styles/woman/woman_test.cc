#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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
using verse::testing::roll_at;
using verse::testing::state_for_roll;
using verse::testing::trimmed;

const std::string kMenu(verse::kMenuLine);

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
                 .counts = {{"WOMAN", 4}, {"SHE-DEVIL", 1}, {"PREACHER'S WIFE", 1}, {"LADY", 2}, {"SECRETARY", 2},
                            {"SWEET THING", 1}, {"LONELY DREAMER", 1}, {"DISILLUSIONED NURSE", 1}}},
       ListFacts{.list = lists::kDeterminer, .first_line = 2255, .last_line = 2255, .items = 23,
                 .longest = 13, .different = 13, .quoted = 0,
                 .full = {"A", "THE", "A CERTAIN", "A PARTICULAR", "A CERTAIN", "ANOTHER", "ONE MORE", "YOUR",
                          "THIS", "THE", "STILL ANOTHER", "YET ANOTHER", "THE", "THAT", "THIS", "A CERTAIN", "A",
                          "THE", "A", "A SINGLE", "AN INDIVIDUAL", "THE", "THAT"}},
       ListFacts{.list = lists::kQualifier, .first_line = 2256, .last_line = 2292, .items = 349,
                 .longest = 37, .different = 343, .quoted = 0,
                 .counts = {{"OF THIS CITY", 1}, {"WHO LOVES TO EAT", 1}, {"IN HEAVY MAKEUP", 1}, {"WITH GOLDEN SKIN", 1},
                            {"AS YOU REMEMBER HER", 1}}},
       ListFacts{.list = lists::kPredicate, .first_line = 2293, .last_line = 2372, .items = 618, .overrun = 6,
                 .longest = 50, .different = 609, .quoted = 1,
                 .at = {{619, "REALLY"}, {620, "SWEETIE"}, {621, "HONEY"}, {622, "BABY"}, {623, "MISTER"},
                        {624, "SILLY"}},
                 .counts = {{"NEEDS YOU, WANTS YOU", 1}, {"REMEMBERS YOU WELL", 2}, {"IS OFF LIMITS", 2}, {"IS MARRIED NOW", 1},
                            {"STEPS OUT OF THE FOG", 1}}},
       ListFacts{.list = lists::kAddressTerm, .first_line = 2373, .last_line = 2373, .items = 19,
                 .longest = 21, .different = 19, .quoted = 1, .full = address},
       ListFacts{.list = lists::kSheStatement, .first_line = 2374, .last_line = 2387, .items = 79,
                 .longest = 55, .different = 79, .quoted = 6,
                 .counts = {{"SHE'S MORE BEAUTIFUL THAN A DREAM", 1}, {"HER NAME IS MEMORY", 1}, {"YOU CAN'T STOP WANTING HER", 1},
                            {"YOU KNOW IT'S HER TURN NOW", 1}, {"TENDERLY, SHE TOUCHES YOUR CHEEK", 1}}},
       ListFacts{.list = lists::kAdverbial, .first_line = 2388, .last_line = 2401, .items = 86,
                 .longest = 40, .different = 82, .quoted = 1,
                 .counts = {{"QUICKLY, BEFORE ANYTHING ELSE CAN HAPPEN", 1}, {"WITHOUT REGRETS", 2}, {"REPEATEDLY", 1},
                            {"CHEERFULLY", 1}, {"FOR NO PARTICULAR REASON", 1}}},
       ListFacts{.list = lists::kSceneLine, .first_line = 2402, .last_line = 2459, .items = 320,
                 .longest = 56, .different = 319, .quoted = 10, .counts = {{"YOU FEEL ELECTRIC, ALIVE", 1}, {"LIGHT REFLECTS CRAZILY FROM THE WATER", 1},
                            {"YOUR PULSE POUNDS IN YOUR EARS", 1}, {"SOMEONE TOUCHES YOUR SHOULDER", 1},
                            {"YOU HATE THIS TOWN", 1}}},
       ListFacts{.list = lists::kConnective, .first_line = 2460, .last_line = 2460, .items = 15,
                 .longest = 5, .different = 4, .quoted = 1,
                 .full = {"WELL,", "AND", "AND", "AND", "AND", "AND", "AND", "AND", "AND", "BUT", "BUT", "BUT",
                          "BUT", "SO", "SO"}},
       ListFacts{.list = lists::kLeadIn, .first_line = 2461, .last_line = 2478, .items = 180,
                 .longest = 37, .different = 177, .quoted = 2, .counts = {{"FOOLISHLY, YOU TELL HER", 1}, {"YOU LEAVE BELIEVING", 2}, {"SUDDENLY YOU KNOW", 2},
                            {"SHE TELLS YOU", 2}, {"THE HEADLINES SAY", 1}}},
       ListFacts{.list = lists::kConclusion, .first_line = 2479, .last_line = 2515, .items = 294, .overrun = -1,
                 .longest = 54, .different = 293, .quoted = 5,
                 .at = {{293, "YOU'VE BEEN GOING IN CIRCLES ALL WEEK"}, {294, "THERE'S NO PLACE LIKE HOME"}},
                 .counts = {{"YOU'VE MISSED THE BOAT", 2}, {"THIS, TOO, SHALL PASS", 1}, {"THE RESULTS ARE UNCERTAIN", 1},
                            {"YOU ARE SOMEONE ELSE NOW", 1}, {"THE EARTH STILL TURNS", 1}, {"YOU OWE HER NOTHING", 1}}},
       ListFacts{.list = lists::kOpener, .first_line = 2516, .last_line = 2528, .items = 122,
                 .longest = 38, .different = 122, .quoted = 0,
                 .counts = {{"YOU ARE INTRIGUED BY", 1}, {"AT A PARTY YOU MEET", 1}, {"NO ONE LIKES", 1},
                            {"YOU ARE SUSPICIOUS OF", 1}, {"YOU ARE WANTED BY", 1}}},
       ListFacts{.list = lists::kReadyMadeWoman, .first_line = 4652, .last_line = 4663, .items = 84,
                 .longest = 43, .different = 83, .quoted = 2,
                 .at = {{84, "ASK PRUNELLA, MAYBE,"}},
                 .counts = {{"MISS CONGENIALITY", 2}, {"MRS. AMERICA", 1}, {"THE OLDER WOMAN", 1}, {"A SLENDER TORCH SINGER", 1},
                            {"WHATSERNAME", 1}, {"SNOW WHITE", 1}}}}};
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

// A line written as its pieces: "SHE PRED12" reads the table's item at
// place 12 of the predicate list (by the test's own reading of the source);
// other words, such as the items of the closed lists, stand as they are.
std::string line(std::string_view pieces) {
  static const std::map<std::string_view, verse::List> names = {
      {"NOUN", lists::kNoun},           {"QUAL", lists::kQualifier},   {"PRED", lists::kPredicate},
      {"STMT", lists::kSheStatement},   {"ADV", lists::kAdverbial},    {"SCENE", lists::kSceneLine},
      {"LEAD", lists::kLeadIn},         {"CONCL", lists::kConclusion}, {"OPENER", lists::kOpener},
      {"READY", lists::kReadyMadeWoman}};
  return verse::testing::line_from_pieces(pieces, [](std::string_view name, int n) -> std::optional<std::string> {
    auto list = names.find(name);
    if (list == names.end()) return std::nullopt;
    return items().at(list->second.key, n);
  });
}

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

TEST(WomanCompose, SubjectRollAtItsLimit) {
  // roll(357) at 63 gives the ready-made woman, at 64 the built subject.
  Fixture f;
  std::uint32_t built = state_for_roll(357, 64), ready = state_for_roll(357, 63);
  EXPECT_EQ(draws_between(built, f.compose(built), 200), 23);
  EXPECT_FALSE(f.poem.noun.empty());
  EXPECT_EQ(draws_between(ready, f.compose(ready), 200), 18);
  EXPECT_TRUE(f.poem.noun.empty());
  EXPECT_TRUE(f.poem.determiner.empty());
  EXPECT_TRUE(f.poem.qualifier.empty());
}

// A composition checked by hand against its steps: from its start state,
// every line it builds (pieces as `line` reads them), the three predicates as
// kept after their retries, the title, and its draws (23 with a built
// subject, 18 with a ready-made woman, one more for each retry).
struct ComposeCase {
  const char* shows;
  std::uint32_t state;
  int draws;
  const char *subject, *first, *second, *third, *action, *she, *and_line, *scene, *connective, *lead_in, *conclusion,
      *opener, *title;
};

TEST(WomanCompose, GoldenCompositions) {
  const ComposeCase cases[] = {
      // determiner 17 kept (roll 28), subject title (5), qualifier kept (130), address term (2).
      {"subject title without its qualifier; determiner kept; address term on the action line", 0x0041BF, 23,
       "A NOUN279 QUAL180", "PRED415", "PRED479", "PRED478", "PRED415, SILLY", "SHE PRED479", "ADV27", "SCENE274",
       "WELL,", "LEAD136", "CONCL52", "OPENER88", "A NOUN279"},
      // determiner 7 (ONE MORE) replaced (446); subject (36), statement (14) and scene (35) titles all fire.
      {"THE, dropped qualifier; she statement for the she line; AND + third predicate; scene title wins", 0x0034DF, 23,
       "THE NOUN211 ", "PRED206", "PRED400", "PRED504", "PRED206", "STMT59", "AND PRED504", "SCENE192", "SO", "LEAD68",
       "CONCL176", "OPENER70", "SCENE192"},
      // second predicate pick 619; statement title (54), scene roll 263.
      {"ready-made woman; a top predicate pick reads the first address term; statement title", 0x000041, 18, "READY50",
       "PRED499", "REALLY", "PRED456", "PRED499", "SHE REALLY", "ADV28", "SCENE81", "AND", "LEAD13", "CONCL158",
       "OPENER22", "STMT34"},
      // ready-made pick 84, second predicate pick 624; no candidate fires (248, 268).
      {"the last ready-made woman keeps her commas; no title candidate fires", 0x0004A6, 18, "ASK PRUNELLA, MAYBE,",
       "PRED340", "SILLY", "PRED142", "PRED340", "SHE SILLY", "ADV64", "SCENE268", "BUT", "LEAD86", "CONCL90",
       "OPENER28", ""},
      // predicate picks 289, 289, 365, 289, 339: the second and the third each equal the first once.
      {"second predicate equal to the first, third equal to the first: each drawn again", 0x02B079, 25,
       "THE NOUN79 QUAL168", "PRED289", "PRED365", "PRED339", "PRED289", "SHE PRED365", "AND PRED339", "SCENE34", "BUT",
       "LEAD121", "CONCL71", "OPENER105", "STMT20"},
      // predicate picks 532, 71, 71, 40; she statement replaces the she line afterwards (roll 3).
      {"third predicate equal to the raw second, though the she statement replaces the she line", 0x0006CE, 19,
       "READY74", "PRED532", "PRED71", "PRED40", "PRED532", "STMT41", "ADV64", "SCENE92", "BUT", "LEAD120", "CONCL71",
       "OPENER12", "SCENE92"},
      // predicate picks 394, 325, 325, 325, 127; subject title roll 41 does not fire.
      {"third predicate equal to the second twice; dropped qualifier; untitled", 0x030924, 25, "THE NOUN199 ",
       "PRED394", "PRED325", "PRED127", "PRED394", "SHE PRED325", "ADV10", "SCENE15", "BUT", "LEAD70", "CONCL114",
       "OPENER117", ""},
  };
  for (const ComposeCase& c : cases) {
    SCOPED_TRACE(c.shows);
    Fixture f;
    EXPECT_EQ(draws_between(c.state, f.compose(c.state), 200), c.draws);
    const WomanPoem& p = f.poem;
    EXPECT_EQ(p.subject_line, line(c.subject));
    EXPECT_EQ(p.first_predicate, line(c.first));
    EXPECT_EQ(p.second_predicate, line(c.second));
    EXPECT_EQ(p.third_predicate, line(c.third));
    EXPECT_EQ(p.action_line, line(c.action));
    EXPECT_EQ(p.she_line, line(c.she));
    EXPECT_EQ(p.and_line, line(c.and_line));
    EXPECT_EQ(p.scene_line, line(c.scene));
    EXPECT_EQ(p.connective, line(c.connective));
    EXPECT_EQ(p.lead_in, line(c.lead_in));
    EXPECT_EQ(p.link_word, "THAT");
    EXPECT_EQ(p.conclusion, line(c.conclusion));
    EXPECT_EQ(p.opener, line(c.opener));
    EXPECT_EQ(p.title, line(c.title));
    for (int r : p.r) EXPECT_EQ(r, 0);  // the layout is no part of the composition
  }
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

// A fixed clock that keeps the generator's state at each clock seed.
struct SeedWatch : verse::Clock {
  explicit SeedWatch(verse::TimeOfDay t) : time(t) {}
  verse::TimeOfDay time_of_day() override {
    states.push_back(engine->state());
    return time;
  }
  verse::TimeOfDay time;
  const verse::Engine* engine = nullptr;
  std::vector<std::uint32_t> states;
};

// Layouts checked by hand, all drawn after the first golden composition
// (state 0x0041BF, which leaves 0xB79B84): the same R1 to R3 at every time
// of day, since the clock seed comes after them, and from R4 on what the
// time gives; the ending re-drawn when R4 is below 50.
TEST(WomanLayout, GoldenLayouts) {
  struct Case {
    const char* shows;
    verse::TimeOfDay time;
    std::array<int, 7> r;  // R1 to R7
    const char *lead_in, *link_word, *conclusion, *title;
    std::uint32_t after;
  };
  const Case cases[] = {
      {"R4 at 50: no re-draw",
       {12, 0, 4, 3},
       {112, 147, 19, 50, 114, 188, 127},
       "LEAD136",
       "THAT",
       "CONCL52",
       "A NOUN279",
       0x6CB5FD},
      // re-draw: predicate 40, connective 9, conclusion 190, title roll 17.
      {"R4 at 49: the ending re-drawn, its conclusion the title",
       {12, 1, 12, 94},
       {112, 147, 19, 49, 173, 207, 163},
       "SHE PRED40",
       "AND",
       "CONCL190",
       "CONCL190",
       0x8BBCD1},
      // re-draw: predicate 250, connective 9, conclusion 171, title roll 117.
      {"R4 at 49: the ending re-drawn, the title kept",
       {12, 0, 0, 3},
       {112, 147, 19, 49, 48, 61, 62},
       "SHE PRED250",
       "AND",
       "CONCL171",
       "A NOUN279",
       0x3545D1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    SeedWatch clock(c.time);
    verse::Engine engine(words(), clock);
    clock.engine = &engine;
    engine.set_state(0x0041BF);
    WomanPoem p;
    compose_woman_poem(p, engine);
    clock.states.clear();
    std::uint32_t from = engine.state();
    EXPECT_EQ(from, 0xB79B84u);
    draw_woman_layout(p, engine);
    ASSERT_EQ(clock.states.size(), 1u);
    EXPECT_EQ(draws_between(from, clock.states[0], 10), 3) << "the clock seed after R3";
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(p.r[i], c.r[i - 1]) << "R" << i;
    EXPECT_EQ(p.lead_in, line(c.lead_in));
    EXPECT_EQ(p.link_word, c.link_word);
    EXPECT_EQ(p.conclusion, line(c.conclusion));
    EXPECT_EQ(p.title, line(c.title));
    EXPECT_EQ(engine.state(), c.after);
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

// ---- every roll at its limits, on a fixture table ----

// A word table with the woman poem's lists at their sizes, in which every
// item is its list's name and its place ("PRED12"); the predicates are six
// short, as the stored ones, so that their top picks read address terms.
const verse::WordTable& fixture_table() {
  static const verse::testing::FixtureTable table({
      {"NOUN", lists::kNoun, 293},          {"DET", lists::kDeterminer, 23},
      {"QUAL", lists::kQualifier, 349},     {"PRED", lists::kPredicate, 618},
      {"ADDRESS", lists::kAddressTerm, 19}, {"STMT", lists::kSheStatement, 79},
      {"ADV", lists::kAdverbial, 86},       {"SCENE", lists::kSceneLine, 320},
      {"CONN", lists::kConnective, 15},     {"LEAD", lists::kLeadIn, 180},
      {"CONCL", lists::kConclusion, 294},   {"OPENER", lists::kOpener, 122},
      {"READY", lists::kReadyMadeWoman, 84},
  });
  return table.table();
}

// Every roll of the composition, the layout and the ending re-draw at both
// sides of its limit. The composition's rolls are counted on the built
// subject's path without retries (23 draws) and shape a slot; the layout's
// shape the first screen pass, the default title put in before it: R1 to R3
// are draws 24 to 26, and from the clock seed after them on the time of day
// gives R4, the re-draw and R5 to R7.
TEST(WomanCompose, RollsAtTheirLimits) {
  struct SlotCase {
    const char* roll;
    int k, value, draw;
    std::uint32_t state;
    int draws;
    std::vector<std::pair<std::string, std::string>> slots;  // slot, text
  };
  const SlotCase composed[] = {
      {"subject", 357, 63, 1, 0x11C487, 18, {{"subject line", "READY59"}}},
      {"subject", 357, 64, 1, 0x9CDB56, 23, {{"subject line", "THE NOUN214 QUAL186"}}},
      {"determiner THE", 500, 70, 4, 0xC5CF17, 23, {{"subject line", "DET6 NOUN93 QUAL124"}}},
      {"determiner THE", 500, 71, 4, 0xAFDE89, 23, {{"subject line", "THE NOUN21 "}}},
      {"subject title", 300, 39, 5, 0x1CD567, 23, {{"title", "THE NOUN276"}}},
      {"subject title", 300, 40, 5, 0xCE2521, 23, {{"title", ""}}},
      {"qualifier dropped", 400, 119, 7, 0xA90079, 23, {{"subject line", "DET8 NOUN181 "}}},
      {"qualifier dropped", 400, 120, 7, 0xC1D1F1, 23, {{"subject line", "THE NOUN172 QUAL261"}}},
      {"address term", 300, 4, 12, 0x858115, 23, {{"action line", "PRED615, ADDRESS15"}}},
      {"address term", 300, 5, 12, 0xFE46C9, 23, {{"action line", "PRED194"}}},
      {"statement title", 300, 99, 14, 0xA7F2DC, 23, {{"title", "STMT26"}}},
      {"statement title", 300, 100, 14, 0x3AAFF0, 23, {{"title", ""}}},
      {"she statement", 391, 78, 15, 0x21F5E9, 23, {{"she line", "STMT4"}}},
      {"she statement", 391, 79, 15, 0x20F015, 23, {{"she line", "SHE PRED131"}}},
      {"adverbial", 164, 121, 17, 0xB1E8D9, 23, {{"and line", "ADV50"}}},
      {"adverbial", 164, 122, 17, 0x0F2CA5, 23, {{"and line", "AND PRED585"}}},
      {"scene title", 300, 89, 19, 0x06EB24, 23, {{"title", "SCENE172"}}},
      {"scene title", 300, 90, 19, 0x726788, 23, {{"title", "STMT5"}}},
  };
  for (const SlotCase& c : composed) {
    SCOPED_TRACE(std::string(c.roll) + " at " + std::to_string(c.value));
    EXPECT_EQ(roll_at(c.state, c.draw, c.k), c.value) << "the case's own state, draw " << c.draw;
    verse::FixedClock clock;
    verse::Engine e(fixture_table(), clock);
    e.set_state(c.state);
    WomanPoem p;
    compose_woman_poem(p, e);
    EXPECT_EQ(draws_between(c.state, e.state(), 100), c.draws);
    const std::map<std::string, std::string> slots = {{"subject line", p.subject_line},
                                                      {"action line", p.action_line},
                                                      {"she line", p.she_line},
                                                      {"and line", p.and_line},
                                                      {"title", p.title}};
    for (const auto& [slot, text] : c.slots) EXPECT_EQ(slots.at(slot), text) << slot;
  }

  struct LayoutCase {
    const char* roll;  // R1 to R7, or the re-drawn conclusion's title roll
    int value;
    std::uint32_t state;
    verse::TimeOfDay time;
    std::vector<std::string> lines;
    const char* title;
  };
  const LayoutCase laid_out[] = {
      {"R1", 100, 0x1493BE, {12, 34, 56, 50},
       {"OPENER61", "THE NOUN250 QUAL282", "SHE PRED144", "ADV85", "SCENE214", "CONN12 LEAD174", "THAT CONCL78"},
       "SCENE214"},
      {"R1", 101, 0xA004D3, {12, 34, 56, 50},
       {"DET9 NOUN94 ", "PRED384", "SHE PRED168", "ADV38", "SCENE196", "CONN12 LEAD102", "THAT CONCL286"},
       "DET9 NOUN94"},
      {"R2", 99, 0xFE2F3D, {12, 34, 56, 50},
       {"LEAD155", "THAT CONCL27", "DET11 NOUN33 QUAL104", "PRED460", "STMT68", "ADV37", "CONN7 SCENE54"},
       "UNTITLED VERSE"},
      {"R2", 100, 0x93854C, {12, 34, 56, 50},
       {"DET18 NOUN58 ", "PRED138", "SHE PRED420", "ADV73", "SCENE156", "CONN11 LEAD88", "THAT CONCL246"},
       "SCENE156"},
      {"R3", 89, 0x08DBEC, {12, 34, 56, 50},
       {"THE NOUN151 QUAL237", "PRED385", "AND PRED442", "SHE PRED28", "CONN8 LEAD10", "THAT CONCL3"},
       "UNTITLED VERSE"},
      {"R3", 90, 0xDC4C83, {12, 34, 56, 50},
       {"OPENER105", "THE NOUN165 QUAL136", "SHE PRED15", "ADV5", "SCENE225", "CONN1 LEAD1", "THAT CONCL240"},
       "UNTITLED VERSE"},
      {"R4", 49, 0x9CDB56, {12, 0, 0, 66},
       {"THE NOUN214 QUAL186", "PRED324", "ADV40", "SHE PRED413", "SHE PRED205", "CONN3 CONCL6"},
       "STMT41"},
      {"R4", 50, 0x9CDB56, {12, 0, 2, 66},
       {"THE NOUN214 QUAL186", "PRED324", "ADV40", "SHE PRED413", "CONN14 LEAD158", "THAT CONCL20"},
       "STMT41"},
      {"R5", 50, 0x9CDB56, {12, 0, 1, 57},
       {"THE NOUN214 QUAL186", "PRED324", "ADV40", "SHE PRED413", "LEAD158", "THAT CONCL20"},
       "STMT41"},
      {"R5", 51, 0x9CDB56, {12, 0, 7, 78},
       {"THE NOUN214 QUAL186", "PRED324", "ADV40", "SHE PRED413", "CONN14 LEAD158", "THAT CONCL20"},
       "STMT41"},
      {"R6", 69, 0xFE2F3D, {12, 0, 2, 38},
       {"LEAD155", "THAT CONCL27", "DET11 NOUN33 QUAL104", "PRED460", "ADV37", "STMT68", "SCENE54"},
       "UNTITLED VERSE"},
      {"R6", 70, 0xFE2F3D, {12, 0, 0, 32},
       {"LEAD155", "THAT CONCL27", "DET11 NOUN33 QUAL104", "PRED460", "STMT68", "ADV37", "CONN7 SCENE54"},
       "UNTITLED VERSE"},
      {"R7", 50, 0xFE2F3D, {12, 0, 20, 3},
       {"SHE PRED45", "CONN3 CONCL210", "DET11 NOUN33 QUAL104", "PRED460", "STMT68", "ADV37", "SCENE54"},
       "UNTITLED VERSE"},
      {"R7", 51, 0xFE2F3D, {12, 0, 34, 16},
       {"LEAD155", "THAT CONCL27", "DET11 NOUN33 QUAL104", "PRED460", "STMT68", "ADV37", "CONN7 SCENE54"},
       "UNTITLED VERSE"},
      {"re-drawn title", 84, 0x9CDB56, {12, 0, 36, 82},
       {"THE NOUN214 QUAL186", "PRED324", "ADV40", "SHE PRED413", "SHE PRED341", "CONN6 CONCL244"},
       "CONCL244"},
      {"re-drawn title", 85, 0x9CDB56, {12, 0, 38, 13},
       {"THE NOUN214 QUAL186", "PRED324", "ADV40", "SHE PRED413", "SHE PRED216", "CONN5 CONCL100"},
       "STMT41"},
  };
  for (const LayoutCase& c : laid_out) {
    SCOPED_TRACE(std::string(c.roll) + " at " + std::to_string(c.value));
    verse::FixedClock clock(c.time);
    verse::Engine e(fixture_table(), clock);
    e.set_state(c.state);
    WomanPoem p;
    verse::Style style = woman_style(p);
    style.compose(e);
    if (p.title.empty()) p.title = "UNTITLED VERSE";
    style.screen_draws(e);
    if (c.roll[0] == 'R') {
      EXPECT_EQ(p.r[c.roll[1] - '0'], c.value);
    }
    MemoryOut out;
    write_woman_poem(p, out);
    EXPECT_EQ(out.lines(), c.lines);
    EXPECT_EQ(p.title, c.title);
  }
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

// The poem and layout of each of `count` screen passes in a row, with copies
// (which draw nothing) between them, as a run at the time of day shows them.
std::vector<WomanPoem> screen_passes(const verse::TimeOfDay& t, int count) {
  verse::FixedClock clock(t);
  verse::Engine engine(words(), clock);
  engine.clock_seed();
  WomanPoem p;
  compose_woman_poem(p, engine);
  if (p.title.empty()) p.title = "UNTITLED VERSE";
  std::vector<WomanPoem> passes;
  for (int i = 0; i < count; ++i) {
    draw_woman_layout(p, engine);
    passes.push_back(p);
  }
  return passes;
}

TEST(WomanRun, CopiesRepeatTheScreenBeforeThemAndTheNextScreenDrawsAnew) {
  // Four screen passes in the line orders B, C, A and B, so that each screen
  // after a copy starts with another line than the copy; the first pass
  // re-draws its ending, and the subject line ends in the blank of a dropped
  // qualifier.
  const LineOrder orders[] = {LineOrder::kB, LineOrder::kC, LineOrder::kA, LineOrder::kB};
  verse::TimeOfDay t = find_time([&](const Preview& p) {
    if (p.poem.r[4] >= 50 || p.poem.noun.empty() || !p.poem.qualifier.empty()) return false;
    auto passes = screen_passes(p.time, 4);
    for (int i = 0; i < 4; ++i)
      if (line_order(passes[i]) != orders[i]) return false;
    return true;
  });
  Preview first = preview(t);
  auto passes = screen_passes(t, 4);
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
  EXPECT_EQ(a[6], first.poem.subject_line);
  EXPECT_EQ(first.poem.subject_line.back(), ' ');
  // 3 empty lines, the title, 2 empty lines, the poem: the screen, no menu line.
  for (const auto& [copy, screen] : {std::pair{a, menus[0]}, std::pair{printed, menus[1]}, std::pair{b, menus[2]}}) {
    EXPECT_EQ(trimmed(copy), std::vector<std::string>(screen.begin(), screen.begin() + copy.size()));
    EXPECT_EQ(screen[copy.size() + 3], kMenu);
  }
  // The screens after the copies drew their own layouts: the first poem line
  // (row 7) is the subject line in order B, the lead-in in order C (here the
  // one the first pass re-drew) and the opener in order A.
  const std::string subject = trimmed(first.poem.subject_line);
  EXPECT_EQ(menus[0][6], subject);
  EXPECT_EQ(menus[1][6], first.poem.lead_in);
  EXPECT_TRUE(first.poem.lead_in.starts_with("SHE "));
  EXPECT_EQ(menus[2][6], std::string(first.poem.opener));
  EXPECT_EQ(menus[3][6], subject);
  for (int i = 0; i < 3; ++i) EXPECT_NE(menus[i][6], menus[i + 1][6]) << "screens " << i + 1 << " and " << i + 2;
  EXPECT_EQ(passes[1].lead_in, first.poem.lead_in);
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
