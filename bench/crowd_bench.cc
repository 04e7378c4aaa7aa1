// Composing crowd poems: the compose operation and the body writer into
// memory, as a screen pass would, per poem.
#include <benchmark/benchmark.h>

#include "styles/crowd/crowd_poem.h"
#include "tests/rig.h"

namespace {

void BM_ComposeCrowdPoem(benchmark::State& state) {
  verse::FixedClock clock({12, 34, 56, 50});
  verse::Engine engine(crowd::words(), clock);
  crowd::CrowdPoem poem;
  verse::testing::MemoryOut out;
  for (auto _ : state) {
    poem = crowd::CrowdPoem{};
    engine.clock_seed();
    crowd::compose_crowd_poem(poem, engine);
    out.clear();
    crowd::write_crowd_poem(poem, out);
    benchmark::DoNotOptimize(out.text().data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComposeCrowdPoem);

// The engine on a table of the real size.
void BM_Draw(benchmark::State& state) {
  verse::RandomSource rng;
  for (auto _ : state) benchmark::DoNotOptimize(rng.draw());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Draw);

void BM_Pick(benchmark::State& state) {
  verse::RandomSource rng;
  verse::WordCursor cursor(crowd::words());
  static constexpr struct {
    unsigned key;
    int k;
  } kLists[] = {{2172, 293}, {2190, 349}, {2318, 296}, {2390, 293}, {4550, 64}, {2289, 155}, {2369, 15}};
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& list = kLists[i++ % std::size(kLists)];
    benchmark::DoNotOptimize(cursor.pick(list.key, list.k, rng));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Pick);

}  // namespace
