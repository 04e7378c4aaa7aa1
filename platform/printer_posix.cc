// The printers: destinations of the system's CUPS spooler. The library is
// opened with dlopen at the first printer open and never linked: linked, it
// pulls in dozens of libraries that every program would load at start.
// Nothing the user typed reaches a shell or a command line. The library is
// loaded and called on a worker thread of each piece of business, which
// the program's thread waits for through the one wait: an ending signal
// ends that wait at once, and a request that has no answer within
// kSpoolerWaitMs (the library's load counts as one) is "Device timeout",
// whatever the library itself waits for.
#include <cups/cups.h>
#include <dlfcn.h>
#include <sys/socket.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/devices_posix.h"
#include "platform/signals.h"
#include "platform/system_clock.h"

namespace verse {

namespace {

// The longest the spooler may leave one request (the connection, a look-up,
// the job's creation, a write, the close) without an answer.
constexpr int kSpoolerWaitMs = 10000;
// How often the library's waits look at the deadline and the cancel flag.
constexpr double kSpoolerTickSeconds = 0.25;

struct Cups {
  decltype(&httpConnect2) connect;
  decltype(&httpSetTimeout) set_timeout;
  decltype(&httpClose) close;
  decltype(&cupsServer) server;
  decltype(&ippPort) port;
  decltype(&cupsEncryption) encryption;
  decltype(&cupsGetNamedDest) get_named_dest;
  decltype(&cupsGetDests2) get_dests;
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
    bool ok = find(lib, "httpConnect2", c.connect) && find(lib, "httpSetTimeout", c.set_timeout) &&
              find(lib, "httpClose", c.close) && find(lib, "cupsServer", c.server) &&
              find(lib, "ippPort", c.port) && find(lib, "cupsEncryption", c.encryption) &&
              find(lib, "cupsGetNamedDest", c.get_named_dest) && find(lib, "cupsGetDests2", c.get_dests) &&
              find(lib, "cupsFreeDests", c.free_dests) && find(lib, "cupsCreateJob", c.create_job) &&
              find(lib, "cupsStartDocument", c.start_document) &&
              find(lib, "cupsWriteRequestData", c.write_request_data) &&
              find(lib, "cupsFinishDocument", c.finish_document) && find(lib, "cupsCancelJob2", c.cancel_job) &&
              find(lib, "cupsLastError", c.last_error) && find(lib, "cupsSetPasswordCB2", c.set_password_cb);
    if (!ok) return nullptr;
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

// How far the worker's piece of business has come, shared by the worker
// and the program's thread. Each request (the library's load, the
// connection, a look-up, the job's creation, a write, the close) is given
// kSpoolerWaitMs from its start; the program's thread waits for the worker
// until the current request's deadline and then leaves it behind, raising
// the cancel flag so that the library's own waits end too.
class Progress {
 public:
  // The next request starts: its time runs from now.
  void next_request() { deadline_ms_.store(now_ms() + kSpoolerWaitMs); }
  long long deadline_ms() const { return deadline_ms_.load(); }
  // The program's thread has stopped waiting for the worker.
  void leave() { std::atomic_ref<int>(cancel_).store(1); }
  bool left() const { return std::atomic_ref<int>(cancel_).load() != 0; }
  // The flag the library's connect loop reads at every turn.
  int* cancel_flag() { return &cancel_; }

