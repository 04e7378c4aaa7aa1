/*
 * Runs PosixDevices against the real file system and checks what a pass leaves behind. The Files
 * fixture gives each test a new folder; save makes a whole pass through open, write and close, and
 * slurp and entries then show the bytes and any leftover temporary file. The cases cover how
 * failures map to errors, how an old file survives a failed pass, and the names that must be
 * written straight or in place. Some need root or a particular file system and skip themselves
 * elsewhere. Limits, umask and current folder belong to the whole process, so tests that change
 * them put them back.
 */
#include "platform/devices_posix.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/signals.h"
#include "platform/system_clock.h"
#include "platform/terminal_modes.h"
#include "tests/fakes.h"

namespace verse {
namespace {

// A file that cannot be opened reads as an empty string, so a missing file and an empty one look
// alike here; entries tells them apart.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void put(const std::string& path, std::string_view bytes) {
  // The stream is a temporary that closes at the end of this statement, so the bytes are in the
  // file before the next step of a test.
  std::ofstream(path, std::ios::binary) << bytes;
}

using verse::testing::error_of;

// Sets or clears the immutable flag: a read-only file even for root.
bool set_immutable(const std::string& path, bool on) {
  // O_NONBLOCK keeps the open from waiting if the path is a FIFO. Reading rights are enough to
  // change the flags.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return false;
  long flags = 0;
  bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  // Only the one bit changes and the file's other flags are kept. If they could not be read, ok is
  // false and nothing is set.
  flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~static_cast<long>(FS_IMMUTABLE_FL));
  ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  close(fd);
  return ok;
}

class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/verse-files-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override {
    // An immutable file or folder resists rm even for root, so the flags must come off before the
    // folder is removed.
    for (const std::string& p : immutable) set_immutable(p, false);
    std::string cmd = "rm -rf '" + dir + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }
  std::string path(std::string_view name) const { return dir + "/" + std::string(name); }
  // Names in the folder, temporary files included.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    DIR* d = opendir(dir.c_str());
    while (dirent* e = readdir(d)) {
      std::string n = e->d_name;
      if (n != "." && n != "..") names.push_back(n);
    }
    closedir(d);
    // readdir gives names in no fixed order; sorted, they can be compared with a literal list.
    std::sort(names.begin(), names.end());
    return names;
  }
  // Makes path read-only in a way that holds for root too; false if it cannot.
  bool read_only(const std::string& p) {
    // Mode bits stop an ordinary user but not root, who needs the immutable flag instead.
    if (geteuid() != 0) return chmod(p.c_str(), 0555) == 0;
    if (!set_immutable(p, true)) return false;
    // Recorded only after the flag is set, so TearDown clears just what was changed.
    immutable.push_back(p);
    return true;
  }
  // If the write raises, close is skipped and the sink is destroyed on the way out, which drops
  // the pass.
  void save(const std::string& name, std::string_view bytes) {
    auto sink = devices.open_file(name);
    sink->write(bytes);
    sink->close();
  }

  std::string dir;
  std::vector<std::string> immutable;
  PosixDevices devices;
};

TEST_F(Files, FailuresMapToTheTablesErrors) {
  mkdir(path("folder").c_str(), 0755);
  put(path("plain"), "x");
  struct Case {
    std::string name;
    ErrorCode error;
  } cases[] = {
      {path("missing/poem.txt"), ErrorCode::kPathNotFound},
      {path("plain/poem.txt"), ErrorCode::kPathNotFound},
      {path("folder"), ErrorCode::kPathFileAccessError},
      {path(std::string(NAME_MAX + 1, 'N')), ErrorCode::kBadFileName},
      {path("folder/"), ErrorCode::kPathFileAccessError},
      {path("new/"), ErrorCode::kBadFileName},
      {std::string("A\0B", 3), ErrorCode::kBadFileName},
  };
  for (const Case& c : cases)
    EXPECT_EQ(error_of([&] { devices.open_file(c.name); }), static_cast<int>(c.error)) << c.name;
  // None of the refused names left a file or a temporary behind.
  EXPECT_EQ(entries(), (std::vector<std::string>{"folder", "plain"}));
}

