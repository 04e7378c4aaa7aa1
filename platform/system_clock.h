// The machine's clocks: the local time of day behind the engine's clock,
// and the monotonic milliseconds that the platform's deadlines run on.
#pragma once

#include "engine/clock.h"

namespace verse {

// The system's local time (honours TZ, and libfaketime for end-to-end tests).
class SystemClock : public Clock {
 public:
  TimeOfDay time_of_day() override;
};

// Milliseconds on a clock that never steps back: for waits and deadlines.
long long now_ms();

}  // namespace verse
