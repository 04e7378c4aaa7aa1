// Where a body writer writes: the open output channel, or the screen or the
// printer directly. A line end follows the text unless line_end is false,
// so a joined line is pieces without one and a last piece with one.
#pragma once

#include <string_view>

namespace verse {

class Out {
 public:
  virtual void write(std::string_view text, bool line_end = true) = 0;

 protected:
  ~Out() = default;
};

}  // namespace verse
