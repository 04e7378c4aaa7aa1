#include "shell/program.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <utility>

#include "engine/errors.h"
#include "engine/text.h"
#include "platform/channel.h"
#include "platform/console.h"
#include "platform/signals.h"

namespace verse {

namespace {

// The way out of the shell's loop: the exit sequence or end of program.
struct ProgramEnd {};

class Shell {
 public:
  Shell(const Style& style, Engine& engine, Platform& platform)
      : style_(style),
        engine_(engine),
        platform_(platform),
        console_(platform.screen, platform.display, platform.keyboard),
        channel_(console_, platform.devices),
        print_job_(style.print_jobs, channel_, platform.devices) {}

  void run();

 private:
  // What follows a screen pass and its menu key.
  enum class Next { kScreenPass, kNewPoem };

  void poems();
  void start_sequence(bool first);
  Next serve();
  void screen_pass();
  void printer_pass();
  bool file_pass();  // false: an empty name
  void copy(Out& out, TitleSpacing spacing);
  [[noreturn]] void exit_sequence();
  void end_program();
  void report(const RunError& e);
  void error_report(std::string_view first_line);
  void set_colours() { console_.set_colours(kForeground, kBackground); }
  static void blank_lines(Out& out, int n) {
    for (int i = 0; i < n; ++i) out.write("", true);
  }

  const Style& style_;
  Engine& engine_;
  Platform& platform_;
  Console console_;
  OutputChannel channel_;
  PrintJob print_job_;
};

void Shell::run() {
  try {
    poems();
  } catch (const ProgramEnd&) {
    end_program();
  } catch (const EndOfInput&) {
    end_program();
  } catch (const RunError& e) {
    report(e);
  } catch (const BreakKey&) {
    // The line editor has written "*Break*" after the edited text.
    error_report("*Break*");
  } catch (const SignalExit&) {
    // What the run printed in its own job is sent; a pass cut short is not.
    channel_.abandon();
    print_job_.abandon();
    throw;
  }
  console_.refresh();  // what an error report wrote last
}

void Shell::poems() {
  for (bool first = true;; first = false) {
    start_sequence(first);
    console_.refresh();  // the banner stands while the poem is composed
    style_.compose(engine_);
    while (serve() == Next::kScreenPass) {
    }
  }
}

void Shell::start_sequence(bool first) {
  if (first && style_.colours_once) set_colours();
  if (first || !style_.clock_seed_once) engine_.clock_seed();
  if (!style_.colours_once) set_colours();
  bool quiet = first && style_.quiet_first_poem;
  if (!quiet) console_.clear();
  if (style_.reset) style_.reset();
  if (first && style_.dialogue) style_.dialogue(engine_, console_);
  if (style_.before_banner) style_.before_banner(engine_, console_);
  if (!quiet) {
    console_.move_cursor(style_.banner_at.row, style_.banner_at.column);
    console_.write(style_.banner, true);
  }
}

// One screen pass and the menu key; a copy is followed by another screen
// pass, "A" by a new poem, any other key by the exit sequence.
Shell::Next Shell::serve() {
  screen_pass();
  std::string key = upper_case(console_.wait_key());
  channel_.close();
  if (key == "A") return Next::kNewPoem;
  if (key == "P") {
    printer_pass();
    return Next::kScreenPass;
  }
  if (key == "S" && file_pass()) return Next::kScreenPass;
  exit_sequence();
}

void Shell::screen_pass() {
  console_.clear();
  Out* out = &channel_;
  channel_.open("SCRN:");
  if (style_.title && style_.title->empty() && !style_.default_title.empty())
    *style_.title = std::string(style_.default_title);
  if (style_.screen_draws) style_.screen_draws(engine_);
  blank_lines(*out, style_.title_spacing.before);
  out->write(style_.title ? *style_.title : std::string(), true);
  blank_lines(*out, style_.title_spacing.after);
  style_.write_body(*out);
  blank_lines(*out, style_.trailing_lines_screen);
  if (!style_.menu_through_channel && out == &channel_) {
    channel_.close();
    out = &console_;
  }
  blank_lines(*out, style_.menu_blank_lines);
  out->write(kMenuLine, true);
}

void Shell::printer_pass() {
  console_.clear();
  Place at = style_.printer_prompt_at;
  console_.move_cursor(at.row, at.column);
  console_.write("MAKE SURE PRINTER IS READY", true);
  console_.move_cursor(at.row + 1, at.column);
  console_.write("       PRESS <ENTER>", true);
  console_.wait_key();
  if (style_.clear_after_printer_key) console_.clear();
  if (style_.printing_at) {
    console_.move_cursor(style_.printing_at->row, style_.printing_at->column);
    console_.write("** PRINTING **", true);
  }
  console_.refresh();  // the spooler may keep us waiting
  print_job_.pass([this](Out& out) { copy(out, style_.title_spacing); });
}

bool Shell::file_pass() {
  console_.clear();
  console_.move_cursor(kSavePromptAt.row, kSavePromptAt.column);
  std::string name = console_.line_input("NAME OF FILE TO SAVE: ");
  if (name.empty()) return false;
  if (style_.saving_at) {
    console_.clear();
    console_.move_cursor(style_.saving_at->row, style_.saving_at->column);
    console_.write("** SAVING **", true);
  }
  console_.refresh();  // so may the file system
  channel_.open(name);
  copy(channel_, style_.file_title_spacing.value_or(style_.title_spacing));
  channel_.close();
  // The name may have been a terminal device, the program's own included.
  platform_.display.repaint();
  return true;
}

// A printer or file pass: the poem as the screen pass before it showed it.
void Shell::copy(Out& out, TitleSpacing spacing) {
  blank_lines(out, spacing.before);
  out.write(style_.title ? *style_.title : std::string(), true);
  blank_lines(out, spacing.after);
  style_.write_body(out);
  blank_lines(out, style_.trailing_lines_copy);
}

void Shell::exit_sequence() {
  channel_.close();
  console_.clear();
  throw ProgramEnd{};
}

// Every open channel closed (a file receives its last block), the run's
// print job sent; a failure there is still reported.
void Shell::end_program() {
  console_.refresh();  // the screen as the program leaves it, while the run's job is sent
  try {
    channel_.close();
    print_job_.end_run();
  } catch (const RunError& e) {
    report(e);
  }
}

// The error report: a line end, the message and where it happened.
void Shell::report(const RunError& e) {
  char address[16];
  std::snprintf(address, sizeof address, "%04X:%04X", e.address() >> 16, e.address() & 0xFFFF);
  std::string line =
      std::string(e.message()) + " in module " + std::string(style_.program) + " at address " + address;
  console_.write("", true);
  console_.write(line, true);
  error_report(line);
}

void Shell::error_report(std::string_view first_line) {
  // A failing pass leaves no half-written file: the named file stays as it was.
  channel_.abandon();
  print_job_.abandon();
  platform_.display.keep_after_exit(first_line);
  if (platform_.keyboard.redirected() || platform_.display.redirected()) return;
  console_.write("", true);
  console_.write("Hit any key to return to system", false);
  console_.refresh();
  if (platform_.error_pause_ms > 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(platform_.error_pause_ms));
  try {
    platform_.keyboard.discard();
    platform_.keyboard.wait();
  } catch (const EndOfInput&) {
  }
  console_.write("", true);
}

}  // namespace

void run_program(const Style& style, Engine& engine, Platform& platform) {
  Shell shell(style, engine, platform);
  shell.run();
}

}  // namespace verse
