// The printers: destinations of the system's CUPS spooler. The library is
// opened with dlopen at the first printer open and never linked: linked, it
// pulls in dozens of libraries that every program would load at start.
// Nothing the user typed reaches a shell or a command line.
#include <cups/cups.h>
#include <dlfcn.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/devices_posix.h"

namespace verse {

namespace {

struct Cups {
  decltype(&cupsGetNamedDest) get_named_dest;
  decltype(&cupsGetDests) get_dests;
  decltype(&cupsFreeDests) free_dests;
  decltype(&cupsCreateJob) create_job;
  decltype(&cupsStartDocument) start_document;
  decltype(&cupsWriteRequestData) write_request_data;
  decltype(&cupsFinishDocument) finish_document;
  decltype(&cupsCancelJob2) cancel_job;
  decltype(&cupsLastError) last_error;
  decltype(&cupsSetPasswordCB2) set_password_cb;
};

template <typename F>
bool find(void* lib, const char* name, F& f) {
  f = reinterpret_cast<F>(dlsym(lib, name));
  return f != nullptr;
}

// No password is ever asked for: the spooler's library would otherwise
// prompt on the terminal the program has in raw mode.
const char* no_password(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

// The library, loaded once; nullptr when it or one of its functions is missing.
const Cups* cups() {
  static const Cups* loaded = [] () -> const Cups* {
    void* lib = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return nullptr;
    static Cups c;
    bool ok = find(lib, "cupsGetNamedDest", c.get_named_dest) && find(lib, "cupsGetDests", c.get_dests) &&
              find(lib, "cupsFreeDests", c.free_dests) && find(lib, "cupsCreateJob", c.create_job) &&
              find(lib, "cupsStartDocument", c.start_document) &&
              find(lib, "cupsWriteRequestData", c.write_request_data) &&
              find(lib, "cupsFinishDocument", c.finish_document) && find(lib, "cupsCancelJob2", c.cancel_job) &&
              find(lib, "cupsLastError", c.last_error) && find(lib, "cupsSetPasswordCB2", c.set_password_cb);
    if (!ok) return nullptr;
    c.set_password_cb(no_password, nullptr);
    return &c;
  }();
  return loaded;
}

// A refused job's status as the printer errors of the table.
ErrorCode printer_error(ipp_status_t status) {
  switch (status) {
    case IPP_STATUS_ERROR_NOT_FOUND:
    case IPP_STATUS_ERROR_GONE: return ErrorCode::kDeviceUnavailable;
    case IPP_STATUS_ERROR_TIMEOUT:
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
    case IPP_STATUS_ERROR_BUSY:
    case IPP_STATUS_ERROR_TEMPORARY: return ErrorCode::kDeviceTimeout;
    case IPP_STATUS_ERROR_DEVICE: return ErrorCode::kDeviceFault;
    default: return ErrorCode::kDeviceIoError;
  }
}

// The destination printer `number` stands for; "" when there is none or
// the spooler cannot be reached.
std::string destination(const Cups& c, int number) {
  if (number == 1) {
    cups_dest_t* dest = c.get_named_dest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (!dest) return "";
    std::string name = dest->name;
    c.free_dests(1, dest);
    return name;
  }
  cups_dest_t* dests = nullptr;
  int n = c.get_dests(&dests);
  std::vector<std::string> others;
  for (int i = 0; i < n; ++i)
    if (!dests[i].is_default && !dests[i].instance) others.emplace_back(dests[i].name);
  c.free_dests(n, dests);
  std::size_t index = static_cast<std::size_t>(number - 2);
  return index < others.size() ? others[index] : "";
}

// One pass, kept until it closes and then sent as one plain-text job.
class PrintJob : public ByteSink {
 public:
  PrintJob(const Cups& c, std::string dest) : cups_(c), dest_(std::move(dest)) {}
  void write(std::string_view bytes) override { bytes_ += bytes; }
  void close() override;
  void abandon() override { bytes_.clear(); }

 private:
  [[noreturn]] void refused(int job, const std::source_location& where = std::source_location::current());

  const Cups& cups_;
  std::string dest_;
  std::string bytes_;
};

void PrintJob::refused(int job, const std::source_location& where) {
  ipp_status_t status = cups_.last_error();
  if (job > 0) cups_.cancel_job(CUPS_HTTP_DEFAULT, dest_.c_str(), job, 0);
  raise(printer_error(status), where);
}

void PrintJob::close() {
  std::string bytes = std::move(bytes_);
  const char* title = program_invocation_short_name;
  int job = cups_.create_job(CUPS_HTTP_DEFAULT, dest_.c_str(), title, 0, nullptr);
  if (job <= 0) refused(0);
  if (cups_.start_document(CUPS_HTTP_DEFAULT, dest_.c_str(), job, title, CUPS_FORMAT_TEXT, 1) !=
      HTTP_STATUS_CONTINUE)
    refused(job);
  if (!bytes.empty() &&
      cups_.write_request_data(CUPS_HTTP_DEFAULT, bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE)
    refused(job);
  if (cups_.finish_document(CUPS_HTTP_DEFAULT, dest_.c_str()) >= IPP_STATUS_ERROR_BAD_REQUEST) refused(job);
}

}  // namespace

std::unique_ptr<ByteSink> PosixDevices::open_printer(int number) {
  const Cups* c = cups();
  if (!c || number < 1 || number > 3) raise(ErrorCode::kDeviceUnavailable);
  std::string dest = destination(*c, number);
  if (dest.empty()) raise(ErrorCode::kDeviceUnavailable);
  return std::make_unique<PrintJob>(*c, std::move(dest));
}

}  // namespace verse
