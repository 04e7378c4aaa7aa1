// The printers and the file system behind the output channels. A sink takes
// the bytes of one pass (line ends already made) and must report failure as
// a RunError, never as success: at open, at a write, or at close.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace verse {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void write(std::string_view bytes) = 0;
  // Finishes the pass (a print job, a file renamed into place). Called once.
  virtual void close() = 0;
  // Drops the pass without finishing it (program ended by a failure or a
  // signal): a temporary file is removed, a print job cancelled.
  virtual void abandon() {}
};

class Devices {
 public:
  virtual ~Devices() = default;
  // Printer number 1 to 3 ("LPT1:" to "LPT3:"); raises "Device unavailable"
  // when there is none.
  virtual std::unique_ptr<ByteSink> open_printer(int number) = 0;
  // A file created or replaced under the typed name; raises the error the
  // name's failure maps to.
  virtual std::unique_ptr<ByteSink> open_file(const std::string& name) = 0;
};

}  // namespace verse