 private:
  std::atomic<long long> deadline_ms_{0};
  alignas(std::atomic_ref<int>::required_alignment) mutable int cancel_ = 0;
};

// One connection to the spooler for one piece of work. The library's
// timeout callback ends a request that has waited past its deadline, or
// whose worker has been left behind.
class Session {
 public:
  Session(const Cups& c, Progress& progress) : cups_(c), progress_(progress) {
    wait();
    http_ = c.connect(c.server(), c.port(), nullptr, AF_UNSPEC, c.encryption(), 1, kSpoolerWaitMs,
                      progress.cancel_flag());
    if (!http_) {
      check();
      // A connection refused, or no spooler at that name: none to print on.
      if (errno == ETIMEDOUT || now_ms() >= progress_.deadline_ms()) raise_error(ErrorCode::kDeviceTimeout);
      raise_error(ErrorCode::kDeviceUnavailable);
    }
    c.set_timeout(http_, kSpoolerTickSeconds, on_tick, this);
  }
  ~Session() {
    if (http_) cups_.close(http_);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  http_t* http() const { return http_; }
  // The next request starts: its time runs from now.
  void wait() { progress_.next_request(); }
  // After a request that failed: the timeout that ended it.
  void check() const {
    if (timed_out_ || progress_.left()) raise_error(ErrorCode::kDeviceTimeout);
  }

 private:
  // Nonzero: go on waiting.
  static int on_tick(http_t*, void* data) {
    auto* self = static_cast<Session*>(data);
    if (!self->progress_.left() && now_ms() < self->progress_.deadline_ms()) return 1;
    self->timed_out_ = true;
    return 0;
  }

  const Cups& cups_;
  Progress& progress_;
  http_t* http_ = nullptr;
  bool timed_out_ = false;
};

// Set once the worker's load of the library has returned (or failed).
std::atomic<bool> g_load_returned{false};

// A load that never returns holds the loader's lock, which the process's
// exit takes too (to run the libraries' own finalizers): a program that
// has left such a load behind ends without them.
void end_past_a_stuck_load() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  on_exit(
      [](int status, void*) {
        std::fflush(nullptr);
        _exit(status);
      },
      nullptr);
}

// Runs work on a worker thread of its own, the library's load included,
// and waits for it through the one wait. An ending signal ends the wait
// (SignalExit), and so does a request past its deadline ("Device
// timeout"); either way the worker is left behind to end with the
// process. What work throws is thrown here.
template <typename T>
T on_worker(std::function<T(const Cups&, Progress&)> work) {
  struct Shared {
    int done[2] = {-1, -1};
    Progress progress;
    std::atomic<bool> finished{false};
    T result{};
    std::exception_ptr error;
    ~Shared() {
      for (int fd : done)
        if (fd >= 0) ::close(fd);
    }
  };
  auto shared = std::make_shared<Shared>();
  if (pipe2(shared->done, O_CLOEXEC) != 0) raise_error(ErrorCode::kDeviceIoError);
  shared->progress.next_request();  // the library's load, the first time
  try {
    WorkerSignalMask mask;
    std::thread([shared, work = std::move(work)] {
      try {
        const Cups* c = cups();
        g_load_returned.store(true);
        if (!c) raise_error(ErrorCode::kDeviceUnavailable);
        // The library's settings are its threads' own: no password is
        // asked for on this one either.
        c->set_password_cb(no_password, nullptr);
        shared->result = work(*c, shared->progress);
      } catch (...) {
        shared->error = std::current_exception();
      }
      shared->finished.store(true, std::memory_order_release);
      char byte = 1;
      [[maybe_unused]] ssize_t n = ::write(shared->done[1], &byte, 1);
    }).detach();
  } catch (const std::system_error&) {
    raise_error(ErrorCode::kDeviceIoError);
  }
  try {
    while (!wait_for(shared->done[0], POLLIN, shared->progress.deadline_ms()) ||
           !shared->finished.load(std::memory_order_acquire)) {
      // The worker may have started its next request meanwhile.
      if (now_ms() >= shared->progress.deadline_ms()) raise_error(ErrorCode::kDeviceTimeout);
    }
  } catch (...) {
    shared->progress.leave();
    if (!g_load_returned.load()) end_past_a_stuck_load();
    throw;
  }
  if (shared->error) std::rethrow_exception(shared->error);
  return std::move(shared->result);
}

// The destination printer `number` stands for; "" when there is none.
std::string destination(const Cups& c, Progress& progress, int number) {
  Session session(c, progress);
  if (number == 1) {
    cups_dest_t* dest = c.get_named_dest(session.http(), nullptr, nullptr);
    if (!dest) {
      session.check();
      return "";
    }
    std::string name = dest->name;
    c.free_dests(1, dest);
    return name;
  }
  cups_dest_t* dests = nullptr;
  int n = c.get_dests(session.http(), &dests);
  std::vector<std::string> others;
  for (int i = 0; i < n; ++i)
    if (!dests[i].is_default && !dests[i].instance) others.emplace_back(dests[i].name);
  c.free_dests(n, dests);
  if (n <= 0) session.check();
  std::size_t index = static_cast<std::size_t>(number - 2);
  return index < others.size() ? others[index] : "";
}

// A request refused or not answered: the job is cancelled where the
// spooler still answers, and the failure raised.
[[noreturn]] void refused(const Cups& c, Session& session, const std::string& dest, int job,
                          const std::source_location& where = std::source_location::current()) {
  ipp_status_t status = c.last_error();
  // A spooler that did not answer: no further request.
  session.check();
  if (job > 0) {
    session.wait();
    c.cancel_job(session.http(), dest.c_str(), job, 0);
  }
  raise_error(printer_error(status), where);
}

// Sends bytes to dest as one plain-text job.
void send_job(const Cups& c, Progress& progress, const std::string& dest, const std::string& bytes) {
  const char* title = program_invocation_short_name;
  Session session(c, progress);
  http_t* http = session.http();
  int job = c.create_job(http, dest.c_str(), title, 0, nullptr);
  if (job <= 0) refused(c, session, dest, 0);
  session.wait();
  if (c.start_document(http, dest.c_str(), job, title, CUPS_FORMAT_TEXT, 1) != HTTP_STATUS_CONTINUE)
    refused(c, session, dest, job);
  session.wait();
  if (!bytes.empty() && c.write_request_data(http, bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE)
    refused(c, session, dest, job);
  session.wait();
  if (c.finish_document(http, dest.c_str()) >= IPP_STATUS_ERROR_BAD_REQUEST) refused(c, session, dest, job);
}

// One pass, kept until it closes and then sent as one plain-text job.
class SpoolerJob : public ByteSink {
 public:
  explicit SpoolerJob(std::string dest) : dest_(std::move(dest)) {}
  void write(std::string_view bytes) override { bytes_ += bytes; }
  void close() override {
    // The work owns what it sends: it may outlive this pass.
    on_worker<bool>([dest = dest_, bytes = std::move(bytes_)](const Cups& c, Progress& progress) {
      send_job(c, progress, dest, bytes);
      return true;
    });
  }
  void abandon() override { bytes_.clear(); }

 private:
  std::string dest_;
  std::string bytes_;
};

}  // namespace

std::unique_ptr<ByteSink> PosixDevices::open_printer(int number) {
  if (number < 1 || number > 3) raise_error(ErrorCode::kDeviceUnavailable);
  std::string dest = on_worker<std::string>(
      [number](const Cups& c, Progress& progress) { return destination(c, progress, number); });
  if (dest.empty()) raise_error(ErrorCode::kDeviceUnavailable);
  return std::make_unique<SpoolerJob>(std::move(dest));
}

}  // namespace verse
