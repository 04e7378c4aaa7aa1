#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "styles/personal/personal_poem.h"
#include "tests/rig.h"
#include "styles/personal/personal_lists.h"
#include "tests/table_check.h"

namespace personal {
namespace {

using verse::testing::crlf_lines;
using verse::testing::MemoryOut;
using verse::testing::Rig;
using verse::testing::state_for_roll;

// The complete list of nineteen, compared in full with the table and also searched to tell a drawn
// name's sex.
const std::vector<std::string> kMaleNames = {"ARTHUR", "TERENCE", "CHARLIE", "DONALD", "ED",
                                             "FRANK",  "GEORGE",  "HARRY",   "JOHN",   "KEITH",
                                             "LLOYD",  "MICHAEL", "NATHAN",  "MAX",    "PETER",
                                             "RICARDO", "STEVEN", "VICTOR",  "WILLIAM"};
const std::vector<std::string> kFemaleNames = {"ANNE",  "BECKY", "CORINNA",  "DARLA", "FIONA",
                                               "HELEN", "ISABEL", "JULIETTE", "LISA", "MARY",
                                               "NANCY", "LAURETTE", "ROSEMARY", "SONJA"};
// The repeats belong to the list: LOVER fills four of the eighteen places, so removing duplicates
// would break both the comparison and the item count.
const std::vector<std::string> kRelationNouns = {
    "ADMIRER", "COMPANION", "ENEMY", "EX-LOVER", "FRIEND",    "FRIEND",   "KILLER",    "LOVER", "LOVER",
    "LOVER",   "LOVER",     "NEIGHBOR", "OLD ENEMY", "OLD FRIEND", "PAL", "PARTNER", "ROOMMATE", "SWEETHEART"};

bool contains(const std::vector<std::string>& v, std::string_view s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

// Gives each text an expected count of one, for items that must not be repeated in their list.
std::vector<std::pair<std::string, int>> once(std::initializer_list<const char*> items) {
  std::vector<std::pair<std::string, int>> out;
  for (const char* s : items) out.emplace_back(s, 1);
  return out;
}

TEST(PersonalTable, AgreesWithItsDescription) {
  using verse::testing::ListFacts;
  std::vector<ListFacts> lists = {
      {.list = lists::kOpeningConjunction, .first_line = 5725, .last_line = 5729, .items = 34, .longest = 22,
       .different = 26, .quoted = 2, .at = {{1, "..."}},
       .counts = {{"...", 1}, {"SO,", 1}, {"ALTHOUGH", 2}, {"AS", 3}, {"BECAUSE", 2}, {"SINCE", 3},
                  {"WHILE", 3}, {"AFTER", 1}, {"I DON'T BELIEVE THAT", 1}, {"YOU KNOW THAT", 1}}},
      {.list = lists::kGroupLine, .first_line = 5730, .last_line = 5794, .items = 326, .overrun = -8, .longest = 49,
       .quoted = 0,
       .counts = once({"THESE JOKERS", "SOME NAKED BALLERINAS", "PEOPLE WHO LIVE IN GLASS HOUSES",
                       "YOUR OLD CELLMATES", "THE PEOPLE WHO THINK THE WORLD IS ENDING TOMORROW"})},
      {.list = lists::kPluralNoun, .first_line = 5795, .last_line = 5803, .items = 48, .overrun = -1, .longest = 14,
       .quoted = 0, .at = {{48, "WIVES"}}, .counts = once({"ANGELS", "CHILDREN", "PROPHETS", "VICTIMS"})},
      {.list = lists::kAbstractNoun, .first_line = 5804, .last_line = 5823, .items = 110, .overrun = -1, .longest = 20,
       .quoted = 0, .at = {{110, "ZEN"}},
       .counts = once({"BOREDOM", "THE APOCALYPSE", "URBAN BLIGHT", "WISDOM"})},
      {.list = lists::kVerbLine, .first_line = 5824, .last_line = 5862, .items = 322, .overrun = -20, .longest = 38,
       .quoted = 0,
       .counts = once({"HAVE NOTICED", "PRETEND NOT TO NOTICE", "SAY 'NO' TO", "LICK THEIR LIPS OVER"})},
      {.list = lists::kObjectLine, .first_line = 5863, .last_line = 5916, .items = 328, .longest = 51,
       .quoted = 2,
       .counts = once({"MONEY AND OTHER INSULTS", "THE LANGUAGE OF FLOWERS", "CHEAP THRILLS",
                       "TRUTH, JUSTICE AND THE AMERICAN WAY"})},
      {.list = lists::kRelationNoun, .first_line = 5917, .last_line = 5919, .items = 18, .longest = 10,
       .quoted = 0, .full = kRelationNouns},
      {.list = lists::kPerson, .first_line = 5920, .last_line = 5955, .items = 307, .longest = 39,
       .quoted = 0,
       .counts = {{"SOMEONE ELSE", 3}, {"THE GUY IN THE WHITE HAT", 1}, {"A RETIRED DETECTIVE", 1},
                  {"THE EASTER BUNNY", 1}, {"SOMEONE WHO PREFERS TO REMAIN ANONYMOUS", 1}}},
      {.list = lists::kPredicate, .first_line = 5956, .last_line = 6017, .items = 335, .longest = 53,
       .quoted = 1,
       .counts = once({"IS AFRAID OF EVERYTHING", "SMELLS BAD", "EXUDES A GREEN AURA",
                       "WANTS SOMETHING FROM YOU, BUT YOU DON'T KNOW WHAT"})},
      {.list = lists::kMannerLine, .first_line = 6018, .last_line = 6070, .items = 302, .longest = 51,
       .quoted = 11,
       .counts = once({"WITH AN AIR OF NAIVETY", "HALF ASLEEP", "LIKE A FISH OUT OF WATER",
                       "NERVOUSLY, OF COURSE", "FOR HOURS, IT SEEMS", "SLOWLY, AS USUAL"})},
      {.list = lists::kAdverbLine, .first_line = 6071, .last_line = 6088, .items = 92, .longest = 18,
       .quoted = 0, .counts = once({"APPARENTLY", "CLUMSILY", "WITH DIGNITY", "WITHOUT WARNING"})},
      {.list = lists::kClosingLine, .first_line = 6089, .last_line = 6115, .items = 125, .longest = 49,
       .quoted = 0,
       .counts = once({"SPINNING ACROSS THE FLOOR", "AS IF BY MAGIC", "BATHED IN MOONLIGHT", "AND SLOWLY SMILES"})},
      {.list = lists::kColour, .first_line = 6116, .last_line = 6122, .items = 35, .overrun = -1, .longest = 15,
       .quoted = 0, .at = {{1, "BEIGE"}, {35, "YELLOWISH"}},
       .counts = once({"BEIGE", "BLUE-GREEN", "MUSTARD-COLORED", "TURQUOISE"})},
      {.list = lists::kMaleName, .first_line = 6123, .last_line = 6124, .items = 19, .longest = 7,
       .quoted = 0, .full = kMaleNames},
      {.list = lists::kFemaleName, .first_line = 6125, .last_line = 6126, .items = 14, .longest = 8,
       .quoted = 0, .full = kFemaleNames},
      {.list = lists::kAssociateNoun, .first_line = 6127, .last_line = 6160, .items = 304, .longest = 32,
       .quoted = 0, .counts = once({"LATEST FLING", "UNOFFICIAL BIOGRAPHER", "PALM READER", "WORST ENEMY"})},
  };
  verse::testing::TableFacts facts{.lines = 436, .items = 2719, .first_key = 5725, .last_key = 6160, .lists = lists};
  for (const auto& d : verse::testing::check_table(verse::testing::read_file(WORDS_TXT), facts)) ADD_FAILURE() << d;

  // A colour drawn at random always passes the colour check.
  verse::WordCursor cursor(words());
  cursor.restore(lists::kColour.key);
  for (int i = 0; i < 35; ++i) {
    std::string_view colour = cursor.next_item();
    EXPECT_GE(colour.size(), 3u) << colour;
    EXPECT_LE(colour.size(), 15u) << colour;
  }
}

// --- composition, on an engine with a set state ---

// Answers as the dialogue leaves them.
PersonalPoem answered(std::string name, std::string_view sex, std::string colour) {
  // The sex goes through set_personal_sex so that HIS or HER and WIFE or HUSBAND follow from it.
  // The colour check does not run here, so callers give name and colour in upper case.
  PersonalPoem p;
  p.first_name = std::move(name);
  set_personal_sex(p, sex);
  p.favourite_colour = std::move(colour);
  return p;
}

// Counts the clock's readings: the hour of each numbered seed, and each clock seed.
class CountingClock : public verse::Clock {
 public:
  explicit CountingClock(verse::TimeOfDay t) : time(t) {}
  verse::TimeOfDay time_of_day() override {
    // Hour readings and clock seeds are counted alike; the caller subtracts the number it knows to
    // be fixed.
    ++readings;
    return time;
  }
  // Open to the test, which moves the time between poems without making a new engine.
  verse::TimeOfDay time;
  int readings = 0;
};

// --- golden cases, worked out by hand from their start states ---

// What a pick numbered n (from 1) gives.
std::string item_at(unsigned key, int n) { return verse::testing::items_from(words(), key, n).back(); }

// The draws from one state to another, told by their low bytes: a seed
// leaves the low byte alone, so this counts the draws across seeds too
// (fewer than 256).
int draws_by_low_byte(std::uint32_t from, std::uint32_t to) {
  verse::RandomSource rng;
  rng.set_state(from & 0xFF);
  for (int n = 0; n < 256; ++n, rng.draw())
    if ((rng.state() & 0xFF) == (to & 0xFF)) return n;
  return -1;
}

// A clock that notes the random state at each of its readings: every seed
// of the poem reads it once.
class WatchingClock : public verse::Clock {
 public:
  verse::TimeOfDay time_of_day() override {
    if (engine) states.push_back(engine->state());
    return time;
  }
  verse::TimeOfDay time;
  verse::Engine* engine = nullptr;
  std::vector<std::uint32_t> states;
};

struct Verse {
  PersonalPoem poem;
  int draws = 0;
  std::vector<std::uint32_t> at_readings;
};

// One whole poem (lines, title, layout rolls) from a state, at a time of day.
Verse verse_from(std::uint32_t start, verse::TimeOfDay t, PersonalPoem answers) {
  WatchingClock clock;
  clock.time = t;
  verse::Engine e(words(), clock);
  clock.engine = &e;
  e.set_state(start);
  Verse v{std::move(answers)};
  compose_personal_poem(v.poem, e);
  v.draws = draws_by_low_byte(start, e.state());
  v.at_readings = clock.states;
  return v;
}

int roll_of(std::uint32_t state, int k) { return static_cast<int>((std::uint64_t{state} * k) >> 24); }

// A whole poem worked out by hand from its start state: each draw, what it
// picks, every seed, the lines in their stanza order, the title, the layout
// rolls and the draw count.
struct GoldenVerse {
  std::string_view shows;
  std::function<std::uint32_t()> find;  // the search for the first state that shows it
  std::uint32_t start;
  verse::TimeOfDay time;
  std::string name, sex, colour;
  std::string second_colour, other_person, title;
  std::vector<std::string> lines;
  std::vector<int> rolls;  // r1 to r6
  int draws;               // of the whole poem
  int draws_to_seed_2;     // up to seed 2's reading of the clock
  float name_and_colour_length, seed_value;
};

TEST(PersonalCompose, GoldenPoems) {
  const verse::TimeOfDay two_pm{14, 20, 0, 0}, nine{9, 0, 0, 0};
  const std::string beige = item_at(6116, 1);
  ASSERT_EQ(beige.size(), 5u) << "the table no longer gives this case";
  const GoldenVerse cases[] = {
      // Seed 1: 14 + 3 + roll(7000) 2507 = 2524; second colour #10; roll(100) 57, seed 2: 7 + 14 + 57 = 78;
      // conjunction #23; roll(288) 99: group line #148; verb line #112; seed 3: |14 - 7 x 78| = 532;
      // object line #20; block: rolls 40, 141: person #136; 162 (no lovers), 122 (conjunction), 218 (no
      // name); clock seed; predicate #322; roll 270: the other person; manner line #254; roll 49:
      // associate #147, roll 172: "HIS "; adverb line #31; predicate line #130; closing line #118;
      // seed 4: 14 + 3 = 17; title roll 1: pattern 2; r1 160, r2 219, clock seed, r3 264, r4 35, r5 299,
      // r6 6: order 1 without G and I.
      {.shows = "the worked example: hour 14, a name of 3, a colour of 4, roll 57 at seed 2",
       .find = [&] { return verse::testing::first_state([&](std::uint32_t s) {
                       return roll_of(verse_from(s, two_pm, answered("BOB", "M", "TEAL")).at_readings[1], 100) == 57; }); },
       .start = 0x000026, .time = two_pm, .name = "BOB", .sex = "M", .colour = "TEAL",
       .second_colour = item_at(6116, 10), .other_person = item_at(5920, 136), .title = "TEAL",
       .lines = {item_at(5725, 23) + " " + item_at(5730, 148), item_at(5824, 112), item_at(5863, 20),
                 item_at(5920, 136) + " " + item_at(5956, 322), item_at(6018, 254), "HIS " + item_at(6127, 147),
                 item_at(5956, 130)},
       .rolls = {160, 219, 264, 35, 299, 6}, .draws = 30, .draws_to_seed_2 = 3,
       .name_and_colour_length = 7, .seed_value = 17},
      // Seed 1: 9 + 3 + 2133 = 2145; second colour #1 (the favourite) and again #11; roll(100) 67,
      // seed 2: 8 + 9 + 67 = 84; conjunction #20; roll(288) 50: group line #31; verb line #254; seed 3:
      // |9 - 8 x 84| = 663; object line #217; block: rolls 128, 13: the spouse word; 35 (no lovers), 23
      // (conjunction), 254 (no name); clock seed; predicate #238; roll 63: the first name; manner line
      // #241; roll 281: person #84; adverb line #62; predicate line #75; closing line #62; seed 4: 12;
      // title roll 15: pattern 16; r1 73, r2 66, clock seed, r3 106, r4 117, r5 214, r6 114: order 3
      // without G and I, with E.
      {.shows = "the favourite colour picked as the second colour is picked again",
       .find = [&] { return verse::testing::first_state([&](std::uint32_t s) {
                       return verse_from(s, nine, answered("ANN", "F", "ZZZZZ")).poem.second_colour == beige; }); },
       .start = 0x00002B, .time = nine, .name = "ANN", .sex = "F", .colour = beige,
       .second_colour = item_at(6116, 11), .other_person = "ANN'S HUSBAND", .title = "A " + beige + " POEM FOR ANN",
       .lines = {item_at(5920, 84), item_at(5956, 75), item_at(5725, 20) + " " + item_at(5730, 31),
                 item_at(5824, 254), item_at(5863, 217), "ANN " + item_at(5956, 238), item_at(6018, 241)},
       .rolls = {73, 66, 106, 117, 214, 114}, .draws = 29, .draws_to_seed_2 = 4,
       .name_and_colour_length = 8, .seed_value = 12},
  };
  for (const GoldenVerse& c : cases) {
    SCOPED_TRACE(c.shows);
    EXPECT_EQ(c.find(), c.start);
    Verse v = verse_from(c.start, c.time, answered(c.name, c.sex, c.colour));
    EXPECT_EQ(v.draws, c.draws);
    // Seeds 1 to 3, one pass of the block, seed 4 and the layout's clock seed.
    ASSERT_EQ(v.at_readings.size(), 6u);
    EXPECT_EQ(draws_by_low_byte(c.start, v.at_readings[1]), c.draws_to_seed_2);
    EXPECT_EQ(v.poem.second_colour, c.second_colour);
    EXPECT_EQ(v.poem.other_person, c.other_person);
    EXPECT_EQ(v.poem.title, c.title);
    EXPECT_EQ(std::vector<int>(v.poem.r.begin(), v.poem.r.end()), c.rolls);
    MemoryOut out;
    write_personal_poem(v.poem, out);
    EXPECT_EQ(out.lines(), c.lines);
    EXPECT_EQ(v.poem.name_and_colour_length, c.name_and_colour_length);
    EXPECT_EQ(v.poem.seed_value, c.seed_value);
  }
}

// --- every choice at both sides of its roll's limit, on a fixture table ---

// A word table with the personal poem's lists, each as long as the stored
// one, in which every item is its list's name and its place ("PRED12").
// Predicates and associates 1 to 20 are padded with dots to 74 characters
// and 21 to 40 to 75, so that "BOB " or "HIS " and one of them make a line
// of 78 or 79; group lines 1 to 20 are padded to 78 and 21 to 40 to 79.
const verse::WordTable& fixture() {
  static const verse::testing::FixtureTable table({
      {"CONJ", lists::kOpeningConjunction, 34},
      {"GROUP", lists::kGroupLine, 326, {{20, 78}, {40, 79}}},
      {"PLURAL", lists::kPluralNoun, 48},
      {"ABSTRACT", lists::kAbstractNoun, 110},
      {"VERB", lists::kVerbLine, 322},
      {"OBJECT", lists::kObjectLine, 328},
      {"REL", lists::kRelationNoun, 18},
      {"PERSON", lists::kPerson, 307},
      {"PRED", lists::kPredicate, 335, {{20, 74}, {40, 75}}},
      {"MANNER", lists::kMannerLine, 302},
      {"ADVERB", lists::kAdverbLine, 92},
      {"CLOSING", lists::kClosingLine, 125},
      {"COLOUR", lists::kColour, 35},
      {"MALE", lists::kMaleName, 19},
      {"FEMALE", lists::kFemaleName, 14},
      {"ASSOC", lists::kAssociateNoun, 304, {{20, 74}, {40, 75}}},
  });
  return table.table();
}

// A predicate of the fixture at its padded length.
std::string padded(std::string item, std::size_t length) {
  item.resize(length, '.');
  return item;
}

// Each choice of the composition at both sides of its roll's limit: BOB,
// sex "M", colour "TEAL", at 14:20 unless the case says otherwise. Worked
// out from the draws in their order: seed 1, the second colour, seed 2, the
// conjunction, the group roll; then seed 3, the object line and the block of
// the other person; then the manner line and the second person line.
TEST(PersonalCompose, ChoicesAtTheirRollLimits) {
  struct Case {
    const char* roll;
    int value;
    std::uint32_t state;
    std::string group = {};     // line A as it ends up (empty: not checked)
    std::string other = {};     // the other person
    std::string portrait = {};  // line D
    std::string second = {};    // line F
    verse::TimeOfDay time = {14, 20, 0, 0};
  };
  const Case cases[] = {
      // group roll(288): below 188 a group line item, else the of-phrase (no conjunction, no lovers here)
      {.roll = "group line", .value = 187, .state = 0x00048D, .group = "GROUP159"},
      {.roll = "group line", .value = 188, .state = 0x000006, .group = "CONJ23 THE PLURAL33 OF ABSTRACT20"},
      // above 150 a relation; else above 90 a ready-made person (person roll 106 here), else the spouse
      {.roll = "relation", .value = 151, .state = 0x00033B, .other = "BOB'S REL2"},
      {.roll = "relation", .value = 150, .state = 0x0000C1, .group = "THE LOVERS OF PERSON300", .other = "PERSON300"},
      {.roll = "ready-made person", .value = 91, .state = 0x00001B, .other = "PERSON246"},
      {.roll = "ready-made person", .value = 90, .state = 0x00012D, .other = "BOB'S WIFE"},
      // below 10 "THE LOVERS OF " + the other person; below 200 the conjunction in front
      {.roll = "lovers", .value = 9, .state = 0x00014B, .group = "CONJ17 THE LOVERS OF PERSON237",
       .other = "PERSON237"},
      {.roll = "lovers", .value = 10, .state = 0x000371, .group = "THE PLURAL25 OF ABSTRACT32"},
      {.roll = "conjunction", .value = 199, .state = 0x0000F3, .group = "CONJ1 GROUP175"},
      {.roll = "conjunction", .value = 200, .state = 0x0000EA, .group = "THE PLURAL41 OF ABSTRACT85"},
      // below 40 a woman's name for a man; above 180 the portrait line is the other person's
      {.roll = "other-sex name", .value = 39, .state = 0x00011D, .other = "FEMALE10", .portrait = "FEMALE10 PRED243"},
      {.roll = "other-sex name", .value = 40, .state = 0x000DE6, .other = "PERSON273", .portrait = "PERSON273 PRED216"},
      {.roll = "portrait", .value = 180, .state = 0x00015C, .other = "BOB'S REL13", .portrait = "BOB PRED165",
       .time = {1, 20, 0, 0}},
      {.roll = "portrait", .value = 181, .state = 0x000063, .other = "PERSON54", .portrait = "PERSON54 PRED49",
       .time = {5, 20, 0, 0}},
      // "BOB " + predicate 7 is 78 characters and stays; with predicate 32 it is 79 and the block
      // runs again (its lovers roll 7 undone, the conjunction put on the line as composed)
      {.roll = "portrait length", .value = 78, .state = 0x000062, .portrait = "BOB " + padded("PRED7", 74)},
      {.roll = "portrait length", .value = 79, .state = 0x00001E, .group = "CONJ29 THE PLURAL36 OF ABSTRACT23",
       .other = "PERSON203", .portrait = "PERSON203 PRED110"},
      // a group line of 78 stays; one of 79 is composed again from its roll
      {.roll = "group line length", .value = 78, .state = 0x000019, .group = "CONJ6 " + padded("GROUP17", 78)},
      {.roll = "group line length", .value = 79, .state = 0x000004, .group = "CONJ18 GROUP82"},
      // above 160 a ready-made person; else an associate after HIS (above 100), after the name
      // (above 90) or after the other person
      {.roll = "second person", .value = 161, .state = 0x000009, .second = "PERSON107", .time = {1, 20, 0, 0}},
      {.roll = "second person", .value = 160, .state = 0x000005, .second = "HIS ASSOC293"},
      {.roll = "possessive", .value = 101, .state = 0x00002B, .second = "HIS ASSOC69"},
      {.roll = "possessive", .value = 100, .state = 0x0000D5, .second = "BOB'S ASSOC203"},
      {.roll = "first name's", .value = 91, .state = 0x0000D3, .second = "BOB'S ASSOC254", .time = {11, 20, 0, 0}},
      // a second person line of 78 stays; one of 79 is composed again from its first roll
      {.roll = "second person length", .value = 78, .state = 0x00001A, .second = "HIS " + padded("ASSOC11", 74)},
      {.roll = "second person length", .value = 79, .state = 0x000074, .second = "PERSON45"},
      {.roll = "first name's", .value = 90, .state = 0x00004B, .other = "FEMALE3", .second = "FEMALE3'S ASSOC218"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.roll) + " at " + std::to_string(c.value));
    verse::FixedClock clock(c.time);
    verse::Engine e(fixture(), clock);
    e.set_state(c.state);
    PersonalPoem p = answered("BOB", "M", "TEAL");
    compose_personal_lines(p, e);
    if (!c.group.empty()) {
      EXPECT_EQ(p.group_line, c.group);
    }
    if (!c.other.empty()) {
      EXPECT_EQ(p.other_person, c.other);
    }
    if (!c.portrait.empty()) {
      EXPECT_EQ(p.portrait_line, c.portrait);
    }
    if (!c.second.empty()) {
      EXPECT_EQ(p.second_person_line, c.second);
    }
  }
}

// An empty name: roll(300) above 150, the first draw after the run's clock
// seed, draws a man's name; 150 a woman's.
TEST(PersonalRun, EmptyNameRollAtItsLimit) {
  struct Case {
    int value;
    verse::TimeOfDay time;
    const char* name;
    const char* sex;
  };
  for (const Case& c : {Case{151, {10, 0, 1, 94}, "MALE9", "M"}, Case{150, {10, 0, 15, 94}, "FEMALE7", "F"}}) {
    verse::testing::StyleRun<PersonalPoem> run(fixture(), personal_style, c.time);
    run.rig.keys.type("\rteal\rM");
    run.rig.run(run.style);
    EXPECT_EQ(run.poem.first_name, c.name) << "empty-name roll " << c.value;
    EXPECT_EQ(run.poem.sex, c.sex) << "empty-name roll " << c.value;
  }
}

// Many poems of one run, each checked against what every poem must hold.
// A 25-character name makes portrait retries common enough to meet.
TEST(PersonalCompose, EveryPoemOfALongRunHoldsItsRules) {
  const std::string name = "MAXIMILIANO FERDINANDUS Q";
  ASSERT_EQ(name.size(), 25u);
  CountingClock clock({23, 10, 0, 0});
  verse::Engine e(words(), clock);
  PersonalPoem p = answered(name, "M", "BLUE");
  int retried = 0, of_phrase = 0;
  std::string_view plural;
  for (int i = 0; i < 20000; ++i) {
    clock.time = {23, i / 3600 % 60, i / 60 % 60, i % 100};
    clock.readings = 0;
    compose_personal_poem(p, e);
    SCOPED_TRACE("poem " + std::to_string(i));
    // Four seeds read the hour, the layout rolls one clock seed: the rest are
    // passes of the portrait block.
    int passes = clock.readings - 5;
    ASSERT_GE(passes, 1);
    if (passes > 1) ++retried;

    EXPECT_NE(p.second_colour, p.favourite_colour);
    EXPECT_NE(p.predicate_line, p.predicate);
    // Only a ready-made second person is drawn again for equalling the other
    // person; a name's associate can match a name's relation by chance.
    if (p.second_person_line == p.other_person) {
      EXPECT_EQ(p.second_person_line, p.first_name + "'S " + std::string(p.associate_noun));
    }
    EXPECT_LE(p.portrait_line.size(), kLineLimit);
    EXPECT_TRUE(p.portrait_line == p.first_name + " " + std::string(p.predicate) ||
                p.portrait_line == p.other_person + " " + std::string(p.predicate));
    EXPECT_LE(p.group_line.size(), 76u);
    std::string twice = std::string(p.conjunction) + " " + std::string(p.conjunction) + " ";
    EXPECT_NE(p.group_line.rfind(twice, 0), 0u) << p.group_line;
    EXPECT_EQ(p.group_line.find("THE LOVERS OF ", 1 + p.group_line.find("THE LOVERS OF ")), std::string::npos);
    EXPECT_LE(p.second_person_line.size(), 74u);
    // An other person without "'S " is a ready-made person or a woman's name.
    if (p.other_person.find("'S ") == std::string::npos) {
      EXPECT_FALSE(contains(kMaleNames, p.other_person));
    }
    EXPECT_FALSE(p.title.empty());
    EXPECT_EQ(p.seed_value, 23.0f + 25.0f);

    // The of-phrase nouns change only with a group line of that form (which
    // "THE LOVERS OF " may have replaced since).
    if (p.plural_noun != plural) {
      ++of_phrase;
      std::string phrase = "THE " + std::string(p.plural_noun) + " OF " + std::string(p.abstract_noun);
      EXPECT_TRUE(p.group_line.find(phrase) != std::string::npos ||
                  p.group_line.find("THE LOVERS OF ") != std::string::npos)
          << p.group_line;
    }
    if (!plural.empty()) {
      EXPECT_FALSE(p.plural_noun.empty());
    }
    plural = p.plural_noun;
  }
  EXPECT_GT(retried, 0);
  EXPECT_GT(of_phrase, 0);
}

TEST(PersonalTitle, SeventeenPatternsByDispatch) {
  PersonalPoem p = answered("JOHN", "M", "TEAL");
  p.second_colour = "GOLD";
  p.other_person = "JOHN'S LOVER";
  p.object_line = "CHEAP THRILLS";
  p.closing_line = "AS IF BY MAGIC";
  p.manner_line = "HALF ASLEEP";
  const char* expected[] = {"",
                            "JOHN",
                            "TEAL",
                            "TEAL AND GOLD",
                            "JOHN'S LOVER",
                            "TEAL JOHN",
                            "CHEAP THRILLS",
                            "JOHN'S WIFE",  // no of-phrase group line yet in this run
                            "TEAL MOOD",
                            "JOHN... TEAL",
                            "A PORTRAIT IN TEAL",
                            "AS IF BY MAGIC",
                            "HALF ASLEEP",
                            "UNTITLED",
                            "JOHN IN TEAL",
                            "JOHN'S POEM",
                            "A TEAL POEM FOR JOHN",
                            "A POEM FOR JOHN"};
  verse::FixedClock clock;
  verse::Engine e(words(), clock);
  for (int n = 1; n <= 17; ++n) {
    e.set_state(state_for_roll(17, n - 1));
    pick_personal_title(p, e);
    EXPECT_EQ(p.title, expected[n]) << n;
  }
  PersonalPoem she = answered("ANN", "F", "TEAL");
  personal_title_7(she);
  EXPECT_EQ(she.title, "ANN'S HUSBAND");
  p.plural_noun = "ANGELS";
  p.abstract_noun = "BOREDOM";
  personal_title_7(p);
  EXPECT_EQ(p.title, "ANGELS OF BOREDOM");
}

// r1 and r2 come before the layout's clock seed, r3 to r6 after it: the
// same state gives the same r1 and r2 at any time of day. Worked out by
// hand: from state 0x00002D, r1 85, r2 16; the clock seed of 12:00:00.00
// then gives 117, 123, 98, 97 (order 3, the six lines F, H, A, B, C, D), that
// of 17:45:12.30 gives 94, 251, 132, 244 (order 3 with G and I).
TEST(PersonalLayout, ClockSeedStandsBetweenTheSecondAndThirdRoll) {
  auto layout = [](std::uint32_t s, verse::TimeOfDay t) {
    verse::FixedClock clock(t);
    verse::Engine e(words(), clock);
    e.set_state(s);
    PersonalPoem p;
    p.group_line = "A", p.verb_line = "B", p.object_line = "C", p.portrait_line = "D", p.manner_line = "E";
    p.second_person_line = "F", p.adverb_line = "G", p.predicate_line = "H", p.closing_line = "I";
    roll_personal_layout(p, e);
    EXPECT_EQ(draws_by_low_byte(s, e.state()), 6);
    return p;
  };
  auto lines = [](const PersonalPoem& p) {
    MemoryOut out;
    write_personal_poem(p, out);
    std::string got;
    for (const auto& line : out.lines()) got += line;
    return got;
  };
  const verse::TimeOfDay noon{12, 0, 0, 0}, evening{17, 45, 12, 30};
  // The search: the first state whose layout at noon gives the six-line poem.
  std::uint32_t s = verse::testing::first_state([&](std::uint32_t x) { return lines(layout(x, noon)).size() == 6; });
  EXPECT_EQ(s, 0x00002Du);
  struct Case {
    verse::TimeOfDay time;
    std::vector<int> rolls;
    std::string lines;
  };
  for (const Case& c : {Case{noon, {85, 16, 117, 123, 98, 97}, "FHABCD"},
                        Case{evening, {85, 16, 94, 251, 132, 244}, "FGHIABCD"}}) {
    PersonalPoem p = layout(0x00002D, c.time);
    EXPECT_EQ(std::vector<int>(p.r.begin(), p.r.end()), c.rolls);
    EXPECT_EQ(lines(p), c.lines);
  }
}

TEST(PersonalLayout, StanzaOrdersAtTheirRollLimits) {
  PersonalPoem p;
  p.group_line = "A";
  p.verb_line = "B";
  p.object_line = "C";
  p.portrait_line = "D";
  p.manner_line = "E";
  p.second_person_line = "F";
  p.adverb_line = "G";
  p.predicate_line = "H";
  p.closing_line = "I";
  struct Case {
    int r1, r2, r3, r4, r5, r6;
    const char* lines;
  };
  const Case cases[] = {
      {180, 151, 299, 299, 299, 100, "ABCDEFH"},  // order 1, G and I left out
      {181, 299, 0, 0, 0, 101, "ABCDEFGHI"},
      {299, 150, 151, 190, 299, 150, "EFHABCD"},  // order 2
      {0, 0, 299, 191, 0, 151, "EFGHIABCD"},
      {299, 150, 150, 150, 200, 120, "FHABCD"},  // order 3: the six-line poem
      {0, 0, 0, 151, 201, 121, "FGHIABCDE"},
  };
  for (const Case& c : cases) {
    const int r[] = {c.r1, c.r2, c.r3, c.r4, c.r5, c.r6};
    std::copy(std::begin(r), std::end(r), p.r.begin());
    MemoryOut out;
    write_personal_poem(p, out);
    std::string got;
    for (const auto& line : out.lines()) got += line;
    EXPECT_EQ(got, c.lines) << "r2=" << c.r2 << " r3=" << c.r3;
  }
}

// --- runs through the shell ---

// Keeps every screen the display was shown, for what never waits for a key
// (the banner, the progress message).
class RecordingDisplay : public verse::Display {
 public:
  // Keeps the rows as text, because the screen goes on changing after it has been shown.
  void show(const verse::Screen& screen) override { frames.push_back(verse::testing::screen_rows(screen)); }
  std::vector<std::vector<std::string>> frames;
};

// Screens at the printer's opening, while the copy goes out.
class WatchedDevices : public verse::testing::MemoryDevices {
 public:
  std::unique_ptr<verse::ByteSink> open_printer(int number) override {
    // Taken before the printer is opened, so it shows what stood on the screen when printing
    // began.
    if (watch) at_printer.push_back(verse::testing::screen_rows(*watch));
    return MemoryDevices::open_printer(number);
  }
  // Borrowed, and null until the runner sets it; while it is null no screens are kept.
  const verse::Screen* watch = nullptr;
  std::vector<std::vector<std::string>> at_printer;
};

struct PersonalRunner : verse::testing::StyleRun<PersonalPoem> {
  explicit PersonalRunner(verse::TimeOfDay t = {12, 34, 56, 50})
      : StyleRun(words(), personal_style, t), platform{rig.screen, display, rig.keys, devices, rig.clock} {
    platform.error_pause_ms = 0;
    devices.watch = &rig.screen;
  }
  void run(std::string_view keys) {
    rig.keys.type(keys);
    verse::run_program(style, rig.engine, platform);
  }
  // The last screen at a key wait whose row (from 1) begins with text.
  std::vector<std::string> last_with(int row, std::string_view text) const {
    std::vector<std::string> found;
    for (const auto& s : rig.keys.screens_at_wait)
      if (s[row - 1].starts_with(text)) found = s;
    return found;
  }
  // How often the banner appeared on the screen.
  int banners() const {
    const std::string row = std::string(25, ' ') + "*** CREATION IN PROGRESS ***";
    int n = 0;
    bool up = false;
    for (const auto& f : display.frames) {
      bool now = f[9] == row;
      n += now && !up;
      up = now;
    }
    return n;
  }
  RecordingDisplay display;
  WatchedDevices devices;
  verse::Platform platform;
};

// The prompt adds a question mark and a space to the question's own text.
const std::string kName = "WHAT IS YOUR FIRST NAME ? ";
// Without the question's closing blanks, since the rows being compared do not keep blanks at their
// end.
const std::string kSex = "<M>ALE OR <F>EMALE?";
const std::string kColour = "PICK A COLOR";

TEST(PersonalRun, QuestionsAtTheirRowsAndTheAnswers) {
  PersonalRunner run;
  run.rig.keys.type("bob\rx1");
  run.rig.keys.press(verse::keys::extended(verse::keys::kUp));
  run.run("fteal\rM");
  EXPECT_EQ(run.poem.first_name, "BOB");
  EXPECT_EQ(run.poem.sex, "F");
  EXPECT_EQ(run.poem.possessive, "HER");
  EXPECT_EQ(run.poem.spouse_word, "HUSBAND");
  EXPECT_EQ(run.poem.favourite_colour, "TEAL");

  // Refused keys leave the question as it stood.
  int asked = 0;
  for (const auto& s : run.rig.keys.screens_at_wait)
    if (s[6].starts_with(kSex) && s[8].empty()) {
      EXPECT_EQ(s[6], kSex);
      ++asked;
    }
  EXPECT_EQ(asked, 4);
  auto s = run.last_with(9, kColour);
  ASSERT_FALSE(s.empty());
  EXPECT_EQ(s[4], kName + "bob");
  EXPECT_EQ(s[5], "");
  EXPECT_EQ(s[6], kSex + "       F");
  EXPECT_EQ(s[7], "");
  EXPECT_EQ(s[8], "PICK A COLOR              teal");

  // The banner after the questions, on a cleared screen; then the poem.
  EXPECT_EQ(run.banners(), 1);
  auto menus = verse::testing::menu_screens(run.rig);
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus[0][0], "");
  EXPECT_EQ(menus[0][1], "");
  EXPECT_EQ(menus[0][2], run.poem.title);
  EXPECT_EQ(menus[0][3], "");
  MemoryOut body;
  write_personal_poem(run.poem, body);
  auto lines = body.lines();
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(menus[0][4 + i], lines[i]);
  EXPECT_EQ(menus[0][4 + lines.size() + 3], verse::kMenuLine);
}

TEST(PersonalRun, NameOfTwentySixIsRefusedAndTwentyFiveTaken) {
  PersonalRunner run;
  std::string long_name(26, 'z'), name(25, 'y');
  run.run(long_name + "\r" + name + "\rmred\rM");
  EXPECT_EQ(run.poem.first_name, std::string(25, 'Y'));
  EXPECT_EQ(run.poem.sex, "M");
  // Asked again at row 5 with the message below it.
  auto again = run.last_with(6, "SORRY");
  ASSERT_FALSE(again.empty());
  EXPECT_EQ(again[5], kNameTooLong);
  EXPECT_EQ(again[4].rfind(kName, 0), 0u);
  // Once the name is taken, row 6 is blank again.
  auto sex = run.last_with(7, kSex);
  ASSERT_FALSE(sex.empty());
  EXPECT_EQ(sex[5], "");
  EXPECT_EQ(run.last_with(9, kColour).empty(), false);
}

TEST(PersonalRun, EmptyNameDrawsANameAndItsSex) {
  for (verse::TimeOfDay t : {verse::TimeOfDay{10, 0, 0, 0}, verse::TimeOfDay{10, 0, 1, 0},
                             verse::TimeOfDay{10, 0, 2, 0}, verse::TimeOfDay{10, 0, 3, 0}}) {
    PersonalRunner run(t);
    run.run("\rteal\rM");
    const PersonalPoem& p = run.poem;
    if (p.sex == "M") {
      EXPECT_TRUE(contains(kMaleNames, p.first_name)) << p.first_name;
    } else {
      EXPECT_TRUE(p.sex == "F" && contains(kFemaleNames, p.first_name)) << p.first_name;
    }
    auto s = run.last_with(7, kColour);  // no sex question: the colour at row 7
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s[5], "");
  }
}

