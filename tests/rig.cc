#include "tests/rig.h"

namespace verse::testing {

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
  if (watch) screens_at_wait.push_back(screen_rows(*watch));
  if (keys_.empty()) throw EndOfInput{};
  return poll();
}

namespace {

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

}  // namespace

std::unique_ptr<ByteSink> MemoryDevices::open_printer(int number) {
  if (printer_error) raise(*std::exchange(printer_error, std::nullopt));
  return std::make_unique<MemorySink>(printed[number], &jobs[number], false);
}

std::unique_ptr<ByteSink> MemoryDevices::open_file(const std::string& name) {
  if (file_error) raise(*std::exchange(file_error, std::nullopt));
  return std::make_unique<MemorySink>(files[name], nullptr, true);
}

Rig::Rig(const WordTable& table, TimeOfDay time)
    : clock(time), engine(table, clock), platform{screen, display, keys, devices, clock} {
  keys.watch = &screen;
  platform.error_pause_ms = 0;
}

int Rig::run(const Style& style) { return run_program(style, engine, platform); }

std::vector<std::string> crlf_lines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(bytes.substr(start));
      break;
    }
    lines.emplace_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::vector<std::string> MemoryOut::lines() const {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text_.size()) {
    std::size_t end = text_.find('\n', start);
    if (end == std::string::npos) {
      out.push_back(text_.substr(start));
      break;
    }
    out.push_back(text_.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

}  // namespace verse::testing
