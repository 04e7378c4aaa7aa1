#include "shell/print_job.h"

#include <utility>

#include "engine/errors.h"
#include "platform/signals.h"

namespace verse {

void PrintJob::pass(const std::function<void(Out&)>& copy) {
  if (jobs_ == PrintJobs::kOnePerPass) {
    channel_.open("LPT1:");
    copy(channel_);
    channel_.close();
    return;
  }
  if (!run_job_) run_job_ = std::make_unique<PrinterStream>(devices_.open_printer(1), false);
  copy(*run_job_);
}

void PrintJob::end_run() {
  if (run_job_) std::exchange(run_job_, nullptr)->close();
}

void PrintJob::abandon() {
  try {
    // The run's job still goes out when the program is ending by a signal.
    OnTheWayOut going_out;
    end_run();
  } catch (const RunError&) {
  }
}

}  // namespace verse
