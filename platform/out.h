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

// A joined line: the first piece, one blank and the last piece, then the line end.
inline void write_joined(Out& out, std::string_view first, std::string_view last) {
  out.write(first, false);
  out.write(" ", false);
  out.write(last);
}

}  // namespace verse
