#include "engine/random_source.h"

#include <bit>
#include <cmath>

namespace verse {

float RandomSource::draw(float x) {
  if (x == 0.0f) return value();
  if (x < 0.0f) {
    std::uint32_t b = std::bit_cast<std::uint32_t>(x);
    state_ = ((b & kMask) + (b >> 24)) & kMask;
  }
  return draw();
}

void RandomSource::seed(double x) {
  std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  std::uint32_t w3 = static_cast<std::uint32_t>(bits >> 48) & 0xFFFF;
  std::uint32_t w2 = static_cast<std::uint32_t>(bits >> 32) & 0xFFFF;
  state_ = (state_ & 0xFF) | ((w3 ^ w2) << 8);
}

void RandomSource::clock_seed(Clock& clock) {
  seed(static_cast<double>(clock_seconds(clock.time_of_day())));
}

float clock_seconds(const TimeOfDay& t) {
  // The exact value is n / 100. A float rounded from the double n / 100 could
  // be off by double rounding, so settle between the neighbours exactly:
  // f × 100 is exact in double for a 24-bit significand.
  long n = ((static_cast<long>(t.hours) * 60 + t.minutes) * 60 + t.seconds) * 100 + t.hundredths;
  float f = static_cast<float>(static_cast<double>(n) / 100.0);
  float best = f;
  double best_err = std::fabs(static_cast<double>(f) * 100.0 - static_cast<double>(n));
  for (float g : {std::nextafter(f, -1e30f), std::nextafter(f, 1e30f)}) {
    double err = std::fabs(static_cast<double>(g) * 100.0 - static_cast<double>(n));
    bool even = (std::bit_cast<std::uint32_t>(g) & 1u) == 0;
    if (err < best_err || (err == best_err && even)) {
      best = g;
      best_err = err;
    }
  }
  return best;
}

int clock_hour(const TimeOfDay& t) {
  int h = t.hours, m = t.minutes, s = t.seconds;
  if (t.hundredths >= 50 && ++s == 60) {
    s = 0;
    if (++m == 60) {
      m = 0;
      ++h;
    }
  }
  return h;
}

}  // namespace verse
