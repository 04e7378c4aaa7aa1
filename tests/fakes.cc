/*
 * Lets tests choose what is random, timed, typed or printed. The searches try generator states or
 * times of day in turn until one gives the wanted case. Fixture tables are made by writing the
 * lists out as source text and parsing that. Scripted keys leave a queue in order, and what is
 * printed or filed reaches its string only when the sink is closed.
 */
#include "tests/fakes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace verse::testing {

std::uint32_t state_after(std::uint32_t state, int draws) {
  RandomSource rng;
  rng.set_state(state);
  for (int i = 0; i < draws; ++i) rng.draw();
  return rng.state();
}

// Compares before it draws, so equal states give 0 and the largest answer is `most` - 1.
int draws_between(std::uint32_t from, std::uint32_t to, int most) {
  RandomSource rng;
  rng.set_state(from);
  for (int n = 0; n < most; ++n, rng.draw())
    if (rng.state() == to) return n;
  return -1;
}

std::uint32_t first_state(const std::function<bool(std::uint32_t)>& want, std::uint32_t from, std::uint32_t end) {
  for (std::uint32_t s = from; s < end; ++s)
    if (want(s)) return s;
  // ADD_FAILURE does not stop the test, so the caller carries on with the 0 returned below.
  ADD_FAILURE() << "no state gives the case";
  return 0;
}

TimeOfDay first_time(const std::function<bool(const TimeOfDay&)>& want, int from, int step) {
  for (int i = from; i < 24 * 360000; i += step) {
    // Splits hundredths into hour, minute, second and hundredth: 4529650 gives 12, 34, 56 and 50.
    // The search ends at midnight and does not wrap round to the morning.
    TimeOfDay t{i / 360000, i / 6000 % 60, i / 100 % 60, i % 100};
    if (want(t)) return t;
  }
  ADD_FAILURE() << "no time of day gives the case";
  return {};
}

TimeOfDay find_seeded_time(const WordTable& table, const std::function<bool(Engine&)>& met, int step) {
  FixedClock clock;
  Engine engine(table, clock);
  return first_time(
      [&](const TimeOfDay& t) {
        clock.time = t;
        // One engine serves every time tried, and `met` may draw from it, so the state must go
        // back to the start before each seed.
        engine.set_state(RandomSource::kStartState);
        engine.clock_seed();
        return met(engine);
      },
      kNoon, step);
}

// Only a RunError becomes a number; other exceptions pass through to the test.
int error_of(const std::function<void()>& step) {
  try {
    step();
  } catch (const RunError& e) {
    return e.number();
  }
  return 0;
}

std::vector<std::string> items_from(const WordTable& table, unsigned key, int count) {
  WordCursor cursor(table);
  cursor.restore(key);
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.emplace_back(cursor.next_item());
  return out;
}

std::string line_from_pieces(std::string_view pieces,
                             const std::function<std::optional<std::string>(std::string_view, int)>& item) {
  std::string out;
  // `start` may equal the size, so a blank at the end yields one last empty word and is kept in
  // the result.
  for (std::size_t start = 0, stop = 0; start <= pieces.size(); start = stop + 1) {
    stop = std::min(pieces.find(' ', start), pieces.size());
    std::string_view word = pieces.substr(start, stop - start);
    if (start) out += ' ';
    std::size_t digits = word.find_first_of("0123456789");
    std::optional<std::string> text;
    std::string_view rest;
    // A word that starts with a digit has no name and stands as it is. "PRED12," splits into the
    // name "PRED", the number 12 and the rest ",".
    if (digits != 0 && digits != std::string_view::npos) {
      std::size_t end = std::min(word.find_first_not_of("0123456789", digits), word.size());
      text = item(word.substr(0, digits), std::stoi(std::string(word.substr(digits, end - digits))));
      rest = word.substr(end);
    }
    if (text)
      out.append(*text).append(rest);
    else
      out += word;
  }
  return out;
}

std::string fixture_item(const FixtureList& list, int n) {
  std::string item = std::string(list.name) + std::to_string(n);
  // The first entry whose bound reaches n decides alone, so bounds must ascend. With {3, 10},
  // "PRED2" gets five dots; an item already longer is not cut.
  for (auto [up_to, length] : list.padded)
    if (n <= up_to) {
      if (item.size() < length) item.resize(length, '.');
      break;
    }
  return item;
}