TEST(PersonalRun, EmptyNameAfterALongOneLeavesTheMessage) {
  PersonalRunner run;
  run.run(std::string(30, 'a') + "\r\rred\rM");
  auto s = run.last_with(7, kColour);
  ASSERT_FALSE(s.empty());
  EXPECT_EQ(s[5], kNameTooLong);
}

TEST(PersonalRun, RedoFromStartAsksBelowAndTheSexStillStandsAtRowSeven) {
  PersonalRunner run;
  run.run("ann, bob\rann\rfred\rM");
  EXPECT_EQ(run.poem.first_name, "ANN");
  auto again = run.last_with(7, "Redo from start");
  ASSERT_FALSE(again.empty());
  EXPECT_EQ(again[4], kName + "ann, bob");
  EXPECT_EQ(again[5], "");
  EXPECT_EQ(again[7].rfind(kName, 0), 0u);
  auto s = run.last_with(9, kColour);
  ASSERT_FALSE(s.empty());
  EXPECT_EQ(s[5], "");
  EXPECT_EQ(s[6].rfind(kSex + "       F", 0), 0u);
}

TEST(PersonalRun, ColourCheck) {
  struct Case {
    std::string typed;
    std::string kept;  // empty: drawn from the list
  };
  const Case cases[] = {{"", ""},
                        {"ab", ""},
                        {"red", "RED"},
                        {"burnt sienna with a hint", "BURNT SIENNA WITH A HINT"},
                        {std::string(25, 'q'), std::string(25, 'Q')},
                        {std::string(26, 'q'), ""}};
  verse::WordCursor cursor(words());
  std::vector<std::string> colours;
  cursor.restore(lists::kColour.key);
  for (int i = 0; i < 34; ++i) colours.emplace_back(cursor.next_item());
  for (const Case& c : cases) {
    PersonalRunner run;
    run.run("bob\rm" + c.typed + "\rM");
    if (c.kept.empty()) {
      EXPECT_TRUE(contains(colours, run.poem.favourite_colour)) << run.poem.favourite_colour;
    } else {
      EXPECT_EQ(run.poem.favourite_colour, c.kept);
    }
  }
}

