// Turns the bytes a terminal sends into key values (see keys.h). Pure: it
// is fed bytes and a timeout and hands out keys, so the terminal keyboard
// does the waiting and tests feed it bytes directly. A character beyond
// ASCII, sent as UTF-8, is one key of its bytes.
#pragma once

#include <deque>
#include <string>
#include <string_view>

namespace verse {

class KeyDecoder {
 public:
  void feed(unsigned char byte);
  void feed(std::string_view bytes) {
    for (char c : bytes) feed(static_cast<unsigned char>(c));
  }
  // Nothing followed within the short wait: a lone Esc is the Esc key, an
  // Esc with one introducer byte is Esc and that byte, a sequence cut short
  // is dropped, and a character cut short is a key of the bytes it has.
  void timeout();
  // True while a sequence is begun and more bytes are expected: the caller
  // waits a short time, then calls timeout().
  bool pending() const { return state_ != State::kGround; }

  bool has_key() const { return !keys_.empty(); }
  // The oldest decoded key; "" when none.
  std::string take();
  void clear();

 private:
  enum class State { kGround, kEsc, kCsi, kCsiBracket, kSs3, kUtf8 };
  void ground(unsigned char byte);
  void csi(unsigned char byte);
  void ss3(unsigned char byte);
  void finish_csi(char final);
  void utf8(unsigned char byte);
  void emit(std::string key) { keys_.push_back(std::move(key)); }
  void emit_scan(unsigned char scan);

  State state_ = State::kGround;
  std::string params_;  // parameter bytes of the sequence being read
  std::string character_;  // bytes of the character beyond ASCII being read
  std::size_t continuations_ = 0;  // its bytes still to come
  std::deque<std::string> keys_;
};

}  // namespace verse
