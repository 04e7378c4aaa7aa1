/*
 * Reads local wall time for the engine and a steady clock for waits, so setting the system time
 * moves no deadline.
 */
#include "platform/system_clock.h"

#include <chrono>
#include <ctime>

namespace verse {

TimeOfDay SystemClock::time_of_day() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  int sec = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second reads as :59
  // Nanoseconds are cut to hundredths, 0..99: 987654321 gives 98.
  return TimeOfDay{local.tm_hour, local.tm_min, sec, static_cast<int>(now.tv_nsec / 10000000)};
}

long long now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace verse
