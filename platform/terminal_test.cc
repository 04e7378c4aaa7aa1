/*
 * Checks plain and full-screen output, key input, mode changes and signal handling against real
 * kernel objects: pipes, /dev/full, pseudo-terminals and forked children. Output is read back from
 * the far end of a pipe or pty, and terminal modes are compared as byte snapshots taken before and
 * after. Signal tests set up a SignalWatch before the signal is sent to the test process itself.
 * Cases that end a process run in a child; the parent waits for it, then examines its status and
 * what it left on the terminal.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/keys.h"
#include "platform/signals.h"
#include "platform/terminal_display.h"
#include "platform/terminal_keyboard.h"
#include "platform/terminal_modes.h"

namespace verse {
namespace {

// What the full screen sends the terminal on the way in (the alternate
// screen, autowrap off, keypad transmit mode) and on every way out.
constexpr std::string_view kScreenOn = "\x1b[?1049h\x1b[?7l\x1b[?1h\x1b=";
// The alternate screen is left last, after attributes, cursor, keypad and autowrap are reset.
// Tests compare these bytes exactly, so their order counts.
constexpr std::string_view kScreenBack = "\x1b[0m\x1b[?25h\x1b[?1l\x1b>\x1b[?7h\x1b[?1049l";

// Owns both ends of a pipe. An end closed early is set to -1, so the destructor does not close a
// number that may since belong to another file.
struct Pipe {
  int fd[2];
  Pipe() { EXPECT_EQ(pipe(fd), 0); }
  ~Pipe() {
    for (int f : fd)
      if (f >= 0) close(f);
  }
  void send(std::string_view s) { write_all(fd[1], s); }
  void close_writer() {
    close(fd[1]);
    fd[1] = -1;
  }
  std::string take() {
    // The read loop ends only when no writer is left; with this end still open it would block
    // after the last byte.
    close_writer();
    std::string s;
    char buf[256];
    for (ssize_t n; (n = read(fd[0], buf, sizeof buf)) > 0;) s.append(buf, n);
    return s;
  }
};

TEST(PlainDisplay, WritesTextAndNewlinesOnly) {
  Pipe p;
  {
    // The inner scope destroys the display before take() reads, so all its text must have reached
    // the pipe by then.
    PlainDisplay d(p.fd[1]);
    Screen screen;
    d.text("BANNER");
    d.line_end();
    d.show(screen);
    d.beep();
    d.text("NAME? ");
    d.typed_line("FILE");
    d.line_end();
  }
  EXPECT_EQ(p.take(), "BANNER\nNAME? FILE\n");
}

// What write_all does when its output will not take the bytes.
int write_fails(int fd, std::string_view bytes) {
  try {
    write_all(fd, bytes);
  } catch (const SignalExit& e) {
    // Signals come back negative and errno values positive, so one int tells them apart, and 0
    // means all was written.
    return -e.signal;
  } catch (const OutputFailed& e) {
    return e.error;
  }
  return 0;
}

TEST(WriteAll, AnOutputThatTakesNothingEndsByTheSignalOrTheError) {
  TerminalModes modes;
  SignalWatch signals(modes);
  {
    // A pipe nobody reads: the write waits until an ending signal comes.
    Pipe p;
    // With one page of room and no reader, 100000 bytes cannot fit, so the write is sure to block.
    fcntl(p.fd[1], F_SETPIPE_SZ, 4096);
    std::thread later([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      // kill() addresses the whole process; raise() would aim the signal at this helper thread,
      // not at the one blocked in the write.
      kill(getpid(), SIGTERM);
    });
    EXPECT_EQ(write_fails(p.fd[1], std::string(100000, 'X')), -SIGTERM);
    later.join();
  }
  modes.restore();
  // A fresh watch for the second half: the SIGTERM above must not linger, as ending_signal() is
  // expected to be 0 below.
  SignalWatch again(modes);
  {
    // The reader has gone: SIGPIPE, and the system's own SIGPIPE for that
    // write is no signal from outside.
    Pipe p;
    close(p.fd[0]);
    p.fd[0] = -1;
    EXPECT_EQ(write_fails(p.fd[1], "LOST"), -SIGPIPE);
    EXPECT_EQ(ending_signal(), 0);
  }
  // Every write to /dev/full fails with ENOSPC, which gives an error that comes with no signal.
  int full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  EXPECT_EQ(write_fails(full, "LOST"), ENOSPC);
  close(full);
}

TEST(StreamKeyboard, EveryByteIsAKeyAndLineEndsAreOneEnter) {
  Pipe p;
  StreamKeyboard k(p.fd[0], nullptr);
  p.send("A\r");
  EXPECT_EQ(k.wait(), "A");
  EXPECT_EQ(k.wait(), "\r");
  EXPECT_EQ(k.poll(), "");
  // The first \n completes the \r already returned, so it yields nothing. The rest makes seven
  // keys: B, \r for the lone \n, ESC, [, A, \r, and one \r for the final \r\n. Escape sequences
  // are not decoded here.
  p.send("\nB\n\x1b[A\r\r\n");
  p.close_writer();
  std::string keys;
  for (int i = 0; i < 7; ++i) keys += k.wait();
  EXPECT_EQ(keys, "B\r\x1b[A\r\r");
  EXPECT_THROW(k.wait(), EndOfInput);
  EXPECT_THROW(k.poll(), EndOfInput);
}

// A pseudo-terminal: the keyboard reads the slave, the test types into
// the master.
struct Pty {
  int master = -1, slave = -1;
  Pty() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(master, 0);
    // The slave cannot be opened until it has been granted and unlocked, so these calls stay in
    // this order.
    grantpt(master);
    unlockpt(master);
    slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    EXPECT_GE(slave, 0);
  }
  ~Pty() {
    close(slave);
    close(master);
  }
  void type(std::string_view s) { write_all(master, s); }
};

std::string modes_of(int fd) {
  // Zeroed so that any bytes tcgetattr leaves alone are equal in every snapshot, which lets whole
  // structures be compared.
  termios t{};
  tcgetattr(fd, &t);
  return std::string(reinterpret_cast<const char*>(&t), sizeof t);
}

TEST(TerminalKeyboard, RawModeUndoneExactly) {
  Pty pty;
  std::string before = modes_of(pty.slave);
  {
    TerminalModes modes;
    SignalWatch signals(modes);
    TerminalKeyboard k(pty.slave, modes, signals);
    termios t{};
    tcgetattr(pty.slave, &t);
    // Without ISIG, Ctrl-C arrives as the byte \x03 and raises no signal; without ICRNL, Enter
    // stays \r.
    EXPECT_EQ(t.c_lflag & (ECHO | ICANON | ISIG), 0u);
    EXPECT_EQ(t.c_iflag & (IXON | ICRNL), 0u);
  }
  EXPECT_EQ(modes_of(pty.slave), before);
}

TEST(TerminalKeyboard, DecodesTypedAheadKeysInOrderAndTimesOutALoneEsc) {
  Pty pty;
  TerminalModes modes;
  SignalWatch signals(modes);
  TerminalKeyboard k(pty.slave, modes, signals);
  // Sent in one piece, so the decoder must find where the arrow sequence ends and keep b as the
  // next key. The final \x7f is expected as \x08.
  pty.type("a\x03\x1b[Ab\x7f");
  EXPECT_EQ(k.wait(), "a");
  EXPECT_EQ(k.wait(), "\x03");
  EXPECT_EQ(k.wait(), keys::extended(keys::kUp));
  EXPECT_EQ(k.poll(), "b");
  EXPECT_EQ(k.poll(), "\x08");
  EXPECT_EQ(k.poll(), "");
  pty.type("\x1b");
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(k.wait(), "\x1b");
  auto waited = std::chrono::steady_clock::now() - start;
  // The lower bound shows that a lone ESC is held back in case more of a sequence follows; the
  // loose upper one tolerates a slow machine.
  EXPECT_GE(waited, std::chrono::milliseconds(40));
  EXPECT_LT(waited, std::chrono::milliseconds(1000));
}

TEST(TerminalKeyboard, SignalFromOutsideEndsTheWait) {
  Pty pty;
  TerminalModes modes;
  SignalWatch signals(modes);
  TerminalKeyboard k(pty.slave, modes, signals);
  // Sent before wait() starts, so wait() must notice a signal that has already come, not just one
  // that interrupts it.
  kill(getpid(), SIGTERM);
  try {
    k.wait();
    ADD_FAILURE() << "no SignalExit";
  } catch (const SignalExit& e) {
    EXPECT_EQ(e.signal, SIGTERM);
  }
  modes.restore();
  struct sigaction now {};
  sigaction(SIGTERM, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
}

TEST(TerminalModes, GivenBackAndTakenAgain) {
  Pty pty;
  std::string before = modes_of(pty.slave);
  TerminalModes modes;
  modes.raw_mode(pty.slave);
  std::string raw = modes_of(pty.slave);
  // If raw mode changed nothing, the comparisons below would pass without proving anything.
  ASSERT_NE(raw, before);
  modes.suspend();
  EXPECT_EQ(modes_of(pty.slave), before);
  modes.resume();
  EXPECT_EQ(modes_of(pty.slave), raw);
  modes.suspend();
  modes.restore();  // given back already: nothing is undone twice
  EXPECT_EQ(modes_of(pty.slave), before);
}

// Reads what the terminal was sent.
std::string sent(const Pty& pty) {
  std::string out;
  char buf[8192];
  // The slave is still open, so a blocking read would hang once the output is drained. Reading
  // also consumes: each call returns just what was sent since the last one.
  fcntl(pty.master, F_SETFL, O_NONBLOCK);
  for (ssize_t n; (n = read(pty.master, buf, sizeof buf)) > 0;) out.append(buf, n);
  return out;
}

// Deeper and deeper until the stack runs out; `depth` never goes below 0.
int overflow_stack(int depth) {
  // The volatile frame and the addition after the call keep at least 1 KB per level on the stack;
  // a plain tail call could be turned into a loop that never overflows.
  volatile char frame[1024];
  frame[0] = static_cast<char>(depth);
  if (depth < 0) return 0;
  return overflow_stack(depth + 1) + frame[0];
}

TEST(SignalWatch, ACrashGivesTheTerminalBackAndEndsByItsSignal) {
  // 0 stands for a stack overflow, a SIGSEGV whose handler needs a stack of its own.
  for (int signo : {SIGSEGV, SIGABRT, 0}) {
    Pty pty;
    std::string before = modes_of(pty.slave);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      rlimit no_core{0, 0};
      setrlimit(RLIMIT_CORE, &no_core);
      TerminalModes modes;
      SignalWatch signals(modes);
      TerminalDisplay display(pty.slave, modes);
      TerminalKeyboard keyboard(pty.slave, modes, signals);
      if (signo == SIGSEGV) {
        // A real fault: a store to a page that may not be written.
        void* page = mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        *static_cast<volatile char*>(page) = 1;
      }
      if (signo == 0) {
        // With 1 MB of stack and over 1 KB a level, the recursion faults within about a thousand
        // calls.
        rlimit small_stack{1 << 20, 1 << 20};
        setrlimit(RLIMIT_STACK, &small_stack);
        volatile int start = 1;
        overflow_stack(start);
      }
      // The child must not return into the test runner. Should a fault above fail to kill it, this
      // SIGABRT differs from the expected SIGSEGV and the test fails.
      std::abort();
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << signo;
    EXPECT_EQ(WTERMSIG(status), signo == 0 ? SIGSEGV : signo);
    EXPECT_EQ(modes_of(pty.slave), before) << signo;
    // The parent's own slave descriptor keeps the pty usable after the child's death. Just the
    // tail is compared, since start-up output comes before it.
    std::string out = sent(pty);
    ASSERT_GE(out.size(), kScreenBack.size());
    EXPECT_EQ(out.substr(out.size() - kScreenBack.size()), kScreenBack) << signo;
  }
}

TEST(TerminalDisplay, TheFullScreenOnTheWayInAndBackOnEveryWayOut) {
  Pty pty;
  {
    TerminalModes modes;
    TerminalDisplay d(pty.slave, modes);
    Screen screen;
    d.show(screen);
    // A prefix check, because show() paints after the opening sequence; the suspend and resume
    // checks below are exact.
    EXPECT_EQ(sent(pty).rfind(kScreenOn, 0), 0u);
    // A stop gives the terminal back; a continue takes it again.
    modes.suspend();
    EXPECT_EQ(sent(pty), kScreenBack);
    modes.resume();
    EXPECT_EQ(sent(pty), kScreenOn);
    d.keep_after_exit("Out of DATA in module x");
    EXPECT_EQ(d.kept().size(), 1u);
  }
  std::string out = sent(pty);
  ASSERT_GE(out.size(), kScreenBack.size());
  EXPECT_EQ(out.substr(out.size() - kScreenBack.size()), kScreenBack);

  // Through exit(), with nothing destroyed.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Held by pointers that are not deleted, so no destructor runs in exit() and the terminal must
    // be given back some other way.
    static TerminalModes* modes = new TerminalModes;
    static TerminalDisplay* display = new TerminalDisplay(pty.slave, *modes);
    std::exit(display ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // Nothing was shown, so the exact match proves that each sequence was sent once and the way back
  // was not repeated.
  EXPECT_EQ(sent(pty), std::string(kScreenOn) + std::string(kScreenBack));
}

}  // namespace
}  // namespace verse
