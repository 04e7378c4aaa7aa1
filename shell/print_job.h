// The printer passes of a run, by the style's print-job policy: each pass a
// job of its own through the output channel, or every pass of the run into
// one job on the first printer, opened by the first pass and sent when the
// program ends.
#pragma once

#include <functional>
#include <memory>

#include "platform/channel.h"
#include "platform/devices.h"
#include "platform/out.h"

namespace verse {

enum class PrintJobs {
  kOnePerPass,    // "LPT1:" opened and closed by every printer pass
  kOneForTheRun,  // the first printer written directly, one job to the end
};

class PrintJob {
 public:
  PrintJob(PrintJobs jobs, OutputChannel& channel, Devices& devices)
      : jobs_(jobs), channel_(channel), devices_(devices) {}

  // One printer pass: `copy` writes the poem to the Out it is handed.
  void pass(const std::function<void(Out&)>& copy);
  // The program ends: a run's open job is sent; a failure to send it raises.
  void end_run();
  // The program fails or is stopped: what the run printed is still sent, and
  // a failure to send it is not reported (the run is ending on another).
  void abandon();

 private:
  PrintJobs jobs_;
  OutputChannel& channel_;
  Devices& devices_;
  std::unique_ptr<PrinterStream> run_job_;
};

}  // namespace verse
