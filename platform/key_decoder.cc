#include "platform/key_decoder.h"

#include <vector>

#include "platform/keys.h"

namespace verse {

namespace {

// PC scan codes the decoder gives that the line editor has no use for.
constexpr keys::Scan kCtrlAt = static_cast<keys::Scan>(3);  // Ctrl+@ (the NUL byte)
constexpr keys::Scan kBackTab = static_cast<keys::Scan>(15);
constexpr keys::Scan kCtrlHome = static_cast<keys::Scan>(119);
constexpr keys::Scan kCtrlPageDown = static_cast<keys::Scan>(118);
constexpr keys::Scan kCtrlPageUp = static_cast<keys::Scan>(132);

// Sequences longer than this are no key we know; they are read to their
// end and dropped without growing the buffer.
constexpr std::size_t kMaxParams = 16;

bool is_parameter(unsigned char b) { return b >= 0x30 && b <= 0x3F; }
bool is_intermediate(unsigned char b) { return b >= 0x20 && b <= 0x2F; }
bool is_final(unsigned char b) { return b >= 0x40 && b <= 0x7E; }

// "1;5" → {1, 5}; empty fields read as 1. False for anything but digits
// and semicolons (private markers, intermediates): not a key.
bool numbers(const std::string& params, std::vector<int>& out) {
  int n = -1;
  for (char c : params) {
    if (c >= '0' && c <= '9') {
      n = (n < 0 ? 0 : n) * 10 + (c - '0');
      if (n > 9999) return false;
    } else if (c == ';') {
      out.push_back(n < 0 ? 1 : n);
      n = -1;
    } else {
      return false;
    }
  }
  out.push_back(n < 0 ? 1 : n);
  return true;
}

// The bytes that follow a UTF-8 lead byte; 0 for a byte that starts no
// character (a continuation byte, or one UTF-8 never uses).
std::size_t continuations(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF4) return 3;
  return 0;
}

bool is_continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The keypad in keypad transmit mode: its digits, Enter, Tab and operators
// as the characters on them; 0 for a final that is none of them.
char keypad_char(unsigned char final) {
  if (final >= 'p' && final <= 'y') return static_cast<char>('0' + (final - 'p'));
  switch (final) {
    case 'M': return keys::kEnter;
    case 'I': return keys::kTab;
    case 'j': return '*';
    case 'k': return '+';
    case 'l': return ',';
    case 'm': return '-';
    case 'n': return '.';
    case 'o': return '/';
    case 'X': return '=';
    default: return 0;
  }
}

// xterm's modifier parameter is 1 + (shift 1, alt 2, ctrl 4, meta 8).
bool ctrl_modifier(const std::vector<int>& n) { return n.size() > 1 && ((n[1] - 1) & 4) != 0; }

// The keys of "ESC [ n ~" (and rxvt's ^ $ @ finals); 0 for none.
unsigned char tilde_key(int n, bool ctrl) {
  switch (n) {
    case 1: case 7: return ctrl ? kCtrlHome : keys::kHome;
    case 4: case 8: return ctrl ? keys::kCtrlEnd : keys::kEnd;
    case 2: return keys::kIns;
    case 3: return keys::kDel;
    case 5: return ctrl ? kCtrlPageUp : keys::kPageUp;
    case 6: return ctrl ? kCtrlPageDown : keys::kPageDown;
    case 11: case 12: case 13: case 14: case 15: return static_cast<unsigned char>(keys::kF1 + n - 11);
    case 17: case 18: case 19: case 20: case 21: return static_cast<unsigned char>(keys::kF6 + n - 17);
    case 23: return keys::kF11;
    case 24: return keys::kF12;
    default: return 0;
  }
}

// The keys named by a final letter, in CSI and SS3 alike; 0 for none.
unsigned char letter_key(char final, bool ctrl) {
  switch (final) {
    case 'A': case 'a': return keys::kUp;
    case 'B': case 'b': return keys::kDown;
    case 'C': return ctrl ? keys::kCtrlRight : keys::kRight;
    case 'D': return ctrl ? keys::kCtrlLeft : keys::kLeft;
    case 'H': return ctrl ? kCtrlHome : keys::kHome;
    case 'F': return ctrl ? keys::kCtrlEnd : keys::kEnd;
    case 'P': return keys::kF1;
    case 'Q': return keys::kF2;
    case 'R': return keys::kF3;
    case 'S': return keys::kF4;
    default: return 0;
  }
}

}  // namespace

void KeyDecoder::emit_scan(unsigned char scan) {
  if (scan != 0) emit(keys::extended(scan));
}

