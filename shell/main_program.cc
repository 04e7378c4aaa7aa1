// The real program: the terminal or plain input and output, the system's
// clock, spooler and files. Whatever way the run ends, the terminal is put
// back as it was before anything is written after it; an ending signal
// then ends the process the way that signal does, and a standard output
// that cannot be written ends it with a line on standard error and status 1.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "shell/program.h"
#include "platform/devices_posix.h"
#include "platform/signals.h"
#include "platform/system_clock.h"
#include "platform/terminal_display.h"
#include "platform/terminal_keyboard.h"
#include "platform/terminal_modes.h"

namespace verse {

namespace {

// A standard descriptor that whoever started us left closed is opened on
// /dev/null before anything else is opened: the first descriptor the
// program opens (the signal pipe) would otherwise take its number and be
// read as the keyboard or written as the screen.
void open_closed_standard_descriptors() {
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number: fd itself, as the ones below it are open.
    int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) {
      dup2(opened, fd);
      close(opened);
    }
  }
}

struct Terminal {
  TerminalModes modes;
  SignalWatch signals{modes};
  std::unique_ptr<TerminalDisplay> terminal_display;
  std::unique_ptr<PlainDisplay> plain_display;
  std::unique_ptr<TerminalKeyboard> terminal_keyboard;
  std::unique_ptr<StreamKeyboard> stream_keyboard;
  Display* display = nullptr;
  Keyboard* keyboard = nullptr;

  explicit Terminal(Screen& screen) {
    if (isatty(STDOUT_FILENO)) {
      terminal_display = std::make_unique<TerminalDisplay>(STDOUT_FILENO, modes);
      display = terminal_display.get();
    } else {
      plain_display = std::make_unique<PlainDisplay>(STDOUT_FILENO);
      display = plain_display.get();
    }
    std::function<void()> repaint;
    if (terminal_display)
      repaint = [this, &screen] {
        terminal_display->resized();
        terminal_display->show(screen);
      };
    if (isatty(STDIN_FILENO)) {
      terminal_keyboard = std::make_unique<TerminalKeyboard>(STDIN_FILENO, modes, signals);
      terminal_keyboard->on_resize = repaint;
      keyboard = terminal_keyboard.get();
    } else {
      stream_keyboard = std::make_unique<StreamKeyboard>(STDIN_FILENO, &signals);
      stream_keyboard->on_resize = repaint;
      keyboard = stream_keyboard.get();
    }
    // Stopping gives the terminal back; only a program that took it
    // handles the stop signals.
    if (modes.terminal() >= 0) signals.watch_stops();
  }

  // The normal end: what is pending written, the terminal back to the
  // normal screen and modes, then the lines that must stay readable (the
  // error report) written there. Throws as write_all does.
  void finish() {
    if (plain_display) plain_display->flush();
    modes.restore();
    if (terminal_display) {
      std::string lines;
      for (const std::string& line : terminal_display->kept()) lines += line + "\n";
      write_all(STDOUT_FILENO, lines);
    }
  }

  // Any other end (a signal, a failed output): the terminal given back,
  // nothing more written to an output that may not take it.
  void give_back() {
    if (plain_display) plain_display->drop();
    modes.restore();
  }
};

}  // namespace

int main_program(const Style& style, const WordTable& table) {
  open_closed_standard_descriptors();
  Screen screen;
  Terminal terminal(screen);
  SystemClock clock;
  PosixDevices devices;
  Engine engine(table, clock);
  Platform platform{screen, *terminal.display, *terminal.keyboard, devices, clock};
  int signo = 0;
  std::string failure;
  try {
    try {
      run_program(style, engine, platform);
    } catch (const EndOfInput&) {
    }
    terminal.finish();
  } catch (const SignalExit& e) {
    signo = e.signal;
  } catch (const OutputFailed& e) {
    failure = std::string("cannot write standard output: ") + std::strerror(e.error);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  terminal.give_back();
  if (!failure.empty()) {
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(style.program.size()), style.program.data(),
                 failure.c_str());
    return 1;
  }
  if (signo != 0) {
    // The end that signal gives (a reader gone: SIGPIPE). Where whoever
    // started us ignores it, the status says it.
    signal(signo, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signo);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signo);
    return 128 + signo;
  }
  return 0;
}

}  // namespace verse
