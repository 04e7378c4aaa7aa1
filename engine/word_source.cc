/*
 * Reads the text form of a word table and splits its lines into items, collecting errors instead
 * of stopping at the first. parse_word_source checks each line's key, leading blank, length,
 * characters and order, and hands the text after the key to split_word_line. A line without a
 * usable key or leading blank is left out; one that fails a later check is reported but still
 * stored, so a caller must look at the errors before relying on the lines.
 */
#include "engine/word_source.h"

#include <charconv>

namespace verse {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

}  // namespace

// The result holds at least one item: empty or blank text gives a single empty one.
std::vector<SourceItem> split_word_line(std::string_view text) {
  std::vector<SourceItem> items;
  std::size_t pos = 0, len = text.size();
  for (;;) {
    while (pos < len && is_blank(text[pos])) ++pos;
    SourceItem item;
    if (pos < len && text[pos] == '"') {
      item.quoted = true;
      std::size_t close = text.find('"', pos + 1);
      if (close == std::string_view::npos) {
        item.text = std::string(text.substr(pos + 1));
        pos = len;
      } else {
        item.text = std::string(text.substr(pos + 1, close - pos - 1));
        pos = close + 1;
      }
    } else {
      // Quotes have no meaning once an item has begun without one, so a comma between them still
      // ends the item.
      std::size_t end = text.find(',', pos);
      if (end == std::string_view::npos) end = len;
      std::size_t last = end;
      while (last > pos && is_blank(text[last - 1])) --last;
      item.text = std::string(text.substr(pos, last - pos));
      pos = end;
    }
    while (pos < len && is_blank(text[pos])) ++pos;
    // Only a quoted item can get here, since an unquoted one stops at a comma or the line's end.
    // For "A"B, C the scan halts at B and the line gives the one marked item A.
    if (pos < len && text[pos] != ',') {
      item.syntax_error = true;
      items.push_back(std::move(item));
      return items;
    }
    items.push_back(std::move(item));
    if (pos == len) return items;
    ++pos;  // past the comma; at the line's end the next pass yields an empty item
  }
}

WordSource parse_word_source(std::string_view contents) {
  WordSource source;
  int file_line = 0;
  // Starting below zero lets key 0 pass the rising test.
  long last_key = -1;
  std::size_t start = 0;
  while (start < contents.size()) {
    std::size_t end = contents.find('\n', start);
    if (end == std::string_view::npos) end = contents.size();
    std::string_view line = contents.substr(start, end - start);
    start = end + 1;
    ++file_line;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    auto fail = [&](const std::string& why) {
      source.errors.push_back("line " + std::to_string(file_line) + ": " + why);
    };
    unsigned key = 0;
    auto [p, ec] = std::from_chars(line.data(), line.data() + line.size(), key);
    // A leading blank, a sign or a number too large for unsigned leaves ec set, so these fail
    // along with a line that has no digits.
    if (ec != std::errc() || key >= 65535) {
      fail("no line key (0 to 65534) at the start");
      continue;
    }
    std::string_view text(p, static_cast<std::size_t>(line.data() + line.size() - p));
    if (text.empty() || text[0] != ' ') {
      fail("the text must begin with one blank after the key");
      continue;
    }
    if (text.size() > 240) fail("text longer than 240 characters");
    for (char c : text) {
      if (c < 32 || c > 126) {
        fail("text holds a character that is not printable ASCII");
        break;
      }
    }
    if (static_cast<long>(key) <= last_key) fail("line key " + std::to_string(key) + " does not rise");
    // A key out of order still becomes the new mark: 10, 30, 20, 25 gives one error, at 20, and 25
    // passes.
    last_key = key;
    SourceLine sl;
    sl.key = static_cast<std::uint16_t>(key);
    sl.text = std::string(text);
    sl.file_line = file_line;
    sl.items = split_word_line(text);
    source.lines.push_back(std::move(sl));
  }
  return source;
}

}  // namespace verse
