// Composing poems of every style: one poem's compose steps and the body
// writer into memory, as a screen pass would, per iteration; and the engine's
// draw and pick on a table of the real size.
#include <benchmark/benchmark.h>

#include "styles/advice/advice_poem.h"
#include "styles/crowd/crowd_lists.h"
#include "styles/crowd/crowd_poem.h"
#include "styles/encounter/encounter_poem.h"
#include "styles/haiku/haiku_poem.h"
#include "styles/man/man_poem.h"
#include "styles/musing/musing_poem.h"
#include "styles/personal/personal_poem.h"
#include "styles/woman/woman_poem.h"
#include "tests/fakes.h"

namespace {

// One poem by `one_poem` (its steps of the compose operation and screen
// pass), then its body written by `write`.
template <class Poem, class OnePoem, class Write>
void BM_Compose(benchmark::State& state, const verse::WordTable& table, Poem poem, OnePoem one_poem, Write write) {
  verse::FixedClock clock({12, 34, 56, 50});
  verse::Engine engine(table, clock);
  verse::testing::MemoryOut out;
  for (auto _ : state) {
    one_poem(poem, engine);
    out.clear();
    write(poem, out);
    benchmark::DoNotOptimize(out.text().data());
  }
  state.SetItemsProcessed(state.iterations());
}

// Most styles start every poem empty and from the clock seed.
template <class Poem, class Compose>
auto fresh(Compose compose) {
  return [compose](Poem& p, verse::Engine& e) {
    p = Poem{};
    e.clock_seed();
    compose(p, e);
  };
}

BENCHMARK_CAPTURE(BM_Compose, crowd, crowd::words(), crowd::CrowdPoem{},
                  fresh<crowd::CrowdPoem>(crowd::compose_crowd_poem), crowd::write_crowd_poem);
// With one screen pass's layout step.
BENCHMARK_CAPTURE(BM_Compose, woman, woman::words(), woman::WomanPoem{},
                  fresh<woman::WomanPoem>([](woman::WomanPoem& p, verse::Engine& e) {
                    woman::compose_woman_poem(p, e);
                    if (p.title.empty()) p.title = "UNTITLED VERSE";
                    woman::draw_woman_layout(p, e);
                  }),
                  woman::write_woman_poem);
// No reset between poems, as in the program.
BENCHMARK_CAPTURE(BM_Compose, man, man::words(), man::ManPoem{},
                  [](man::ManPoem& p, verse::Engine& e) {
                    e.clock_seed();
                    man::compose_man_poem(p, e);
                  },
                  man::write_man_poem);
// With the layout roll; no reset between poems.
BENCHMARK_CAPTURE(BM_Compose, musing, musing::words(), musing::MusingPoem{},
                  [](musing::MusingPoem& p, verse::Engine& e) {
                    e.clock_seed();
                    musing::compose_musing_poem(p, e);
                    musing::take_layout_roll(p, e);
                  },
                  musing::write_musing_poem);
BENCHMARK_CAPTURE(BM_Compose, advice, advice::words(), advice::AdvicePoem{},
                  fresh<advice::AdvicePoem>(advice::compose_advice_poem), advice::write_advice_poem);
BENCHMARK_CAPTURE(BM_Compose, encounter, encounter::words(), encounter::EncounterPoem{},
                  fresh<encounter::EncounterPoem>(encounter::compose_encounter_poem),
                  encounter::write_encounter_poem);
// The answers of the dialogue stand for the whole run; lines, title and
// layout rolls per poem.
BENCHMARK_CAPTURE(BM_Compose, personal, personal::words(),
                  [] {
                    personal::PersonalPoem p;
                    p.first_name = "HELEN";
                    personal::set_personal_sex(p, "F");
                    p.favourite_colour = "TEAL";
                    return p;
                  }(),
                  personal::compose_personal_poem, personal::write_personal_poem);
BENCHMARK_CAPTURE(BM_Compose, haiku, haiku::words(), haiku::Haiku{}, fresh<haiku::Haiku>(haiku::compose_haiku),
                  haiku::write_haiku);

void BM_Draw(benchmark::State& state) {
  verse::RandomSource rng;
  for (auto _ : state) benchmark::DoNotOptimize(rng.draw());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Draw);

// Picks on the crowd table (2,370 items) from lists across it.
void BM_Pick(benchmark::State& state) {
  namespace lists = crowd::lists;
  verse::FixedClock clock({12, 34, 56, 50});
  verse::Engine engine(crowd::words(), clock);
  static constexpr verse::List kLists[] = {lists::kGroupNoun,  lists::kQualifier, lists::kSceneLine,
                                           lists::kConclusion, lists::kReadyMadeSubject, lists::kAndLine,
                                           lists::kConnective};
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(engine.pick(kLists[i++ % std::size(kLists)]));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Pick);

}  // namespace
