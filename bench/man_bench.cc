// Composing man poems: the compose operation and the body writer into
// memory, as a screen pass would, per poem.
#include <benchmark/benchmark.h>

#include "styles/man/man_poem.h"
#include "tests/rig.h"

namespace {

void BM_ComposeManPoem(benchmark::State& state) {
  verse::FixedClock clock({12, 34, 56, 50});
  verse::Engine engine(man::words(), clock);
  man::ManPoem poem;  // no reset between poems, as in the program
  verse::testing::MemoryOut out;
  for (auto _ : state) {
    engine.clock_seed();
    man::compose_man_poem(poem, engine);
    out.clear();
    man::write_man_poem(poem, out);
    benchmark::DoNotOptimize(out.text().data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComposeManPoem);

}  // namespace
