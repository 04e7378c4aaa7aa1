/*
 * Sends text to one destination at a time, picked by the name given to open: the screen, a printer
 * or a file. Opening first closes the pass before it, and kind_ then decides where a write goes.
 * Printer text gets its line breaks in PrinterStream, while file text gathers in a buffer and goes
 * out in blocks. A pass ends through close, which delivers the buffered text, or abandon, which
 * drops it.
 */
#include "platform/channel.h"

#include <array>

#include "engine/errors.h"
#include "engine/text.h"

namespace verse {

namespace {

constexpr std::size_t kFileBlock = 4096;

// A device name: at least five characters, the fifth a colon, the first four
// one of the device words in any case. Returns the word, or "" for a file.
std::string device_word(const std::string& name) {
  static constexpr std::array<std::string_view, 9> kDevices = {"KYBD", "SCRN", "CONS", "COM1", "COM2",
                                                               "LPT1", "LPT2", "LPT3", "PIPE"};
  // The length is tested first, so name[4] exists. LPT1.TXT has a dot in fifth place and is a
  // file.
  if (name.size() < 5 || name[4] != ':') return "";
  std::string word = upper_case(name.substr(0, 4));
  for (auto d : kDevices)
    if (word == d) return word;
  return "";
}

}  // namespace

void PrinterStream::write(std::string_view text, bool line_end) {
  std::string bytes;
  if (raw_) {
    bytes = text;
    if (line_end) bytes += '\r';
  } else {
    // A text too long for the rest of a started line begins a new one: at column 50, 30 characters
    // stay and 31 move down. At column 0 a break would only add an empty line.
    if (static_cast<int>(text.size()) > kWidth - column_ && column_ != 0) {
      bytes += "\r\n";
      column_ = 0;
    }
    for (char c : text) {
      bytes += c;
      // The break comes as soon as column 80 is filled, so a line end after exactly 80 characters
      // adds an empty line.
      if (++column_ == kWidth) {
        bytes += "\r\n";
        column_ = 0;
      }
    }
    if (line_end) {
      bytes += "\r\n";
      column_ = 0;
    }
  }
  sink_->write(bytes);
}

void PrinterStream::close() {
  auto sink = std::move(sink_);
  if (sink) sink->close();
}

void PrinterStream::abandon() {
  auto sink = std::move(sink_);
  if (sink) sink->abandon();
}

void OutputChannel::open(const std::string& name) {
  // From here until a kind is set the channel is closed, so a name that raises leaves it closed.
  close();
  if (name.empty()) raise_error(ErrorCode::kBadFileNameOrNumber);
  std::string word = device_word(name);
  if (word.empty()) {
    file_ = devices_.open_file(name);
    file_buffer_.clear();
    kind_ = Kind::kFile;
    return;
  }
  std::string rest = upper_case(name.substr(5));
  bool raw = rest == "BIN";
  if (!rest.empty() && !raw) raise_error(ErrorCode::kBadFileName);
  if (word == "COM1" || word == "COM2" || word == "PIPE") raise_error(ErrorCode::kDeviceUnavailable);
  if (word == "KYBD") {
    kind_ = Kind::kKeyboard;
  } else if (word == "SCRN" || word == "CONS") {
    // CONS: is the console, which here is the screen.
    kind_ = Kind::kScreen;
  } else {
    printer_ = std::make_unique<PrinterStream>(devices_.open_printer(word[3] - '0'), raw);
    kind_ = Kind::kPrinter;
  }
}

void OutputChannel::write(std::string_view text, bool line_end) {
  switch (kind_) {
    case Kind::kClosed:
      raise_error(ErrorCode::kBadFileNameOrNumber);
    case Kind::kKeyboard:
      raise_error(ErrorCode::kIllegalFunctionCall);
    case Kind::kScreen:
      console_.write(text, line_end);
      return;
    case Kind::kPrinter:
      printer_->write(text, line_end);
      return;
    case Kind::kFile:
      file_buffer_ += text;
      if (line_end) file_buffer_ += "\r\n";
      if (file_buffer_.size() >= kFileBlock) {
        file_->write(file_buffer_);
        file_buffer_.clear();
      }
      return;
  }
}

void OutputChannel::close() {
  Kind kind = kind_;
  // Marked closed before anything can raise, so a later close does nothing even if this one fails.
  kind_ = Kind::kClosed;
  if (kind == Kind::kPrinter) {
    auto printer = std::move(printer_);
    printer->close();
  } else if (kind == Kind::kFile) {
    auto file = std::move(file_);
    std::string rest = std::move(file_buffer_);
    file_buffer_.clear();
    try {
      if (!rest.empty()) file->write(rest);
      file->close();
    } catch (...) {
      file->abandon();
      throw;
    }
  }
}

void OutputChannel::abandon() {
  kind_ = Kind::kClosed;
  if (printer_) printer_->abandon();
  printer_.reset();
  if (file_) file_->abandon();
  file_.reset();
  file_buffer_.clear();
}

}  // namespace verse
