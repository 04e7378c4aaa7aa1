// What a style's composition draws on: the program's one random source, its
// word cursor and its clock. Every pick and roll takes exactly one draw.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/clock.h"
#include "engine/random_source.h"
#include "engine/word_table.h"

namespace verse {

// A word list as a composition picks from it: the key of its first line and
// its pick range k (which may reach past the list's own items, or stop short).
struct List {
  unsigned key;
  int range;
};

class Engine {
 public:
  Engine(const WordTable& table, Clock& clock) : words_(table), clock_(&clock) {}

  // One draw: the n-th item from the list's key on, n = floor(rnd × k) + 1.
  std::string_view pick(List list) { return words_.pick(list.key, list.range, rng_); }
  // One draw: floor(rnd × k).
  int roll(int k) { return rng_.roll(k); }
  // One draw whose value nothing uses.
  void discard_draw() { rng_.draw(); }
  void seed(double x) { rng_.seed(x); }
  void clock_seed() { rng_.clock_seed(*clock_); }
  int clock_hour() { return verse::clock_hour(clock_->time_of_day()); }

  // Pattern dispatch (one draw): the chosen routine of the table runs with
  // args; choose gives the chosen entry of a table of values.
  template <typename Table, typename... Args>
  void dispatch(const Table& routines, Args&&... args) {
    verse::dispatch(rng_, routines, std::forward<Args>(args)...);
  }
  template <typename Table>
  const auto& choose(const Table& entries) {
    return verse::choose(rng_, entries);
  }

  // The generator's state, for tests and benchmarks that start a
  // composition from a chosen point.
  std::uint32_t state() const { return rng_.state(); }
  void set_state(std::uint32_t s) { rng_.set_state(s); }

 private:
  RandomSource rng_;
  WordCursor words_;
  Clock* clock_;
};

}  // namespace verse
