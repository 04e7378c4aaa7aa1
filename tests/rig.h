// A program run in memory, for tests: a fixed clock, scripted keys, the
// screen model read back, and printers and files that keep what they got.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <utility>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/errors.h"
#include "engine/word_source.h"
#include "engine/word_table.h"
#include "shell/devices.h"
#include "shell/display.h"
#include "shell/keyboard.h"
#include "shell/program.h"
#include "shell/screen.h"

namespace verse::testing {

// A table parsed at run time from a words.txt text (for small fixtures).
class OwnedTable {
 public:
  explicit OwnedTable(std::string_view words_txt);
  const WordTable& table() const { return table_; }

 private:
  std::vector<LineKey> keys_;
  std::vector<std::uint32_t> first_;
  std::vector<std::string> texts_;
  std::vector<std::string_view> items_;
  std::vector<std::uint32_t> syntax_errors_;
  WordTable table_;
};

// The state that the generator turns into `next` with one draw.
inline std::uint32_t state_before(std::uint32_t next) {
  std::uint32_t inv = RandomSource::kMultiplier;  // Newton's iteration for the inverse mod 2^24
  for (int i = 0; i < 5; ++i) inv *= 2 - RandomSource::kMultiplier * inv;
  return ((next - RandomSource::kIncrement) * inv) & RandomSource::kMask;
}
// A state from which the next roll(k) gives value (the lowest such draw).
inline std::uint32_t state_for_roll(int k, int value) {
  std::uint64_t next = (static_cast<std::uint64_t>(value) << 24 | static_cast<std::uint64_t>(k - 1)) / k;
  return state_before(static_cast<std::uint32_t>(next));
}

// The 25 rows of a screen, trailing blanks of each row dropped.
std::vector<std::string> screen_rows(const Screen& screen);

class ScriptedKeyboard : public Keyboard {
 public:
  // Each character one key ("\r" is Enter).
  void type(std::string_view chars);
  // One key value, such as keys::extended(keys::kUp).
  void press(std::string key) { keys_.push_back(std::move(key)); }
  std::string poll() override;
  // Snapshots the watched screen, then takes the next key; at the end of the
  // script the program ends as at the end of redirected input.
  std::string wait() override;
  bool redirected() const override { return redirected_; }

  // Screens as they stood at each wait for a key, in order.
  const Screen* watch = nullptr;
  std::vector<std::vector<std::string>> screens_at_wait;
  bool redirected_ = false;
  std::size_t left() const { return keys_.size(); }

 private:
  std::deque<std::string> keys_;
};

class MemoryDevices : public Devices {
 public:
  std::unique_ptr<ByteSink> open_printer(int number) override;
  std::unique_ptr<ByteSink> open_file(const std::string& name) override;

  // Bytes each printer received (index 1..3), jobs finished per printer.
  std::string printed[4];
  int jobs[4] = {0, 0, 0, 0};
  // Files as closed passes left them.
  std::map<std::string, std::string> files;
  // Make the next open fail with this error.
  std::optional<ErrorCode> printer_error;
  std::optional<ErrorCode> file_error;
};

struct Rig {
  explicit Rig(const WordTable& table, TimeOfDay time = {12, 34, 56, 50});

  // Runs the style until the program ends; returns its exit status.
  int run(const Style& style);
  std::string row(int r) const { return screen.text(r); }
  std::vector<std::string> rows() const { return screen_rows(screen); }

  FixedClock clock;
  Screen screen;
  Display display;
  ScriptedKeyboard keys;
  MemoryDevices devices;
  Engine engine;
  Platform platform;
};

// Splits CR LF lines ("A\r\nB\r\n" → {"A", "B"}); a last piece without CR LF
// is kept too.
std::vector<std::string> crlf_lines(std::string_view bytes);

// An Out that keeps what was written: lines end with "\n".
class MemoryOut : public Out {
 public:
  void write(std::string_view text, bool line_end = true) override {
    text_ += text;
    if (line_end) text_ += '\n';
  }
  const std::string& text() const { return text_; }
  std::vector<std::string> lines() const;
  void clear() { text_.clear(); }

 private:
  std::string text_;
};

}  // namespace verse::testing
