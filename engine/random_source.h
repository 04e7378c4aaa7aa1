// The program's one random source: a linear congruential generator over a
// 24-bit state, with the seeds, rolls and dispatch the styles draw from.
#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

#include "engine/clock.h"

namespace verse {

class RandomSource {
 public:
  static constexpr std::uint32_t kStartState = 0x050000;
  static constexpr std::uint32_t kMultiplier = 16598013;  // 0xFD43FD
  static constexpr std::uint32_t kIncrement = 12820163;   // 0xC39EC3
  static constexpr std::uint32_t kMask = 0xFFFFFF;

  std::uint32_t state() const { return state_; }
  void set_state(std::uint32_t s) { state_ = s & kMask; }

  // Advances the state once; the value is state / 2^24, exact in single precision.
  float draw() {
    state_ = (state_ * kMultiplier + kIncrement) & kMask;
    return value();
  }
  // The argument forms: x > 0 draws; x == 0 repeats the last value;
  // x < 0 first sets the state from x's single-precision bit pattern.
  float draw(float x);
  float value() const { return static_cast<float>(state_) / 16777216.0f; }

  // Replaces bits 8 to 23 of the state from x's double bit pattern; no draw.
  void seed(double x);
  // Seeds with the seconds since midnight, rounded once to single precision.
  void clock_seed(Clock& clock);

  // floor(draw × k): 0 to k − 1, one draw. Exact, as the product is.
  int roll(int k) {
    draw();
    return static_cast<int>((static_cast<std::uint64_t>(state_) * static_cast<std::uint64_t>(k)) >> 24);
  }

 private:
  std::uint32_t state_ = kStartState;
};

// Seconds since midnight as the exact value rounded to the nearest single.
float clock_seconds(const TimeOfDay& t);
// The hour of the time text "HH:MM:SS", seconds rounded: 24 in the day's last half second.
int clock_hour(const TimeOfDay& t);

// Pattern dispatch: n = floor(draw × m) + 1 chooses the n-th entry of a
// table of m, counted from 1 (one draw). With m equal to the table's size
// every n has an entry.
template <typename Table>
const auto& choose(RandomSource& rng, const Table& table) {
  return table[static_cast<std::size_t>(rng.roll(static_cast<int>(std::size(table))))];
}

// The same for a table of routines: the chosen one runs with args.
template <typename Table, typename... Args>
void dispatch(RandomSource& rng, const Table& table, Args&&... args) {
  choose(rng, table)(std::forward<Args>(args)...);
}

}  // namespace verse
