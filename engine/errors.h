// The errors a program can meet, and how they travel to the error report.
// A failing step throws RunError; the program shell catches it once, at the
// top, and hands it to the error report, so nothing after the failing step runs.
#pragma once

#include <cstdint>
#include <exception>
#include <source_location>
#include <string_view>

namespace verse {

enum class ErrorCode : int {
  kSyntaxError = 2,
  kOutOfData = 4,
  kIllegalFunctionCall = 5,
  kDeviceTimeout = 24,
  kDeviceFault = 25,
  kOutOfPaper = 27,
  kBadFileNameOrNumber = 52,
  kDeviceIoError = 57,
  kDiskFull = 61,
  kBadFileName = 64,
  kTooManyFiles = 67,
  kDeviceUnavailable = 68,
  kPermissionDenied = 70,
  kDiskNotReady = 71,
  kDiskMediaError = 72,
  kPathFileAccessError = 75,
  kPathNotFound = 76,
};

// The message text for an error number; "Unprintable error" for any other.
std::string_view error_message(int number);

class RunError : public std::exception {
 public:
  RunError(int number, std::uint32_t address) : number_(number), address_(address) {}
  int number() const { return number_; }
  // A stable identification of the failing step: the same step gives the
  // same address in every run. Shown as XXXX:XXXX.
  std::uint32_t address() const { return address_; }
  std::string_view message() const { return error_message(number_); }
  const char* what() const noexcept override { return error_message(number_).data(); }

 private:
  int number_;
  std::uint32_t address_;
};

// The address of a step, from where in the source it stands.
std::uint32_t step_address(const std::source_location& where);

[[noreturn]] void raise_error(ErrorCode code,
                              const std::source_location& where = std::source_location::current());
[[noreturn]] void raise_number(int number,
                               const std::source_location& where = std::source_location::current());

}  // namespace verse
