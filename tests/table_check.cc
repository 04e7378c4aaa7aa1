/*
 * Parses the text of a word table, either to build a table that owns its storage or to compare it
 * with expected facts. The check flattens the items of all lines into one sequence, since picks
 * count items across line ends, and then tests each list as a stretch of it. Differences are
 * collected as messages rather than stopping at the first, so an empty result means that the table
 * agrees with the facts.
 */
#include "tests/table_check.h"

#include "tests/fakes.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace verse::testing {

namespace {

// Points into the parsed source, which must stay unchanged while the flat sequence is in use.
struct FlatItem {
  const SourceItem* item;
  std::size_t line;
};

std::string quote(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

OwnedTable::OwnedTable(std::string_view words_txt) : table_({}, {}, {}) {
  WordSource src = parse_word_source(words_txt);
  for (const auto& line : src.lines) {
    keys_.push_back(line.key);
    // Each entry is the index of a line's first item, and one more after the loop marks the end:
    // lines of 2 and 3 items give 0, 2, 5.
    first_.push_back(static_cast<std::uint32_t>(texts_.size()));
    for (const auto& item : line.items) {
      if (item.syntax_error) syntax_errors_.push_back(static_cast<std::uint32_t>(texts_.size()));
      texts_.push_back(item.text);
    }
  }
  first_.push_back(static_cast<std::uint32_t>(texts_.size()));
  // The views are taken only once texts_ is complete, because a vector that grows moves its
  // strings and would leave earlier views dangling.
  for (const auto& t : texts_) items_.push_back(t);
  table_ = WordTable(keys_, first_, items_, syntax_errors_);
}

// Binary mode keeps line ends as they are in the file. A file that cannot be opened gives an empty
// string, not an error.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buf;
  buf << in.rdbuf();
  return buf.str();
}

std::vector<std::string> check_table(std::string_view words_txt, const TableFacts& facts) {
  std::vector<std::string> diffs;
  auto diff = [&](std::string s) { diffs.push_back(std::move(s)); };

  WordSource src = parse_word_source(words_txt);
  for (const auto& e : src.errors) diff("form: " + e);

  std::vector<FlatItem> flat;
  std::vector<std::size_t> line_first;
  for (std::size_t i = 0; i < src.lines.size(); ++i) {
    const SourceLine& line = src.lines[i];
    line_first.push_back(flat.size());
    for (const auto& item : line.items) {
      flat.push_back({&item, i});
      if (item.syntax_error) diff("line " + std::to_string(line.key) + ": text after a closing quote");
    }
    if (std::any_of(line.text.begin(), line.text.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
      diff("line " + std::to_string(line.key) + ": lower case");
  }
  // The closing entry lets line_first[end] work for the last list, whose `end` is the number of
  // lines.
  line_first.push_back(flat.size());

  if (static_cast<int>(src.lines.size()) != facts.lines)
    diff("table: " + std::to_string(src.lines.size()) + " lines, expected " + std::to_string(facts.lines));
  if (static_cast<int>(flat.size()) != facts.items)
    diff("table: " + std::to_string(flat.size()) + " items, expected " + std::to_string(facts.items));
  if (!src.lines.empty()) {
    if (src.lines.front().key != facts.first_key)
      diff("table: first key " + std::to_string(src.lines.front().key) + ", expected " +
           std::to_string(facts.first_key));
    if (src.lines.back().key != facts.last_key)
      diff("table: last key " + std::to_string(src.lines.back().key) + ", expected " +
           std::to_string(facts.last_key));
  }

  auto line_of_key = [&](unsigned key) {
    auto it = std::lower_bound(src.lines.begin(), src.lines.end(), key,
                               [](const SourceLine& l, unsigned k) { return l.key < k; });
    return static_cast<std::size_t>(it - src.lines.begin());
  };

  for (std::size_t li = 0; li < facts.lists.size(); ++li) {
    const ListFacts& list = facts.lists[li];
    std::string name = "list " + std::to_string(list.list.key) + ": ";
    std::size_t first = line_of_key(list.list.key);
    // A list runs up to the line where the next one starts, so facts.lists must be in ascending
    // key order too.
    std::size_t end = li + 1 < facts.lists.size() ? line_of_key(facts.lists[li + 1].list.key) : src.lines.size();
    if (li == 0 && first != 0) diff(name + "lines before the first list belong to no list");
    // The checks below index the first and last line of the list, so one without lines has to be
    // skipped here.
    if (first >= src.lines.size() || first >= end) {
      diff(name + "has no lines");
      continue;
    }
    if (src.lines[first].key != list.first_line)
      diff(name + "first line " + std::to_string(src.lines[first].key) + ", expected " +
           std::to_string(list.first_line));
    if (src.lines[end - 1].key != list.last_line)
      diff(name + "last line " + std::to_string(src.lines[end - 1].key) + ", expected " +
           std::to_string(list.last_line));

    std::size_t a = line_first[first], b = line_first[end];
    int own = static_cast<int>(b - a);
    if (own != list.items)
      diff(name + std::to_string(own) + " items, expected " + std::to_string(list.items));
    // A pick range may run past the list's own items: 20 items with an overrun of 2 need a range
    // of 22, and the last two picks fall on the items that follow.
    if (list.list.range != list.items + list.overrun)
      diff(name + "pick range " + std::to_string(list.list.range) + ", expected " +
           std::to_string(list.items + list.overrun));

    std::size_t top = a + static_cast<std::size_t>(list.list.range);
    if (top > flat.size()) {
      diff(name + "pick range " + std::to_string(list.list.range) + " reads past the end of the table");
      // Cut back so that the loop over the pick range stays within the table after the difference
      // is noted.
      top = flat.size();
    }
    // A negative expected value leaves the check out, as with `different` and `quoted` below. This
    // one covers the whole pick range, overrun included; those two count only the list's own
    // items.
    if (list.longest >= 0) {
      int longest = 0;
      for (std::size_t i = a; i < top; ++i) longest = std::max(longest, static_cast<int>(flat[i].item->text.size()));
      if (longest != list.longest)
        diff(name + "longest item within the pick range " + std::to_string(longest) + ", expected " +
             std::to_string(list.longest));
    }
    if (list.different >= 0) {
      std::set<std::string> texts;
      for (std::size_t i = a; i < b; ++i) texts.insert(flat[i].item->text);
      if (static_cast<int>(texts.size()) != list.different)
        diff(name + std::to_string(texts.size()) + " different items, expected " + std::to_string(list.different));
    }
    if (list.quoted >= 0) {
      int quoted = 0;
      for (std::size_t i = a; i < b; ++i) quoted += flat[i].item->quoted;
      if (quoted != list.quoted)
        diff(name + std::to_string(quoted) + " quoted items, expected " + std::to_string(list.quoted));
    }
    if (!list.full.empty()) {
      std::vector<std::string> got;
      for (std::size_t i = a; i < b; ++i) got.push_back(flat[i].item->text);
      // Order and repeats count here, as the two vectors are compared item by item.
      if (got != list.full) {
        std::string g;
        for (const auto& t : got) g += quote(t) + " ";
        diff(name + "items are not the closed list: " + g);
      }
    }
    for (const auto& [pos, text] : list.at) {
      std::size_t i = a + static_cast<std::size_t>(pos) - 1;
      // Positions count from 1 and are bounded by the table, not the list, so a fact may name an
      // item in the overrun. `pos` is tested first because `i` can wrap round when it is below 1.
      if (pos < 1 || i >= flat.size())
        diff(name + "no item at position " + std::to_string(pos));
      else if (flat[i].item->text != text)
        diff(name + "item " + std::to_string(pos) + " is " + quote(flat[i].item->text) + ", expected " + quote(text));
    }
    // Counts whole-item matches among the list's own items; an expected 0 says that the text must
    // not occur.
    for (const auto& [text, n] : list.counts) {
      int count = 0;
      for (std::size_t i = a; i < b; ++i) count += flat[i].item->text == text;
      if (count != n)
        diff(name + quote(text) + " stands " + std::to_string(count) + " times, expected " + std::to_string(n));
    }
  }
  return diffs;
}

}  // namespace verse::testing
