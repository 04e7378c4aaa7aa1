// Composing musing poems: the compose operation with its layout roll and
// the body writer into memory, as a screen pass would, per poem.
#include <benchmark/benchmark.h>

#include "styles/musing/musing_poem.h"
#include "tests/rig.h"

namespace {

void BM_ComposeMusingPoem(benchmark::State& state) {
  verse::FixedClock clock({12, 34, 56, 50});
  verse::Engine engine(musing::words(), clock);
  musing::MusingPoem poem;
  verse::testing::MemoryOut out;
  for (auto _ : state) {
    engine.clock_seed();
    musing::compose_musing_poem(poem, engine);
    musing::take_layout_roll(poem, engine);
    out.clear();
    musing::write_musing_poem(poem, out);
    benchmark::DoNotOptimize(out.text().data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComposeMusingPoem);

}  // namespace
