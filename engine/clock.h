// The clock: local time of day with hundredths. Behind an interface: the
// platform reads the system's, tests fix the time.
#pragma once

namespace verse {

struct TimeOfDay {
  int hours = 0;       // 0..23
  int minutes = 0;     // 0..59
  int seconds = 0;     // 0..59
  int hundredths = 0;  // 0..99
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual TimeOfDay time_of_day() = 0;
};

}  // namespace verse
