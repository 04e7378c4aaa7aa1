/*
 * Turns a failing step into a thrown RunError holding an error number and a hash of the call site.
 * The number becomes text only when message() or what() is called.
 */
#include "engine/errors.h"

namespace verse {

std::string_view error_message(int number) {
  // Each result is a string literal, so it is null-terminated and never expires; RunError::what()
  // returns its data() and needs both.
  switch (number) {
    case 2: return "Syntax error";
    case 4: return "Out of DATA";
    case 5: return "Illegal function call";
    case 24: return "Device timeout";
    case 25: return "Device fault";
    case 27: return "Out of paper";
    case 52: return "Bad file name or number";
    case 57: return "Device I/O error";
    case 61: return "Disk full";
    case 64: return "Bad file name";
    case 67: return "Too many files";
    case 68: return "Device unavailable";
    case 70: return "Permission denied";
    case 71: return "Disk not ready";
    case 72: return "Disk-media error";
    case 75: return "Path/File access error";
    case 76: return "Path not found";
    default: return "Unprintable error";
  }
}

std::uint32_t step_address(const std::source_location& where) {
  // FNV-1a over the file's base name and the line: stable across builds
  // and build folders, different for different steps.
  std::string_view file = where.file_name();
  if (auto slash = file.find_last_of('/'); slash != std::string_view::npos) file.remove_prefix(slash + 1);
  std::uint32_t h = 2166136261u;
  for (unsigned char c : file) h = (h ^ c) * 16777619u;
  std::uint32_t line = where.line();
  // Four bytes of the line number, lowest first. The column stays out, so two raises on one line
  // share an address.
  for (int i = 0; i < 4; ++i) h = (h ^ ((line >> (8 * i)) & 0xFF)) * 16777619u;
  return h;
}

// The default for `where` is evaluated at the call, so the address is the caller's.
void raise_error(ErrorCode code, const std::source_location& where) {
  throw RunError(static_cast<int>(code), step_address(where));
}

void raise_number(int number, const std::source_location& where) {
  throw RunError(number, step_address(where));
}

}  // namespace verse
