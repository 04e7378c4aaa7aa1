// The word table built into each program, and the word cursor that reads it.
//
// A table is its lines' keys and their items, split once at build time by
// the reading rules (see word_source.h), so a pick is a binary search over
// the keys and an index: the cursor's position is the index of the next
// item, running on across line ends exactly as item-by-item reading does.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/random_source.h"

namespace verse {

using LineKey = std::uint16_t;

class WordTable {
 public:
  // keys: one per line, strictly rising. first_item: per line the index of
  // its first item, plus one entry past the last line (the item count).
  // syntax_errors: sorted indices of items whose reading fails with
  // "Syntax error" (text after a closing quote); empty in every stored table.
  constexpr WordTable(std::span<const LineKey> keys, std::span<const std::uint32_t> first_item,
                      std::span<const std::string_view> items,
                      std::span<const std::uint32_t> syntax_errors = {})
      : keys_(keys), first_item_(first_item), items_(items), syntax_errors_(syntax_errors) {}

  std::size_t lines() const { return keys_.size(); }
  std::size_t items() const { return items_.size(); }
  LineKey key(std::size_t line) const { return keys_[line]; }
  std::uint32_t first_item(std::size_t line) const { return first_item_[line]; }

  // Index of the first item of the first line whose key is not below
  // list_key; items() (the end) when every key is below it.
  std::uint32_t restore(unsigned list_key) const;
  // The item at index; raises "Syntax error" or "Out of DATA" as reading
  // the items from `from` up to index one by one would.
  std::string_view read(std::uint32_t from, std::uint32_t index) const;

 private:
  std::span<const LineKey> keys_;
  std::span<const std::uint32_t> first_item_;
  std::span<const std::string_view> items_;
  std::span<const std::uint32_t> syntax_errors_;
};

// The read position in one table.
class WordCursor {
 public:
  explicit WordCursor(const WordTable& table) : table_(&table) {}
  void restore(unsigned list_key) { pos_ = table_->restore(list_key); }
  std::string_view next_item() {
    std::string_view item = table_->read(pos_, pos_);
    ++pos_;
    return item;
  }
  // restore(list_key), one draw, n = floor(rnd × k) + 1, the n-th item read.
  std::string_view pick(unsigned list_key, int k, RandomSource& rng) {
    restore(list_key);
    std::uint32_t n = static_cast<std::uint32_t>(rng.roll(k)) + 1;
    std::string_view item = table_->read(pos_, pos_ + n - 1);
    pos_ += n;
    return item;
  }
  const WordTable& table() const { return *table_; }

 private:
  const WordTable* table_;
  std::uint32_t pos_ = 0;
};

}  // namespace verse
