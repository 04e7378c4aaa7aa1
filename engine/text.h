// Text built from pieces of the word table, and typed text made upper case.
#pragma once

#include <string>
#include <string_view>

namespace verse {

// The three pieces in one string, in one allocation.
inline std::string join(std::string_view a, std::string_view sep, std::string_view b) {
  std::string s;
  s.reserve(a.size() + sep.size() + b.size());
  s.append(a).append(sep).append(b);
  return s;
}

// The same into `s`, which keeps its buffer: no allocation once it is large
// enough. Neither piece may view `s` itself.
inline void join_into(std::string& s, std::string_view a, std::string_view sep, std::string_view b) {
  s.clear();
  s.append(a).append(sep).append(b);
}

// The text with its letters a to z in upper case; every other byte as it is.
inline std::string upper_case(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

}  // namespace verse
