/*
 * Finds where a list starts by binary search, then reads items by index, raising the error that
 * sequential reading would meet first.
 */
#include "engine/word_table.h"

#include <algorithm>

#include "engine/errors.h"

namespace verse {

std::uint32_t WordTable::restore(unsigned list_key) const {
  auto it = std::lower_bound(keys_.begin(), keys_.end(), list_key,
                             [](LineKey k, unsigned want) { return k < want; });
  if (it == keys_.end()) return static_cast<std::uint32_t>(items_.size());
  return first_item_[static_cast<std::size_t>(it - keys_.begin())];
}

std::string_view WordTable::read(std::uint32_t from, std::uint32_t index) const {
  // Checked before the end of data, since a bad item on the way stops reading earlier: from 5 to
  // 9, one at 7 raises, one at 3 is already behind.
  if (!syntax_errors_.empty()) {
    auto bad = std::lower_bound(syntax_errors_.begin(), syntax_errors_.end(), from);
    if (bad != syntax_errors_.end() && *bad <= index && *bad < items_.size()) raise_error(ErrorCode::kSyntaxError);
  }
  if (index >= items_.size()) raise_error(ErrorCode::kOutOfData);
  return items_[index];
}

}  // namespace verse
