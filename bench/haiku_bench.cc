// Composing haiku: the compose operation and the body writer into memory.
#include <benchmark/benchmark.h>

#include "styles/haiku/haiku_poem.h"
#include "tests/rig.h"

namespace {

void BM_ComposeHaiku(benchmark::State& state) {
  verse::FixedClock clock({12, 34, 56, 50});
  verse::Engine engine(haiku::words(), clock);
  haiku::Haiku poem;
  verse::testing::MemoryOut out;
  for (auto _ : state) {
    poem = haiku::Haiku{};
    // The fixed clock gives the same seed bits on every pass, but the state's low byte carries
    // over from the previous pass's draws, so successive poems can still differ.
    engine.clock_seed();
    haiku::compose_haiku(poem, engine);
    out.clear();
    haiku::write_haiku(poem, out);
    benchmark::DoNotOptimize(out.text().data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComposeHaiku);

}  // namespace