// What the report says for each failure the system can give a file pass,
// by what the failure means for the user.
TEST_F(Files, SystemErrorsGiveTheReportsMessages) {
  // Handing errno values straight to file_error covers failures that are hard to bring about on a
  // real disk.
  struct Case {
    int err;
    std::string_view message;
  } cases[] = {
      // a folder in the name does not exist
      {ENOENT, "Path not found"},
      {ENOTDIR, "Path not found"},
      // the name is a folder or a file that may not be written, or no file can be made there
      {EISDIR, "Path/File access error"},
      {EACCES, "Path/File access error"},
      {EPERM, "Path/File access error"},
      // the disk is write-protected, or the file is in use elsewhere
      {EROFS, "Permission denied"},
      {ETXTBSY, "Permission denied"},
      {EBUSY, "Permission denied"},
      // a name the file system cannot take
      {ENAMETOOLONG, "Bad file name"},
      {EINVAL, "Bad file name"},
      {EILSEQ, "Bad file name"},
      {ELOOP, "Bad file name"},
      // the disk fills while the file is written
      {ENOSPC, "Disk full"},
      {EDQUOT, "Disk full"},
      {EFBIG, "Disk full"},
      // the system's limits on open files are reached
      {EMFILE, "Too many files"},
      {ENFILE, "Too many files"},
      // any other failure of the disk
      {EIO, "Device I/O error"},
      {EXDEV, "Device I/O error"},
      {ENXIO, "Device I/O error"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(error_message(static_cast<int>(file_error(c.err))), c.message) << std::strerror(c.err);
}

TEST_F(Files, ReadOnlyFileAndFolderAreRefused) {
  // Each save runs whole inside error_of, so the refusal may come at open, write or close.
  put(path("locked.txt"), "OLD");
  mkdir(path("shut").c_str(), 0755);
  if (!read_only(path("locked.txt")) || !read_only(path("shut")))
    GTEST_SKIP() << "this file system cannot make a file read-only for root (no immutable flag)";
  EXPECT_EQ(error_of([&] { save(path("locked.txt"), "NEW"); }),
            static_cast<int>(ErrorCode::kPathFileAccessError));
  EXPECT_EQ(error_of([&] { save(path("shut/poem.txt"), "NEW"); }),
            static_cast<int>(ErrorCode::kPathFileAccessError));
  EXPECT_EQ(slurp(path("locked.txt")), "OLD");
}

TEST_F(Files, AFileNoOneMayWriteIsRefusedWhoeverRunsTheProgram) {
  put(path("old.txt"), "THE OLD POEM\r\n");
  // Root could open a file of mode 0444 for writing, so a refusal by the system is not enough
  // here: the mode itself has to count. The link must lead to the same answer as the file it
  // points to.
  ASSERT_EQ(chmod(path("old.txt").c_str(), 0444), 0);
  symlink("old.txt", path("link.txt").c_str());
  for (const char* name : {"old.txt", "link.txt"})
    EXPECT_EQ(error_of([&] { save(path(name), "NEW"); }), static_cast<int>(ErrorCode::kPathFileAccessError))
        << name;
  EXPECT_EQ(slurp(path("old.txt")), "THE OLD POEM\r\n");
  struct stat st {};
  stat(path("old.txt").c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0444u);
  EXPECT_EQ(entries(), (std::vector<std::string>{"link.txt", "old.txt"}));
  // Any write bit makes it writable (to root, a group's bit too).
  chmod(path("old.txt").c_str(), geteuid() == 0 ? 0464 : 0644);
  save(path("old.txt"), "NEW");
  EXPECT_EQ(slurp(path("old.txt")), "NEW");
}

TEST_F(Files, AReadOnlyFileSystemIsPermissionDenied) {
  std::string ro = path("ro");
  mkdir(ro.c_str(), 0755);
  if (mount("tmpfs", ro.c_str(), "tmpfs", MS_RDONLY, "size=64k") != 0)
    GTEST_SKIP() << "cannot mount a read-only file system here (needs root): " << std::strerror(errno);
  int error = error_of([&] { save(ro + "/poem.txt", "NEW"); });
  // Unmounted before the check, because TearDown could not remove the folder while something is
  // mounted in it.
  umount(ro.c_str());
  EXPECT_EQ(error, static_cast<int>(ErrorCode::kPermissionDenied));
}

TEST_F(Files, DevFullIsDiskFull) {
  // Linux opens /dev/full normally and fails writes to it with ENOSPC. As a device it is written
  // straight, with no temporary file.
  EXPECT_EQ(error_of([&] { save("/dev/full", std::string(10000, 'X')); }),
            static_cast<int>(ErrorCode::kDiskFull));
}

TEST_F(Files, AFailingSaveLeavesTheOldFileAsItWas) {
  std::string old = "THE OLD POEM\r\nKEPT BYTE FOR BYTE\r\n";
  put(path("poem.txt"), old);
  // The file size limit makes the write fail part of the way through.
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = 10;
  // Passing the size limit raises SIGXFSZ, which would end the process by default. Ignored, it
  // lets the write fail with EFBIG, which maps to "Disk full".
  auto old_handler = signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  auto sink = devices.open_file(path("poem.txt"));
  // With a limit of 10 bytes, a write of 100 cannot complete.
  int error = error_of([&] { sink->write(std::string(100, 'N')); });
  int at_close = error_of([&] { sink->close(); });  // never a success after that
  // The limit holds for the whole process, so it is lifted before the checks, whose output may
  // itself go to a file.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, old_handler);
  EXPECT_EQ(error, static_cast<int>(ErrorCode::kDiskFull));
  EXPECT_EQ(at_close, error);
  EXPECT_EQ(slurp(path("poem.txt")), old);
  EXPECT_EQ(entries(), std::vector<std::string>{"poem.txt"});
}

TEST_F(Files, AFailureAtCloseIsReported) {
  put(path("poem.txt"), "OLD");
  auto sink = devices.open_file(path("poem.txt"));
  sink->write("NEW");
  // The name became a folder meanwhile: the rename at close must fail.
  ASSERT_EQ(unlink(path("poem.txt").c_str()), 0);
  ASSERT_EQ(mkdir(path("poem.txt").c_str(), 0755), 0);
  put(path("poem.txt/inside"), "x");
  EXPECT_EQ(error_of([&] { sink->close(); }), static_cast<int>(ErrorCode::kPathFileAccessError));
  // Only the folder that took the name is left: the failed close also removed its temporary file.
  EXPECT_EQ(entries(), std::vector<std::string>{"poem.txt"});
}

TEST_F(Files, AnAbandonedPassLeavesNothing) {
  put(path("poem.txt"), "OLD");
  auto sink = devices.open_file(path("poem.txt"));
  sink->write("HALF");
  sink->abandon();
  // The name is new, so after the drop no file may exist under it.
  auto fresh = devices.open_file(path("new.txt"));
  fresh->write("HALF");
  fresh.reset();  // dropped without close: the same
  EXPECT_EQ(slurp(path("poem.txt")), "OLD");
  EXPECT_EQ(entries(), std::vector<std::string>{"poem.txt"});
}

TEST_F(Files, ALongerOldFileLeavesNoTraceAndKeepsItsPermissions) {
  // The old text is 5000 bytes and the new one 7, so any part of the old left behind would show.
  // Mode 0640 shows that the replacement takes over the old file's permissions.
  put(path("poem.txt"), std::string(5000, 'O'));
  chmod(path("poem.txt").c_str(), 0640);
  save(path("poem.txt"), "SHORT\r\n");
  EXPECT_EQ(slurp(path("poem.txt")), "SHORT\r\n");
  struct stat st {};
  stat(path("poem.txt").c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(entries(), std::vector<std::string>{"poem.txt"});
}

TEST_F(Files, ANewFileTakesTheUmask) {
  // A new file asks for 0666, and a umask of 022 takes the write bits of group and others away,
  // which leaves 0644.
  mode_t mask = umask(022);
  save(path("new.txt"), "A\r\n");
  umask(mask);
  struct stat st {};
  stat(path("new.txt").c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  EXPECT_EQ(slurp(path("new.txt")), "A\r\n");
}

TEST_F(Files, ASymbolicLinkIsWrittenThrough) {
  mkdir(path("real").c_str(), 0755);
  put(path("real/target.txt"), "OLD");
  // A relative target counts from the folder the link is in, not from the current one. The second
  // link points to a file that does not exist yet, and saving must create it there.
  symlink("real/target.txt", path("link.txt").c_str());
  symlink("real/later.txt", path("dangling.txt").c_str());
  save(path("link.txt"), "NEW");
  save(path("dangling.txt"), "MADE");
  EXPECT_EQ(slurp(path("real/target.txt")), "NEW");
  EXPECT_EQ(slurp(path("real/later.txt")), "MADE");
  struct stat st {};
  // lstat looks at the link itself. A rename over the link's own name would have put a regular
  // file in its place.
  lstat(path("link.txt").c_str(), &st);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST_F(Files, ARelativeNameIsFromTheCurrentFolder) {
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  save("poem.txt", "HERE");
  ASSERT_EQ(chdir(here), 0);
  EXPECT_EQ(slurp(path("poem.txt")), "HERE");
}

TEST_F(Files, AFifoIsWrittenStraight) {
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0644), 0);
  // The reader is opened first, and without blocking, so that it does not wait for a writer and
  // the save finds someone at the other end.
  int reader = open(path("fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  save(path("fifo"), "THROUGH");
  // The buffer starts as zeros and is larger than the 7 bytes expected, so it can be read as a
  // string.
  char buf[16] = {};
  EXPECT_EQ(read(reader, buf, sizeof buf), 7);
  close(reader);
  EXPECT_EQ(std::string(buf), "THROUGH");
  struct stat st {};
  lstat(path("fifo").c_str(), &st);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(Files, AFifoNobodyReadsFailsAtOnce) {
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0644), 0);
  // A blocking open for writing would wait until a reader came. The save must raise error 57
  // instead.
  EXPECT_EQ(error_of([&] { save(path("fifo"), "LOST"); }), 57);
}

TEST_F(Files, ASaveToAFullFifoEndsAtASignalRecordedJustBefore) {
  TerminalModes modes;
  SignalWatch signals(modes);
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0644), 0);
  int reader = open(path("fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  auto sink = PosixDevices().open_file(path("fifo"));
  int filler = open(path("fifo").c_str(), O_WRONLY | O_NONBLOCK);
  // Fills the pipe until a write without blocking fails, so the sink's write finds no room.
  while (write(filler, std::string(4096, 'F').data(), 4096) > 0) {
  }
  // The signal arrives before the write begins. A write that watched only for signals arriving
  // while it waits would miss it and hang.
  kill(getpid(), SIGTERM);
  // Should the write block, a second signal ends it after a while.
  std::promise<void> done;
  // pthread_self is evaluated here, in the test's own thread, so the rescue signal goes to the
  // thread that may be stuck in the write.
  std::thread rescue([main = pthread_self(), ended = done.get_future()] {
    if (ended.wait_for(std::chrono::seconds(3)) == std::future_status::timeout) pthread_kill(main, SIGUSR1);
  });
  long long start = now_ms();
  int signo = 0;
  try {
    sink->write("LATE");
  } catch (const SignalExit& e) {
    signo = e.signal;
  }
  long long waited = now_ms() - start;
  // Releases the helper thread at once; without it the join would last until the three seconds ran
  // out.
  done.set_value();
  rescue.join();
  EXPECT_EQ(signo, SIGTERM);
  // The rescue comes only after 3000 ms, so a wait below 1000 proves that the first signal ended
  // the write.
  EXPECT_LT(waited, 1000) << "the write waited for another signal";
  sink->abandon();
  close(filler);
  close(reader);
}

TEST_F(Files, AFileThatCannotBeReplacedIsWrittenInPlace) {
  // Another name links to it: both names see the new poem.
  put(path("poem.txt"), "AN OLD AND LONGER POEM");
  // A rename would tie poem.txt to a new file and leave also.txt with the old text. The old text
  // is longer, so writing in place must also cut the file to its new length.
  ASSERT_EQ(link(path("poem.txt").c_str(), path("also.txt").c_str()), 0);
  save(path("poem.txt"), "NEW");
  EXPECT_EQ(slurp(path("also.txt")), "NEW");
  // A folder that takes no new files: the file in it is still written.
  ASSERT_EQ(mkdir(path("sub").c_str(), 0755), 0);
  put(path("sub/poem.txt"), "AN OLD AND LONGER POEM");
  if (!read_only(path("sub"))) GTEST_SKIP() << "cannot make a folder read-only here";
  // No temporary file can be made in this folder, but the file itself is still writable, so the
  // save has to go straight into it.
  save(path("sub/poem.txt"), "NEW");
  EXPECT_EQ(slurp(path("sub/poem.txt")), "NEW");
}

TEST(Printer, NoSpoolerIsDeviceUnavailable) {
  // Points the CUPS library at a socket that does not exist, so the result does not depend on the
  // printers of the machine running the test.
  setenv("CUPS_SERVER", "/nonexistent/verse-cups.sock", 1);
  PosixDevices devices;
  for (int n : {1, 2, 3})
    EXPECT_EQ(error_of([&] { devices.open_printer(n); }), static_cast<int>(ErrorCode::kDeviceUnavailable)) << n;
}

}  // namespace
}  // namespace verse
