// Output channel 1: one output pass to the screen ("SCRN:"), a printer
// ("LPT1:" to "LPT3:") or a file (any other name).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/devices.h"
#include "platform/out.h"

namespace verse {

// The printer's line rules over a byte sink: width 80 with the fit rule, a
// break after every 80th character, CR LF line ends; raw (BIN) sends the
// text as it is and a CR alone for a line end.
class PrinterStream final : public Out {
 public:
  static constexpr int kWidth = 80;

  PrinterStream(std::unique_ptr<ByteSink> sink, bool raw) : sink_(std::move(sink)), raw_(raw) {}
  void write(std::string_view text, bool line_end = true) override;
  void close();
  void abandon();

 private:
  std::unique_ptr<ByteSink> sink_;
  bool raw_;
  int column_ = 0;
};

class OutputChannel final : public Out {
 public:
  OutputChannel(Console& console, Devices& devices) : console_(console), devices_(devices) {}
  ~OutputChannel() { abandon(); }

  // Opens the channel on a device name or a file name; raises on failure.
  void open(const std::string& name);
  void write(std::string_view text, bool line_end = true) override;
  // Closes the channel; closing a channel that is not open does nothing.
  void close();
  // Drops an open pass without finishing it (the program is failing).
  void abandon();
  bool is_open() const { return kind_ != Kind::kClosed; }

 private:
  enum class Kind { kClosed, kScreen, kKeyboard, kPrinter, kFile };
  Console& console_;
  Devices& devices_;
  Kind kind_ = Kind::kClosed;
  std::unique_ptr<PrinterStream> printer_;
  std::unique_ptr<ByteSink> file_;
  std::string file_buffer_;
};

}  // namespace verse
