// The machine's printers and file system behind the output channels.
//
// Printers: "LPT1:" is the default destination of the system's CUPS
// spooler, "LPT2:" and "LPT3:" the first and second other destinations it
// lists. The spooler's library is loaded when a printer is first opened,
// so a program that never prints never loads it. A pass is one job, sent
// when the pass closes.
//
// Files: a name is a path from the current folder. A regular file (or a
// new one) is written to a temporary file in its folder and renamed over
// the name when the pass closes, so a failing pass leaves the old file as
// it was; devices, pipes and other special files are written straight.
#pragma once

#include <memory>
#include <string>

#include "engine/errors.h"
#include "platform/devices.h"

namespace verse {

class PosixDevices : public Devices {
 public:
  std::unique_ptr<ByteSink> open_printer(int number) override;
  std::unique_ptr<ByteSink> open_file(const std::string& name) override;
};

// The error a failed file operation's errno stands for.
ErrorCode file_error(int err);

}  // namespace verse
