// What tests run the engine and the platform layer on: a table parsed at
// run time, the generator's states stepped both ways, scripted keys, the
// screen model read back, and printers and files that keep what they got.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/errors.h"
#include "engine/word_source.h"
#include "engine/word_table.h"
#include "platform/devices.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/out.h"
#include "platform/screen.h"

namespace verse {

// A clock that always reads the same time; tests may change it between steps.
class FixedClock : public Clock {
 public:
  explicit FixedClock(TimeOfDay t = {}) : time(t) {}
  TimeOfDay time_of_day() override { return time; }
  TimeOfDay time;
};

}  // namespace verse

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

// A list of a fixture table, in which every item is the list's name and
// its place ("PRED12"); the places up to .first of the first `padded` entry
// that holds are padded with dots to .second characters.
struct FixtureList {
  std::string_view name;
  List list;
  int items;
  std::vector<std::pair<int, std::size_t>> padded = {};
};
// Item n of a fixture list, padded as the list says.
std::string fixture_item(const FixtureList& list, int n);

// A table of fixture lists, each a line at its list's key, so that cases hang
// on no stored words; `item` writes the items (fixture_item, or a test's own
// twist of it).
class FixtureTable {
 public:
  using Item = std::function<std::string(const FixtureList&, int)>;
  explicit FixtureTable(std::vector<FixtureList> lists, const Item& item = fixture_item);
  const WordTable& table() const { return table_.table(); }
  // A line written as its pieces (line_from_pieces): "HE PRED12" reads the
  // table's 12th item from the key of the list named PRED on; other words
  // stand as they are.
  std::string line(std::string_view pieces) const;

 private:
  std::vector<FixtureList> lists_;
  OwnedTable table_;
};

// The state that the generator turns into `next` with one draw.
inline std::uint32_t state_before(std::uint32_t next) {
  std::uint32_t inv = RandomSource::kMultiplier;  // Newton's iteration for the inverse mod 2^24
  for (int i = 0; i < 5; ++i) inv *= 2 - RandomSource::kMultiplier * inv;
  return ((next - RandomSource::kIncrement) * inv) & RandomSource::kMask;
}
// The state that the generator turns into `next` with `draws` draws.
inline std::uint32_t state_before(std::uint32_t next, int draws) {
  for (int i = 0; i < draws; ++i) next = state_before(next);
  return next;
}
// A state from which the next roll(k) gives value (the lowest such draw).
inline std::uint32_t state_for_roll(int k, int value) {
  std::uint64_t next = (static_cast<std::uint64_t>(value) << 24 | static_cast<std::uint64_t>(k - 1)) / k;
  return state_before(static_cast<std::uint32_t>(next));
}

// The state `draws` draws after `state`.
std::uint32_t state_after(std::uint32_t state, int draws);
// The value of roll(k) at draw number `draw` (from 1) from `state`.
inline int roll_at(std::uint32_t state, int draw, int k) {
  return static_cast<int>(static_cast<std::uint64_t>(state_after(state, draw)) * k >> 24);
}
// The draws that lead from state `from` to state `to`; -1 if it takes `most` or more.
int draws_between(std::uint32_t from, std::uint32_t to, int most);
// The first state from `from` on, below `end`, for which `want` holds; a test failure and 0 if none.
std::uint32_t first_state(const std::function<bool(std::uint32_t)>& want, std::uint32_t from = 0,
                          std::uint32_t end = RandomSource::kMask + 1);

// The poem a compose operation gives from a state, and the draws it took.
template <class Poem>
struct Composed {
  Poem poem;
  int draws;
};
// Composes from `state` on an engine of its own; counts the draws up to `most`.
template <class Poem>
Composed<Poem> compose_from(const WordTable& table, void (*compose)(Poem&, Engine&), std::uint32_t state, int most) {
  FixedClock clock;
  Engine e(table, clock);
  e.set_state(state);
  Composed<Poem> c;
  compose(c.poem, e);
  c.draws = draws_between(state, e.state(), most);
  return c;
}

// Hundredths of a second after midnight at noon.
inline constexpr int kNoon = 12 * 360000;
// The first time of day from `from` hundredths on, every `step` of them, for
// which `want` holds; a test failure and {} if none.
TimeOfDay first_time(const std::function<bool(const TimeOfDay&)>& want, int from = kNoon, int step = 1);
// The first time of day from noon on, every `step` hundredths, whose clock
// seed from the program's start state makes `met` hold for the engine.
TimeOfDay find_seeded_time(const WordTable& table, const std::function<bool(Engine&)>& met, int step = 1);
// The first time of day from noon on whose clock seed from the program's
// start state makes `compose` give a poem that meets `want`.
template <class Poem>
TimeOfDay find_time(const WordTable& table, void (*compose)(Poem&, Engine&),
                    const std::type_identity_t<std::function<bool(const Poem&)>>& want) {
  return find_seeded_time(table, [&](Engine& e) {
    Poem poem;
    compose(poem, e);
    return want(poem);
  });
}

// The number of the error a step raises; 0 if it raises none.
int error_of(const std::function<void()>& step);

// Items 1 to `count` read from a list's key on, across line ends.
std::vector<std::string> items_from(const WordTable& table, unsigned key, int count);

// A line written as its pieces, for golden cases: a word NAME<n>[rest]
// stands for `item(NAME, n)` followed by rest ("SHE PRED12" for "SHE " and
// item 12 of the predicates); a word whose name `item` does not know
// (nullopt) stands as it is.
std::string line_from_pieces(std::string_view pieces,
                             const std::function<std::optional<std::string>(std::string_view, int)>& item);

// A line without its trailing blanks, as the screen rows show it.
std::string trimmed(std::string line);
std::vector<std::string> trimmed(std::vector<std::string> lines);

// The 25 rows of a screen, trailing blanks of each row dropped.
std::vector<std::string> screen_rows(const Screen& screen);

// A display that keeps the screen's rows at each show that changes them (a
// show of the same rows would send a terminal nothing but the cursor).
class ShownScreens : public Display {
 public:
  void show(const Screen& screen) override {
    auto rows = screen_rows(screen);
    if (shown.empty() || shown.back() != rows) shown.push_back(std::move(rows));
  }
  std::vector<std::vector<std::string>> shown;
};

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
  // Make the next printer opened take its bytes and then fail with this
  // error when its job is closed (sent); it receives nothing.
  std::optional<ErrorCode> printer_close_error;
};

// Splits CR LF lines ("A\r\nB\r\n" → {"A", "B"}); a last piece without CR LF
// is kept too.
std::vector<std::string> crlf_lines(std::string_view bytes);

// An Out that keeps what was written: lines end with "\n".
class MemoryOut final : public Out {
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