namespace {

std::string fixture_source(const std::vector<FixtureList>& lists, const FixtureTable::Item& item) {
  std::string source;
  for (const auto& l : lists) {
    source += std::to_string(l.list.key);
    for (int n = 1; n <= l.items; ++n) source += (n == 1 ? " " : ", ") + item(l, n);
    source += '\n';
  }
  return source;
}

}  // namespace

// The source is built from lists_, not from the parameter, which has been moved from by then; this
// needs lists_ declared before table_.
FixtureTable::FixtureTable(std::vector<FixtureList> lists, const Item& item)
    : lists_(std::move(lists)), table_(fixture_source(lists_, item)) {}

std::string FixtureTable::line(std::string_view pieces) const {
  return line_from_pieces(pieces, [this](std::string_view name, int n) -> std::optional<std::string> {
    auto list = std::find_if(lists_.begin(), lists_.end(), [&](const FixtureList& l) { return name == l.name; });
    if (list == lists_.end()) return std::nullopt;
    // Reads n items and keeps the last, so n must be at least 1; an n beyond the list's own items
    // reads on into the lines after it.
    return items_from(table(), list->list.key, n).back();
  });
}

std::string trimmed(std::string line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

std::vector<std::string> trimmed(std::vector<std::string> lines) {
  for (auto& l : lines) l = trimmed(std::move(l));
  return lines;
}

std::vector<std::string> screen_rows(const Screen& screen) {
  std::vector<std::string> rows;
  for (int r = 1; r <= Screen::kRows; ++r) rows.push_back(screen.text(r));
  return rows;
}

void ScriptedKeyboard::type(std::string_view chars) {
  for (char c : chars) keys_.emplace_back(1, c);
}

std::string ScriptedKeyboard::poll() {
  if (keys_.empty()) return "";
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

std::string ScriptedKeyboard::wait() {
  // The snapshot comes before the check for keys, so the wait that ends the script leaves its
  // screen too.
  if (watch) screens_at_wait.push_back(screen_rows(*watch));
  if (keys_.empty()) throw EndOfInput{};
  return poll();
}

namespace {

// The pieces that each end in `end`; a last piece without it is kept too.
std::vector<std::string> split_lines(std::string_view text, std::string_view end) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Text that finishes with `end` gives no empty last piece. `end` must not be empty, or `start`
  // would never advance.
  while (start < text.size()) {
    std::size_t stop = text.find(end, start);
    if (stop == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, stop - start));
    start = stop + end.size();
  }
  return lines;
}

// Holds the bytes back until close, so a job that is never closed adds nothing and is not counted.
// The target is a reference into MemoryDevices, which must outlive the sink.
class MemorySink : public ByteSink {
 public:
  MemorySink(std::string& target, int* jobs, bool replace) : target_(target), jobs_(jobs), replace_(replace) {}
  void write(std::string_view bytes) override { pending_ += bytes; }
  void close() override {
    if (replace_)
      target_ = pending_;
    else
      target_ += pending_;
    if (jobs_) ++*jobs_;
  }

 private:
  std::string& target_;
  int* jobs_;
  bool replace_;
  std::string pending_;
};

// A printer job that fails when it is sent.
class FailingCloseSink : public ByteSink {
 public:
  explicit FailingCloseSink(ErrorCode error) : error_(error) {}
  void write(std::string_view) override {}
  void close() override { raise_error(error_); }

 private:
  ErrorCode error_;
};

}  // namespace

std::unique_ptr<ByteSink> MemoryDevices::open_printer(int number) {
  // The exchange clears the error as it is raised, so one setting fails one open. A close error
  // set at the same time stays for the next open.
  if (printer_error) raise_error(*std::exchange(printer_error, std::nullopt));
  if (printer_close_error) return std::make_unique<FailingCloseSink>(*std::exchange(printer_close_error, std::nullopt));
  return std::make_unique<MemorySink>(printed[number], &jobs[number], false);
}

std::unique_ptr<ByteSink> MemoryDevices::open_file(const std::string& name) {
  if (file_error) raise_error(*std::exchange(file_error, std::nullopt));
  // Indexing makes an empty entry for a new name at once; an existing file keeps its old bytes
  // until close replaces them.
  return std::make_unique<MemorySink>(files[name], nullptr, true);
}

std::vector<std::string> crlf_lines(std::string_view bytes) { return split_lines(bytes, "\r\n"); }

std::vector<std::string> MemoryOut::lines() const { return split_lines(text_, "\n"); }

}  // namespace verse::testing
