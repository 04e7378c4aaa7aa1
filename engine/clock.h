// The clock: local time of day with hundredths. Behind an interface so that
// tests can fix the time.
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

// The system's local time (honours TZ, and libfaketime for end-to-end tests).
class SystemClock : public Clock {
 public:
  TimeOfDay time_of_day() override;
};

// A clock that always reads the same time; tests may change it between steps.
class FixedClock : public Clock {
 public:
  explicit FixedClock(TimeOfDay t = {}) : time(t) {}
  TimeOfDay time_of_day() override { return time; }
  TimeOfDay time;
};

}  // namespace verse