TEST(PersonalRun, SameStyleAsksNothingAndKeepsTheAnswers) {
  PersonalRunner run;
  run.run("\r\rAaM");  // a drawn name and a drawn colour
  auto menus = verse::testing::menu_screens(run.rig);
  ASSERT_EQ(menus.size(), 3u);
  EXPECT_EQ(run.banners(), 3);
  // After the first poem no key wait comes between one poem and the next.
  EXPECT_EQ(run.rig.keys.screens_at_wait.size(), 1u + 1u + 3u);
  std::string name = run.poem.first_name, colour = run.poem.favourite_colour;
  for (const auto& f : run.display.frames) {
    EXPECT_EQ(std::find_if(f.begin(), f.end(),
                           [](const std::string& row) { return row.starts_with("SORRY"); }),
              f.end());
  }
  EXPECT_FALSE(name.empty());
  EXPECT_FALSE(colour.empty());
  EXPECT_NE(menus[0], menus[1]);
}

TEST(PersonalRun, SavedAndPrintedCopiesHoldTheScreenAndEightEmptyLines) {
  PersonalRunner run;
  run.run("bob\rmteal\rSPOEM.TXT\rPxM");
  auto menus = verse::testing::menu_screens(run.rig);
  ASSERT_EQ(menus.size(), 3u);
  EXPECT_EQ(menus[1], menus[0]);  // the same poem after each copy
  EXPECT_EQ(menus[2], menus[0]);
  MemoryOut body;
  write_personal_poem(run.poem, body);
  std::size_t n = body.lines().size();

  auto saved = crlf_lines(run.devices.files["POEM.TXT"]);
  ASSERT_EQ(saved.size(), 2 + 1 + 1 + n + 8);
  for (std::size_t i = 0; i < 4 + n; ++i) EXPECT_EQ(saved[i], menus[0][i]) << i;
  for (std::size_t i = 4 + n; i < saved.size(); ++i) EXPECT_EQ(saved[i], "");
  EXPECT_EQ(crlf_lines(run.devices.printed[1]), saved);

  // "** SAVING **" at row 8, column 31; no "** PRINTING **" at all.
  bool saving = false;
  for (const auto& f : run.display.frames) {
    saving |= f[7] == std::string(30, ' ') + "** SAVING **";
    for (const auto& row : f) EXPECT_EQ(row.find("PRINTING"), std::string::npos);
  }
  EXPECT_TRUE(saving);
  // The printer prompt at rows 8 and 9, column 26, still there while printing.
  ASSERT_EQ(run.devices.at_printer.size(), 1u);
  const auto& s = run.devices.at_printer[0];
  EXPECT_EQ(s[7], std::string(25, ' ') + "MAKE SURE PRINTER IS READY");
  EXPECT_EQ(s[8], std::string(25, ' ') + "       PRESS <ENTER>");
}

}  // namespace
}  // namespace personal
