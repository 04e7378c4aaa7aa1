// The program shell: runs a style from its start to its end.
#pragma once

#include "engine/clock.h"
#include "engine/word_table.h"
#include "platform/devices.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "shell/style.h"

namespace verse {

// Everything outside the program: fixed and scripted in tests, the real
// terminal, spooler, files and clock in a built program.
struct Platform {
  Screen& screen;
  Display& display;
  Keyboard& keyboard;
  Devices& devices;
  Clock& clock;
  // The error report's pause before it discards waiting keys.
  int error_pause_ms = 300;
};

// Runs the program until it ends: the exit sequence, the end of input or
// the error report. The random state starts at engine's; tests may set it
// before.
void run_program(const Style& style, Engine& engine, Platform& platform);

// The real program: the terminal (or plain output), the system's clock,
// spooler and files. Restores the terminal on every way out; a signal from
// outside ends the process the conventional way afterwards.
int main_program(const Style& style, const WordTable& table);

}  // namespace verse
