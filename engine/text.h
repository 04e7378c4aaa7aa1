// Text built from pieces of the word table, and typed text made upper case.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace verse {

// Words joined into one line: the pieces in order with `separator` between
// each two, one blank unless the caller gives another ("'S " for a
// possessive), into `s`, which keeps its buffer: no allocation once it is
// large enough. No piece may view `s` itself.
inline void join_into(std::string& s, std::initializer_list<std::string_view> pieces,
                      std::string_view separator = " ") {
  std::size_t size = 0;
  for (std::string_view piece : pieces) size += piece.size() + separator.size();
  s.clear();
  s.reserve(size);
  bool first = true;
  for (std::string_view piece : pieces) {
    if (!first) s.append(separator);
    s.append(piece);
    first = false;
  }
}

// The same as a new string, in one allocation.
inline std::string join(std::initializer_list<std::string_view> pieces, std::string_view separator = " ") {
  std::string s;
  join_into(s, pieces, separator);
  return s;
}

// The text with its letters a to z in upper case; every other byte as it is.
inline std::string upper_case(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

}  // namespace verse
