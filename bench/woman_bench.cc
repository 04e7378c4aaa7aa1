// Composing woman poems: the compose operation, one screen pass's layout
// and the body writer into memory, per poem.
#include <benchmark/benchmark.h>

#include "styles/woman/woman_poem.h"
#include "tests/rig.h"

namespace {

void BM_ComposeWomanPoem(benchmark::State& state) {
  verse::FixedClock clock({12, 34, 56, 50});
  verse::Engine engine(woman::words(), clock);
  woman::WomanPoem poem;
  verse::testing::MemoryOut out;
  for (auto _ : state) {
    poem = woman::WomanPoem{};
    engine.clock_seed();
    woman::compose_woman_poem(poem, engine);
    if (poem.title.empty()) poem.title = "UNTITLED VERSE";
    woman::draw_woman_layout(poem, engine);
    out.clear();
    woman::write_woman_poem(poem, out);
    benchmark::DoNotOptimize(out.text().data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComposeWomanPoem);

}  // namespace
