// A poem's layout rolls R1 to RN, counted from 1 as the poems' line orders
// name them: rolls[4] is R4. They start at 0, as after an early finish.
#pragma once

#include <array>
#include <cassert>

namespace verse {

template <int N>
class LayoutRolls {
 public:
  int& operator[](int n) {
    assert(n >= 1 && n <= N);
    return rolls_[static_cast<std::size_t>(n - 1)];
  }
  int operator[](int n) const {
    assert(n >= 1 && n <= N);
    return rolls_[static_cast<std::size_t>(n - 1)];
  }
  // R1 to RN in order.
  auto begin() const { return rolls_.begin(); }
  auto end() const { return rolls_.end(); }
  auto begin() { return rolls_.begin(); }
  auto end() { return rolls_.end(); }
  bool operator==(const LayoutRolls&) const = default;

 private:
  std::array<int, N> rolls_{};
};

}  // namespace verse
