// Fuzzes the key decoder and the line editor together: the input is the
// byte stream a terminal sends (a byte 0xFF stands for the short wait
// running out). Any stream must end without a crash or a hang, every key
// value must be well formed, no edited text may pass 255 characters and the
// cursor must stay on the screen.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/errors.h"
#include "platform/line_editor.h"
#include "platform/key_decoder.h"
#include "platform/keys.h"

namespace {

class FuzzKeyboard : public verse::Keyboard {
 public:
  FuzzKeyboard(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::string poll() override { return next(false); }
  std::string wait() override { return next(true); }

 private:
  std::string next(bool wait) {
    while (!decoder_.has_key()) {
      if (at_ == size_) {
        decoder_.timeout();
        if (decoder_.has_key()) break;
        if (wait) throw verse::EndOfInput{};
        return "";
      }
      std::uint8_t b = data_[at_++];
      if (b == 0xFF) decoder_.timeout();
      else decoder_.feed(b);
    }
    std::string key = decoder_.take();
    bool well_formed = key.size() == 1 || verse::keys::is_extended(key) || verse::keys::is_non_ascii(key);
    if (!well_formed) __builtin_trap();
    return key;
  }

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
  verse::KeyDecoder decoder_;
};

void check_cursor(const verse::Screen& s) {
  if (s.row() < 1 || s.row() > verse::Screen::kRows || s.column() < 1 || s.column() > verse::Screen::kColumns + 1)
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  verse::Screen screen;
  // The input starts anywhere on the window, column 81 included.
  screen.place_cursor(1 + data[0] % verse::Screen::kWindowRows, 1 + data[1] % (verse::Screen::kColumns + 1));
  verse::Display display;
  FuzzKeyboard keyboard(data + 2, size - 2);
  for (;;) {
    try {
      std::string text = verse::edit_line(screen, display, keyboard);
      if (text.size() > 255) __builtin_trap();
    } catch (const verse::BreakKey&) {
    } catch (const verse::EndOfInput&) {
      break;
    }
    check_cursor(screen);
  }
  check_cursor(screen);
  return 0;
}
