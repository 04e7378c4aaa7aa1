// Checks a word table's source against the numbers its description gives.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/word_source.h"

namespace verse::testing {

struct ListFacts {
  List list;                // the list key and pick range k, as the composition has them
  unsigned first_line;      // first line key of the list's own lines
  unsigned last_line;       // last line key of its own lines
  int items;                // items in its own lines
  int overrun = 0;          // k minus items: picks read on past them (> 0), or a tail is never picked (< 0)
  int longest = -1;         // longest item among picks 1..k (-1: not checked)
  int different = -1;       // different texts among its own items (-1: not checked)
  int quoted = -1;          // items stored in double quotes (-1: not checked)
  std::vector<std::string> full;  // every item, in order (empty: not checked)
  // Items required at a pick position counted from the list's first item;
  // positions past the list's own items read on into the next lists.
  std::vector<std::pair<int, std::string>> at;
  // Items required among its own items, with how often each stands there.
  std::vector<std::pair<std::string, int>> counts;
};

struct TableFacts {
  int lines;
  int items;
  unsigned first_key;
  unsigned last_key;
  std::vector<ListFacts> lists;  // in key order; together they hold every line
};

// Every difference between the table and the facts, one message each;
// empty when the table agrees. Also checks the form: rising keys, texts
// beginning with one blank, no lower case, no item with text after its
// closing quote, no pick that reads past the end of the table.
std::vector<std::string> check_table(std::string_view words_txt, const TableFacts& facts);

// Reads a file whole (for WORDS_TXT).
std::string read_file(const std::string& path);

}  // namespace verse::testing
