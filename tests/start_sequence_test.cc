// How each program starts a poem: where it seeds its random source from the
// clock (before every poem, the poems after "A" included, or once per run
// before the first), and the banner the screen shows while it composes.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "styles/advice/advice_poem.h"
#include "styles/crowd/crowd_poem.h"
#include "styles/encounter/encounter_poem.h"
#include "styles/haiku/haiku_poem.h"
#include "styles/man/man_poem.h"
#include "styles/musing/musing_poem.h"
#include "styles/personal/personal_poem.h"
#include "styles/woman/woman_poem.h"
#include "tests/rig.h"

namespace verse::testing {
namespace {

// Keys that note the generator's state at each wait.
class StateKeys : public ScriptedKeyboard {
 public:
  std::string wait() override {
    if (engine) last_wait = engine->state();
    return ScriptedKeyboard::wait();
  }
  const Engine* engine = nullptr;
  std::uint32_t last_wait = 0;
};

// The states each poem's composition began from, and the state at the key
// wait before it (the "A" of the poem before; 0 for the first poem).
struct Starts {
  std::vector<std::uint32_t> at_compose, at_key;
  std::vector<std::vector<std::string>> screens;  // the screen as each composition begins
};

template <class Poem>
Starts starts_of(const WordTable& table, Style (*describe)(Poem&), std::string_view keys) {
  Poem poem;
  Style style = describe(poem);
  Rig rig(table);  // 12:34:56.50
  StateKeys typed;
  typed.engine = &rig.engine;
  typed.type(keys);
  Platform platform{rig.screen, rig.display, typed, rig.devices, rig.clock};
  platform.error_pause_ms = 0;
  Starts s;
  auto compose = style.compose;
  style.compose = [&](Engine& e) {
    s.at_compose.push_back(e.state());
    s.at_key.push_back(s.at_compose.size() == 1 ? 0 : typed.last_wait);
    s.screens.push_back(screen_rows(rig.screen));
    compose(e);
  };
  run_program(style, rig.engine, platform);
  return s;
}

TEST(StartSequence, ClockSeedBeforeEveryPoemOrOncePerRun) {
  // A clock seed at 12:34:56.50 sets bits 8 to 23 of the state to 0x5EF6
  // and leaves the low byte; the start state 0x050000 has a low byte of 0.
  constexpr std::uint32_t kSeeded = 0x5EF600;
  struct Case {
    const char* program;
    std::function<Starts()> run;
    bool every_poem;
  };
  const Case cases[] = {
      {"crowdverse", [] { return starts_of(crowd::words(), crowd::crowd_style, "AAM"); }, true},
      {"womanverse", [] { return starts_of(woman::words(), woman::woman_style, "AAM"); }, true},
      {"manverse", [] { return starts_of(man::words(), man::man_style, "AAM"); }, true},
      {"musingverse", [] { return starts_of(musing::words(), musing::musing_style, "AAM"); }, true},
      {"adviceverse", [] { return starts_of(advice::words(), advice::advice_style, "AAM"); }, true},
      {"encounterverse", [] { return starts_of(encounter::words(), encounter::encounter_style, "AAM"); }, true},
      // The questions (a typed name and colour: no draws) come once, after the run's one clock seed.
      {"personalverse", [] { return starts_of(personal::words(), personal::personal_style, "bob\rmteal\rAAM"); },
       false},
      {"haikuverse", [] { return starts_of(haiku::words(), haiku::haiku_style, "AAM"); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    Starts s = c.run();
    ASSERT_EQ(s.at_compose.size(), 3u);
    EXPECT_EQ(s.at_compose[0], kSeeded) << "the first poem starts from the run's clock seed";
    for (std::size_t poem = 1; poem < 3; ++poem) {
      std::uint32_t at_key = s.at_key[poem];
      ASSERT_NE(at_key & 0xFFFF00, kSeeded) << "poem " << poem + 1 << ": a seed would not show";
      std::uint32_t want = c.every_poem ? kSeeded | (at_key & 0xFF) : at_key;
      EXPECT_EQ(s.at_compose[poem], want)
          << "poem " << poem + 1 << " after \"A\": " << (c.every_poem ? "a new clock seed" : "no clock seed");
    }
  }
}

TEST(StartSequence, BannerOnTheClearedScreenWhileAPoemIsComposed) {
  const std::string banner = std::string(24, ' ') + " ** CREATION IN PROGRESS **";  // row 11, column 25
  struct Case {
    const char* program;
    std::function<Starts()> run;
    int row;              // from 1
    std::string text;     // as the row shows it
    bool first = true;    // shown before the first poem too
  };
  const Case cases[] = {
      {"crowdverse", [] { return starts_of(crowd::words(), crowd::crowd_style, "AM"); }, 11, banner},
      {"womanverse", [] { return starts_of(woman::words(), woman::woman_style, "AM"); }, 11, banner},
      {"manverse", [] { return starts_of(man::words(), man::man_style, "AM"); }, 11, banner},
      {"musingverse", [] { return starts_of(musing::words(), musing::musing_style, "AM"); }, 11, banner, false},
      {"adviceverse", [] { return starts_of(advice::words(), advice::advice_style, "AM"); }, 11, banner},
      {"encounterverse", [] { return starts_of(encounter::words(), encounter::encounter_style, "AM"); }, 11, banner},
      {"personalverse", [] { return starts_of(personal::words(), personal::personal_style, "bob\rmteal\rAM"); }, 10,
       std::string(25, ' ') + "*** CREATION IN PROGRESS ***"},
      {"haikuverse", [] { return starts_of(haiku::words(), haiku::haiku_style, "AM"); }, 11, banner},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    Starts s = c.run();
    ASSERT_EQ(s.screens.size(), 2u);
    for (std::size_t poem = 0; poem < 2; ++poem) {
      std::vector<std::string> want(25);
      if (poem > 0 || c.first) want[static_cast<std::size_t>(c.row - 1)] = c.text;
      EXPECT_EQ(s.screens[poem], want) << "poem " << poem + 1;
    }
  }
}

}  // namespace
}  // namespace verse::testing
