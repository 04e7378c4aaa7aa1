// Composing personal poems: the compose operation (lines, title, layout
// rolls) and the body writer into memory, as a screen pass would, per poem.
#include <benchmark/benchmark.h>

#include "styles/personal/personal_poem.h"
#include "tests/rig.h"

namespace {

void BM_ComposePersonalPoem(benchmark::State& state) {
  verse::FixedClock clock({14, 34, 56, 50});
  verse::Engine engine(personal::words(), clock);
  personal::PersonalPoem poem;
  poem.first_name = "HELEN";
  personal::set_personal_sex(poem, "F");
  poem.favourite_colour = "TEAL";
  verse::testing::MemoryOut out;
  for (auto _ : state) {
    personal::compose_personal_verse(poem, engine);
    out.clear();
    personal::write_personal_poem(poem, out);
    benchmark::DoNotOptimize(out.text().data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComposePersonalPoem);

}  // namespace
