#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "styles/personal/personal_poem.h"
#include "tests/rig.h"
#include "tests/table_check.h"

namespace personal {
namespace {

using verse::testing::crlf_lines;
using verse::testing::MemoryOut;
using verse::testing::Rig;
using verse::testing::state_for_roll;

const std::vector<std::string> kMaleNames = {"ARTHUR", "TERENCE", "CHARLIE", "DONALD", "ED",
                                             "FRANK",  "GEORGE",  "HARRY",   "JOHN",   "KEITH",
                                             "LLOYD",  "MICHAEL", "NATHAN",  "MAX",    "PETER",
                                             "RICARDO", "STEVEN", "VICTOR",  "WILLIAM"};
const std::vector<std::string> kFemaleNames = {"ANNE",  "BECKY", "CORINNA",  "DARLA", "FIONA",
                                               "HELEN", "ISABEL", "JULIETTE", "LISA", "MARY",
                                               "NANCY", "LAURETTE", "ROSEMARY", "SONJA"};
const std::vector<std::string> kRelationNouns = {
    "ADMIRER", "COMPANION", "ENEMY", "EX-LOVER", "FRIEND",    "FRIEND",   "KILLER",    "LOVER", "LOVER",
    "LOVER",   "LOVER",     "NEIGHBOR", "OLD ENEMY", "OLD FRIEND", "PAL", "PARTNER", "ROOMMATE", "SWEETHEART"};

bool contains(const std::vector<std::string>& v, std::string_view s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

std::vector<std::pair<std::string, int>> once(std::initializer_list<const char*> items) {
  std::vector<std::pair<std::string, int>> out;
  for (const char* s : items) out.emplace_back(s, 1);
  return out;
}

TEST(PersonalTable, AgreesWithItsDescription) {
  using verse::testing::ListFacts;
  std::vector<ListFacts> lists = {
      {.key = 5725, .first_line = 5725, .last_line = 5729, .items = 34, .pick_range = 34, .longest = 22,
       .different = 26, .quoted = 2, .at = {{1, "..."}},
       .counts = {{"...", 1}, {"SO,", 1}, {"ALTHOUGH", 2}, {"AS", 3}, {"BECAUSE", 2}, {"SINCE", 3},
                  {"WHILE", 3}, {"AFTER", 1}, {"I DON'T BELIEVE THAT", 1}, {"YOU KNOW THAT", 1}}},
      {.key = 5730, .first_line = 5730, .last_line = 5794, .items = 326, .pick_range = 318, .longest = 49,
       .quoted = 0,
       .counts = once({"THESE JOKERS", "SOME NAKED BALLERINAS", "PEOPLE WHO LIVE IN GLASS HOUSES",
                       "YOUR OLD CELLMATES", "THE PEOPLE WHO THINK THE WORLD IS ENDING TOMORROW"})},
      {.key = 5795, .first_line = 5795, .last_line = 5803, .items = 48, .pick_range = 47, .longest = 14,
       .quoted = 0, .at = {{48, "WIVES"}}, .counts = once({"ANGELS", "CHILDREN", "PROPHETS", "VICTIMS"})},
      {.key = 5804, .first_line = 5804, .last_line = 5823, .items = 110, .pick_range = 109, .longest = 20,
       .quoted = 0, .at = {{110, "ZEN"}},
       .counts = once({"BOREDOM", "THE APOCALYPSE", "URBAN BLIGHT", "WISDOM"})},
      {.key = 5824, .first_line = 5824, .last_line = 5862, .items = 322, .pick_range = 302, .longest = 38,
       .quoted = 0,
       .counts = once({"HAVE NOTICED", "PRETEND NOT TO NOTICE", "SAY 'NO' TO", "LICK THEIR LIPS OVER"})},
      {.key = 5863, .first_line = 5863, .last_line = 5916, .items = 328, .pick_range = 328, .longest = 51,
       .quoted = 2,
       .counts = once({"MONEY AND OTHER INSULTS", "THE LANGUAGE OF FLOWERS", "CHEAP THRILLS",
                       "TRUTH, JUSTICE AND THE AMERICAN WAY"})},
      {.key = 5917, .first_line = 5917, .last_line = 5919, .items = 18, .pick_range = 18, .longest = 10,
       .quoted = 0, .full = kRelationNouns},
      {.key = 5920, .first_line = 5920, .last_line = 5955, .items = 307, .pick_range = 307, .longest = 39,
       .quoted = 0,
       .counts = {{"SOMEONE ELSE", 3}, {"THE GUY IN THE WHITE HAT", 1}, {"A RETIRED DETECTIVE", 1},
                  {"THE EASTER BUNNY", 1}, {"SOMEONE WHO PREFERS TO REMAIN ANONYMOUS", 1}}},
      {.key = 5956, .first_line = 5956, .last_line = 6017, .items = 335, .pick_range = 335, .longest = 53,
       .quoted = 1,
       .counts = once({"IS AFRAID OF EVERYTHING", "SMELLS BAD", "EXUDES A GREEN AURA",
                       "WANTS SOMETHING FROM YOU, BUT YOU DON'T KNOW WHAT"})},
      {.key = 6018, .first_line = 6018, .last_line = 6070, .items = 302, .pick_range = 302, .longest = 51,
       .quoted = 11,
       .counts = once({"WITH AN AIR OF NAIVETY", "HALF ASLEEP", "LIKE A FISH OUT OF WATER",
                       "NERVOUSLY, OF COURSE", "FOR HOURS, IT SEEMS", "SLOWLY, AS USUAL"})},
      {.key = 6071, .first_line = 6071, .last_line = 6088, .items = 92, .pick_range = 92, .longest = 18,
       .quoted = 0, .counts = once({"APPARENTLY", "CLUMSILY", "WITH DIGNITY", "WITHOUT WARNING"})},
      {.key = 6089, .first_line = 6089, .last_line = 6115, .items = 125, .pick_range = 125, .longest = 49,
       .quoted = 0,
       .counts = once({"SPINNING ACROSS THE FLOOR", "AS IF BY MAGIC", "BATHED IN MOONLIGHT", "AND SLOWLY SMILES"})},
      {.key = 6116, .first_line = 6116, .last_line = 6122, .items = 35, .pick_range = 34, .longest = 15,
       .quoted = 0, .at = {{1, "BEIGE"}, {35, "YELLOWISH"}},
       .counts = once({"BEIGE", "BLUE-GREEN", "MUSTARD-COLORED", "TURQUOISE"})},
      {.key = 6123, .first_line = 6123, .last_line = 6124, .items = 19, .pick_range = 19, .longest = 7,
       .quoted = 0, .full = kMaleNames},
      {.key = 6125, .first_line = 6125, .last_line = 6126, .items = 14, .pick_range = 14, .longest = 8,
       .quoted = 0, .full = kFemaleNames},
      {.key = 6127, .first_line = 6127, .last_line = 6160, .items = 304, .pick_range = 304, .longest = 32,
       .quoted = 0, .counts = once({"LATEST FLING", "UNOFFICIAL BIOGRAPHER", "PALM READER", "WORST ENEMY"})},
  };
  verse::testing::TableFacts facts{.lines = 436, .items = 2719, .first_key = 5725, .last_key = 6160, .lists = lists};
  for (const auto& d : verse::testing::check_table(verse::testing::read_file(WORDS_TXT), facts)) ADD_FAILURE() << d;

  // A colour drawn at random always passes the colour check.
  verse::WordCursor cursor(words());
  cursor.restore(lists::kColour);
  for (int i = 0; i < 35; ++i) {
    std::string_view colour = cursor.next_item();
    EXPECT_GE(colour.size(), 3u) << colour;
    EXPECT_LE(colour.size(), 15u) << colour;
  }
}

// --- composition, on an engine with a set state ---

// Answers as the dialogue leaves them.
PersonalPoem answered(std::string name, std::string_view sex, std::string colour) {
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
    ++readings;
    return time;
  }
  verse::TimeOfDay time;
  int readings = 0;
};

TEST(PersonalCompose, SeedsOfTheWorkedExample) {
  // Hour 14, a name of 3 characters and a colour of 4 (not in the list, so
  // the second colour takes one pick). Find a start whose seed-2 roll is 57.
  verse::FixedClock clock({14, 20, 0, 0});
  verse::Engine replay(words(), clock);
  std::uint32_t start = 0;
  int seed_1 = 0;
  for (;; ++start) {
    replay.rng.set_state(start);
    seed_1 = 14 + 3 + replay.roll(7000);
    replay.seed(seed_1);
    replay.pick(lists::kColour, 34);
    if (replay.roll(100) == 57) break;
  }
  verse::Engine e(words(), clock);
  e.rng.set_state(start);
  PersonalPoem p = answered("BOB", "M", "TEAL");
  compose_personal_lines(p, e);
  EXPECT_EQ(p.name_and_colour_length, 7.0f);
  EXPECT_EQ(p.seed_value, 17.0f);  // seed 4: 14 + 3

  // The draws after seed 2 (78) and seed 3 (|14 - 7 x 78| = 532), in their turn.
  replay.rng.set_state(start);
  replay.roll(7000);
  replay.seed(seed_1);
  std::string_view second_colour = replay.pick(lists::kColour, 34);
  replay.roll(100);
  replay.seed(78);
  std::string_view conjunction = replay.pick(lists::kConjunction, 34);
  if (replay.roll(288) < 188) {
    replay.pick(lists::kGroupLine, 318);
  } else {
    replay.pick(lists::kPluralNoun, 47);
    replay.pick(lists::kAbstractNoun, 109);
  }
  std::string_view verb = replay.pick(lists::kVerbLine, 302);
  replay.seed(532);
  std::string_view object = replay.pick(lists::kObjectLine, 328);
  EXPECT_EQ(p.second_colour, second_colour);
  EXPECT_EQ(p.conjunction, conjunction);
  EXPECT_EQ(p.verb_line, verb);
  EXPECT_EQ(p.object_line, object);
}

TEST(PersonalCompose, SecondColourIsDrawnAgainWhileItIsTheFavourite) {
  verse::FixedClock clock({9, 0, 0, 0});
  verse::Engine replay(words(), clock);
  std::uint32_t start = 0;
  for (;; ++start) {
    replay.rng.set_state(start);
    replay.seed(9 + 3 + replay.roll(7000));
    if (replay.pick(lists::kColour, 34) == "BEIGE") break;
  }
  std::string_view again;
  do again = replay.pick(lists::kColour, 34);
  while (again == "BEIGE");

  verse::Engine e(words(), clock);
  e.rng.set_state(start);
  PersonalPoem p = answered("ANN", "F", "BEIGE");
  compose_personal_lines(p, e);
  EXPECT_EQ(p.second_colour, again);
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
    compose_personal_verse(p, e);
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
    e.rng.set_state(state_for_roll(17, n - 1));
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

TEST(PersonalLayout, ClockSeedStandsBetweenTheSecondAndThirdRoll) {
  const std::uint32_t start = 0x123456;
  for (verse::TimeOfDay t : {verse::TimeOfDay{8, 0, 0, 0}, verse::TimeOfDay{17, 45, 12, 30}}) {
    verse::FixedClock clock(t);
    verse::Engine e(words(), clock);
    e.rng.set_state(start);
    PersonalPoem p;
    roll_personal_layout(p, e);
    verse::RandomSource q;
    q.set_state(start);
    int r1 = q.roll(300), r2 = q.roll(300);
    q.seed(verse::clock_seconds(t));
    std::vector<int> want = {r1, r2, q.roll(300), q.roll(300), q.roll(300), q.roll(300)};
    EXPECT_EQ(std::vector<int>(p.r + 1, p.r + 7), want);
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
    int r[7] = {0, c.r1, c.r2, c.r3, c.r4, c.r5, c.r6};
    std::copy(std::begin(r), std::end(r), p.r);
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
  void show(const verse::Screen& screen) override { frames.push_back(verse::testing::screen_rows(screen)); }
  std::vector<std::vector<std::string>> frames;
};

// Screens at the printer's opening, while the copy goes out.
class WatchedDevices : public verse::testing::MemoryDevices {
 public:
  std::unique_ptr<verse::ByteSink> open_printer(int number) override {
    if (watch) at_printer.push_back(verse::testing::screen_rows(*watch));
    return MemoryDevices::open_printer(number);
  }
  const verse::Screen* watch = nullptr;
  std::vector<std::vector<std::string>> at_printer;
};

struct PersonalRunner : verse::testing::StyleRun<PersonalPoem> {
  explicit PersonalRunner(verse::TimeOfDay t = {12, 34, 56, 50})
      : StyleRun(words(), personal_style, t), platform{rig.screen, display, rig.keys, devices, rig.clock} {
    platform.error_pause_ms = 0;
    devices.watch = &rig.screen;
  }
  int run(std::string_view keys) {
    rig.keys.type(keys);
    return verse::run_program(style, rig.engine, platform);
  }
  // The last screen at a key wait whose row (from 1) begins with text.
  std::vector<std::string> last_with(int row, std::string_view text) const {
    std::vector<std::string> found;
    for (const auto& s : rig.keys.screens_at_wait)
      if (s[row - 1].rfind(text, 0) == 0) found = s;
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

const std::string kName = "WHAT IS YOUR FIRST NAME ? ";
const std::string kSex = "<M>ALE OR <F>EMALE?";
const std::string kColour = "PICK A COLOR";

TEST(PersonalRun, QuestionsAtTheirRowsAndTheAnswers) {
  PersonalRunner run;
  run.rig.keys.type("bob\rx1");
  run.rig.keys.press(verse::keys::extended(verse::keys::kUp));
  EXPECT_EQ(run.run("fteal\rM"), 0);
  EXPECT_EQ(run.poem.first_name, "BOB");
  EXPECT_EQ(run.poem.sex, "F");
  EXPECT_EQ(run.poem.possessive, "HER");
  EXPECT_EQ(run.poem.spouse_word, "HUSBAND");
  EXPECT_EQ(run.poem.favourite_colour, "TEAL");

  // Refused keys leave the question as it stood.
  int asked = 0;
  for (const auto& s : run.rig.keys.screens_at_wait)
    if (s[6].rfind(kSex, 0) == 0 && s[8].empty()) {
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
  EXPECT_EQ(run.run(long_name + "\r" + name + "\rmred\rM"), 0);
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
    EXPECT_EQ(run.run("\rteal\rM"), 0);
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
  EXPECT_EQ(run.run(std::string(30, 'a') + "\r\rred\rM"), 0);
  auto s = run.last_with(7, kColour);
  ASSERT_FALSE(s.empty());
  EXPECT_EQ(s[5], kNameTooLong);
}

TEST(PersonalRun, RedoFromStartAsksBelowAndTheSexStillStandsAtRowSeven) {
  PersonalRunner run;
  EXPECT_EQ(run.run("ann, bob\rann\rfred\rM"), 0);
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
  cursor.restore(lists::kColour);
  for (int i = 0; i < 34; ++i) colours.emplace_back(cursor.next_item());
  for (const Case& c : cases) {
    PersonalRunner run;
    EXPECT_EQ(run.run("bob\rm" + c.typed + "\rM"), 0);
    if (c.kept.empty()) {
      EXPECT_TRUE(contains(colours, run.poem.favourite_colour)) << run.poem.favourite_colour;
    } else {
      EXPECT_EQ(run.poem.favourite_colour, c.kept);
    }
  }
}

TEST(PersonalRun, SameStyleAsksNothingAndKeepsTheAnswers) {
  PersonalRunner run;
  EXPECT_EQ(run.run("\r\rAaM"), 0);  // a drawn name and a drawn colour
  auto menus = verse::testing::menu_screens(run.rig);
  ASSERT_EQ(menus.size(), 3u);
  EXPECT_EQ(run.banners(), 3);
  // After the first poem no key wait comes between one poem and the next.
  EXPECT_EQ(run.rig.keys.screens_at_wait.size(), 1u + 1u + 3u);
  std::string name = run.poem.first_name, colour = run.poem.favourite_colour;
  for (const auto& f : run.display.frames) {
    EXPECT_EQ(std::find_if(f.begin(), f.end(),
                           [](const std::string& row) { return row.rfind("SORRY", 0) == 0; }),
              f.end());
  }
  EXPECT_FALSE(name.empty());
  EXPECT_FALSE(colour.empty());
  EXPECT_NE(menus[0], menus[1]);
}

TEST(PersonalRun, SavedAndPrintedCopiesHoldTheScreenAndEightEmptyLines) {
  PersonalRunner run;
  EXPECT_EQ(run.run("bob\rmteal\rSPOEM.TXT\rPxM"), 0);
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
