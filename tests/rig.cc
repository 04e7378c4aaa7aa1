/*
 * Wires the in-memory parts into one Platform and runs a style over it, so that tests can read the
 * screens afterwards.
 */
#include "tests/rig.h"

#include <algorithm>

namespace verse::testing {

Rig::Rig(const WordTable& table, TimeOfDay time)
    : clock(time), engine(table, clock), platform{screen, display, keys, devices, clock} {
  // Without this, waits would record no screens and menu_screens would find none.
  keys.watch = &screen;
  platform.error_pause_ms = 0;
}

void Rig::run(const Style& style) { run_program(style, engine, platform); }

std::vector<std::vector<std::string>> menu_screens(const Rig& rig) {
  std::vector<std::vector<std::string>> out;
  for (const auto& screen : rig.keys.screens_at_wait)
    if (std::find(screen.begin(), screen.end(), kMenuLine) != screen.end()) out.push_back(screen);
  return out;
}

}  // namespace verse::testing
