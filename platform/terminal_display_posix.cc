// The displays on a POSIX system: frames written to a terminal, or plain
// text when the output is not one. The escape sequences this file emits
// (the frames' own are listed in frame_renderer.cc):
//   BEL (7)              the beep
#include <sys/ioctl.h>

#include <string>

#include "platform/signals.h"
#include "platform/terminal_display.h"
#include "platform/terminal_modes.h"

namespace verse {

TerminalDisplay::TerminalDisplay(int fd, TerminalModes& modes) : fd_(fd) {
  modes.full_screen(fd);
  resized();
}

void TerminalDisplay::resized() {
  winsize size{};
  if (ioctl(fd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    renderer_.set_size(size.ws_row, size.ws_col);
  renderer_.invalidate();
}

void TerminalDisplay::show(const Screen& screen) {
  std::string frame = renderer_.frame(screen);
  if (!frame.empty()) write_all(fd_, frame);
}

void TerminalDisplay::beep() { write_all(fd_, "\a"); }

PlainDisplay::~PlainDisplay() {
  try {
    flush();
  } catch (...) {
    // The program is ending already; what could not be written is lost.
  }
}

void PlainDisplay::flush() {
  if (pending_.empty()) return;
  write_all(fd_, pending_);
  pending_.clear();
}

}  // namespace verse