void KeyDecoder::feed(unsigned char byte) {
  switch (state_) {
    case State::kGround: ground(byte); break;
    case State::kEsc:
      if (byte == '[' || byte == 'O') {
        state_ = byte == '[' ? State::kCsi : State::kSs3;
        params_.clear();
      } else {
        // Esc typed ahead of another key: both are keys.
        emit(std::string(1, keys::kEsc));
        state_ = State::kGround;
        ground(byte);
      }
      break;
    case State::kCsi: csi(byte); break;
    case State::kCsiBracket:
      state_ = State::kGround;
      if (byte >= 'A' && byte <= 'E') {
        emit_scan(static_cast<unsigned char>(keys::kF1 + (byte - 'A')));  // Linux console F1..F5
      } else if (!is_final(byte)) {
        ground(byte);
      }
      break;
    case State::kSs3: ss3(byte); break;
    case State::kUtf8: utf8(byte); break;
  }
}

void KeyDecoder::ground(unsigned char byte) {
  switch (byte) {
    case 27: state_ = State::kEsc; break;
    case 127: case 8: emit(std::string(1, keys::kBackspace)); break;
    case 10: case 13: emit(std::string(1, keys::kEnter)); break;
    case 0: emit_scan(kCtrlAt); break;
    default:
      character_.assign(1, static_cast<char>(byte));
      continuations_ = byte >= 0x80 ? continuations(byte) : 0;
      if (continuations_ > 0) state_ = State::kUtf8;
      else emit(std::move(character_));
      break;
  }
}

// A byte that does not continue the character ends it short: what came is
// one key, and the byte is read as what it is.
void KeyDecoder::utf8(unsigned char byte) {
  if (!is_continuation(byte)) {
    state_ = State::kGround;
    emit(std::move(character_));
    ground(byte);
    return;
  }
  character_ += static_cast<char>(byte);
  if (--continuations_ == 0) {
    state_ = State::kGround;
    emit(std::move(character_));
  }
}

void KeyDecoder::csi(unsigned char byte) {
  if (byte == '[' && params_.empty()) {
    state_ = State::kCsiBracket;
  } else if (is_parameter(byte) || (is_intermediate(byte) && byte != '$')) {
    if (params_.size() < kMaxParams) params_ += static_cast<char>(byte);
    else params_ = "?";  // too long: no key; read on to the final byte
  } else if (is_final(byte) || byte == '$') {
    state_ = State::kGround;
    finish_csi(static_cast<char>(byte));
  } else {
    // A control byte or a non-ASCII byte cuts the sequence short: it is
    // dropped and the byte read as what it is.
    state_ = State::kGround;
    ground(byte);
  }
}

void KeyDecoder::finish_csi(char final) {
  std::vector<int> n;
  if (!numbers(params_, n)) return;
  if (final == 'P' && params_.empty()) {
    emit_scan(keys::kDel);  // st's Delete while keypad transmit mode is off
  } else if (final == 'h' && params_ == "4") {
    emit_scan(keys::kIns);  // and its Insert
  } else if (final == '~' || final == '^' || final == '$' || final == '@') {
    bool ctrl = final == '^' || final == '@' || ctrl_modifier(n);
    emit_scan(tilde_key(n[0], ctrl));
  } else if (final == 'Z') {
    emit_scan(kBackTab);
  } else if (final == 'c' || final == 'd') {
    emit_scan(final == 'c' ? keys::kRight : keys::kLeft);  // rxvt Shift+arrow
  } else {
    emit_scan(letter_key(final, ctrl_modifier(n)));
  }
}

void KeyDecoder::ss3(unsigned char byte) {
  if (is_parameter(byte)) {
    if (params_.size() < kMaxParams) params_ += static_cast<char>(byte);
    return;
  }
  state_ = State::kGround;
  if (!is_final(byte)) {
    ground(byte);
    return;
  }
  std::vector<int> n;
  if (!numbers(params_, n)) return;
  // Old xterms put the modifier as the only parameter: ESC O 5 D.
  bool ctrl = n.size() == 1 && !params_.empty() ? ((n[0] - 1) & 4) != 0 : ctrl_modifier(n);
  if (char c = keypad_char(byte)) emit(std::string(1, c));
  else if (byte == 'c') emit_scan(keys::kCtrlRight);  // rxvt Ctrl+Right
  else if (byte == 'd') emit_scan(keys::kCtrlLeft);
  else emit_scan(letter_key(static_cast<char>(byte), ctrl));
}

void KeyDecoder::timeout() {
  switch (state_) {
    case State::kEsc: emit(std::string(1, keys::kEsc)); break;
    case State::kUtf8: emit(std::move(character_)); break;
    case State::kCsi:
    case State::kSs3:
      if (params_.empty()) {
        emit(std::string(1, keys::kEsc));
        emit(state_ == State::kCsi ? "[" : "O");
      }
      break;
    default: break;
  }
  state_ = State::kGround;
  params_.clear();
}

std::string KeyDecoder::take() {
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void KeyDecoder::clear() {
  keys_.clear();
  state_ = State::kGround;
  params_.clear();
  character_.clear();
}

}  // namespace verse
