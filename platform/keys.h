// Key values: "" for none, one character for an ordinary key, or the
// character 0 followed by the PC scan code for an extended key. A character
// beyond ASCII is one key too, its UTF-8 bytes, and no key the programs
// act on.
#pragma once

#include <string>
#include <string_view>

namespace verse::keys {

inline constexpr char kEnter = 13;
inline constexpr char kEsc = 27;
inline constexpr char kBackspace = 8;
inline constexpr char kTab = 9;
inline constexpr char kCtrlB = 2, kCtrlC = 3, kCtrlE = 5, kCtrlF = 6, kCtrlK = 11, kCtrlN = 14,
                      kCtrlR = 18, kCtrlT = 20, kCtrlU = 21;

// Scan codes of extended keys.
enum Scan : unsigned char {
  kF1 = 59, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10,
  kHome = 71, kUp = 72, kPageUp = 73, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80,
  kPageDown = 81, kIns = 82, kDel = 83,
  kCtrlLeft = 115, kCtrlRight = 116, kCtrlEnd = 117,
  kF11 = 133, kF12 = 134,
};

inline std::string extended(unsigned char scan) { return std::string{'\0', static_cast<char>(scan)}; }
inline bool is_extended(std::string_view key) { return key.size() == 2 && key[0] == '\0'; }
// A character beyond ASCII (or a stray byte of one, which stands alone).
inline bool is_non_ascii(std::string_view key) {
  return !key.empty() && key.size() <= 4 && static_cast<unsigned char>(key[0]) >= 0x80;
}

}  // namespace verse::keys
