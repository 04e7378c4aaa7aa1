// The displays of the real program: the screen model drawn on a terminal,
// or plain text when the output is redirected.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"
#include "platform/frame_renderer.h"
#include "platform/screen.h"

namespace verse {

class TerminalModes;

class TerminalDisplay : public Display {
 public:
  TerminalDisplay(int fd, TerminalModes& modes);
  void show(const Screen& screen) override;
  void beep() override;
  void repaint() override { resized(); }
  void keep_after_exit(std::string_view line) override { kept_.emplace_back(line); }
  // The terminal changed size: everything is drawn again at the next show.
  void resized();
  const std::vector<std::string>& kept() const { return kept_; }

 private:
  int fd_;
  FrameRenderer renderer_;
  std::vector<std::string> kept_;
};

// Output that is not a terminal: no escape sequences, each text as written
// and each line end as a newline; clears and cursor moves write nothing.
class PlainDisplay : public Display {
 public:
  explicit PlainDisplay(int fd) : fd_(fd) {}
  ~PlainDisplay() override;
  void show(const Screen&) override { flush(); }
  void text(std::string_view t) override { pending_ += t; }
  void line_end() override { pending_ += '\n'; }
  void typed_line(std::string_view t) override {
    pending_ += t;
    flush();
  }
  bool redirected() const override { return true; }
  // Writes what is pending; throws as write_all does.
  void flush();
  // Forgets what is pending (the program ends by a signal or a failure).
  void drop() { pending_.clear(); }

 private:
  int fd_;
  std::string pending_;
};

}  // namespace verse
