// The source form of a word table (styles/<style>/words.txt) and the
// reading rules that split a line's text into items. Used at build time to
// compile a table in, by the table checker, and by prompted input, which
// takes one item of a typed line by the same rules.
//
// File form: one word line per line, the key in decimal followed by the text,
// which begins with its one blank: `2172 LADIES, POLITICIANS, "WELL, SURE"`.
// Lines beginning with '#' and empty lines are ignored.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace verse {

struct SourceItem {
  std::string text;
  bool quoted = false;        // stood in double quotes (closed or not)
  bool syntax_error = false;  // text follows its closing quote: reading it fails
};

struct SourceLine {
  std::uint16_t key = 0;
  std::string text;
  int file_line = 0;
  std::vector<SourceItem> items;
};

// Splits one line's text by the reading rules: blanks (blank, tab, line feed)
// skipped before an item; a quoted item runs to the next quote, or to the end
// of the line when there is none; an unquoted item runs to the next comma and
// loses its trailing blanks; a comma at the very end yields one empty item.
// An item with text after its closing quote is marked and ends the line.
std::vector<SourceItem> split_word_line(std::string_view text);

struct WordSource {
  std::vector<SourceLine> lines;
  std::vector<std::string> errors;  // "line N: ..." for every malformed line
};

// Parses a whole file, checking the form: keys rising strictly and below
// 65535, texts of 1 to 240 printable characters beginning with a blank.
WordSource parse_word_source(std::string_view contents);

}  // namespace verse
