// The real program: the terminal or plain input and output, the system's
// clock, spooler and files. Whatever way the run ends, the terminal is put
// back as it was before anything is written after it; an ending signal
// then ends the process the way that signal does.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "engine/clock.h"
#include "engine/engine.h"
#include "shell/program.h"
#include "platform/devices_posix.h"
#include "platform/terminal.h"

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
  }

  // Back to the normal screen and modes, then the lines that must stay
  // readable (the error report) written there.
  void restore() {
    if (plain_display) plain_display->flush();
    modes.restore();
    if (terminal_display) {
      std::string lines;
      for (const std::string& line : terminal_display->kept()) lines += line + "\n";
      write_all(STDOUT_FILENO, lines);
    }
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
  int status = 0;
  int signo = 0;
  try {
    status = run_program(style, engine, platform);
  } catch (const SignalExit& e) {
    signo = e.signal;
  } catch (const EndOfInput&) {
  } catch (const std::exception& e) {
    terminal.restore();
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(style.program.size()), style.program.data(), e.what());
    return 1;
  }
  terminal.restore();
  if (signo != 0) {
    signal(signo, SIG_DFL);
    ::raise(signo);
  }
  return status;
}

}  // namespace verse
