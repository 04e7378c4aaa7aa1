// Composing advice poems: the compose operation and the body writer into
// memory, as a screen pass would, per poem.
#include <benchmark/benchmark.h>

#include "styles/advice/advice_poem.h"
#include "tests/rig.h"

namespace {

void BM_ComposeAdvicePoem(benchmark::State& state) {
  verse::FixedClock clock({12, 34, 56, 50});
  verse::Engine engine(advice::words(), clock);
  advice::AdvicePoem poem;
  verse::testing::MemoryOut out;
  for (auto _ : state) {
    poem = advice::AdvicePoem{};
    engine.clock_seed();
    advice::compose_advice_poem(poem, engine);
    out.clear();
    advice::write_advice_poem(poem, out);
    benchmark::DoNotOptimize(out.text().data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComposeAdvicePoem);

}  // namespace
