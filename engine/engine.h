// What a style's composition draws on: the program's one random source, its
// word cursor and its clock. Every pick and roll takes exactly one draw.
#pragma once

#include <string_view>

#include "engine/clock.h"
#include "engine/random_source.h"
#include "engine/word_table.h"

namespace verse {

class Engine {
 public:
  Engine(const WordTable& table, Clock& clock) : words(table), clock(&clock) {}

  std::string_view pick(unsigned list_key, int k) { return words.pick(list_key, k, rng); }
  int roll(int k) { return rng.roll(k); }
  float draw() { return rng.draw(); }
  void seed(double x) { rng.seed(x); }
  void clock_seed() { rng.clock_seed(*clock); }
  int clock_hour() { return verse::clock_hour(clock->time_of_day()); }

  RandomSource rng;
  WordCursor words;
  Clock* clock;
};

}  // namespace verse
