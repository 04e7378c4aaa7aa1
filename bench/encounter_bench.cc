// Composing encounter poems: the compose operation and the body writer into
// memory, as a screen pass would, per poem.
#include <benchmark/benchmark.h>

#include "styles/encounter/encounter_poem.h"
#include "tests/rig.h"

namespace {

void BM_ComposeEncounterPoem(benchmark::State& state) {
  verse::FixedClock clock({12, 34, 56, 50});
  verse::Engine engine(encounter::words(), clock);
  encounter::EncounterPoem poem;
  verse::testing::MemoryOut out;
  for (auto _ : state) {
    poem = encounter::EncounterPoem{};
    engine.clock_seed();
    encounter::compose_encounter_poem(poem, engine);
    out.clear();
    encounter::write_encounter_poem(poem, out);
    benchmark::DoNotOptimize(out.text().data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComposeEncounterPoem);

}  // namespace
