// Files for the file pass. A regular file is saved whole or not at all:
// the bytes go to a temporary file beside it, which is synced and renamed
// over the name only when the pass closes; any failure removes the
// temporary file and leaves the named file untouched.
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/devices_posix.h"
#include "platform/signals.h"

namespace verse {

ErrorCode file_error(int err) {
  switch (err) {
    case ENOENT: case ENOTDIR: return ErrorCode::kPathNotFound;
    case EISDIR: case EACCES: case EPERM: return ErrorCode::kPathFileAccessError;
    case EROFS: case ETXTBSY: case EBUSY: return ErrorCode::kPermissionDenied;
    case ENAMETOOLONG: case EINVAL: case EILSEQ: case ELOOP: return ErrorCode::kBadFileName;
    case ENOSPC: case EDQUOT: case EFBIG: return ErrorCode::kDiskFull;
    case EMFILE: case ENFILE: return ErrorCode::kTooManyFiles;
    default: return ErrorCode::kDeviceIoError;
  }
}

namespace {

[[noreturn]] void fail(int err, const std::source_location& where = std::source_location::current()) {
  raise_error(file_error(err), where);
}

std::string folder_of(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Names the system cannot take: a NUL byte, a part longer than a folder
// entry may be, a path longer than the system's limit.
bool usable_name(const std::string& name) {
  if (name.empty() || name.size() >= PATH_MAX || name.find('\0') != std::string::npos) return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    if (end - start > NAME_MAX) return false;
    start = end + 1;
  }
  return true;
}

// Where a name that does not exist yet will be created: itself, or the
// target of the (dangling) symbolic link it names.
std::string creation_path(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char target[PATH_MAX];
    ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
    if (n < 0) fail(errno);
    std::string link(target, static_cast<std::size_t>(n));
    path = link.front() == '/' ? link : folder_of(path) + "/" + link;
  }
  raise_error(ErrorCode::kBadFileName);
}

// A device, pipe or other special file: written straight.
class DirectSink : public ByteSink {
 public:
  explicit DirectSink(int fd) : fd_(fd) {}
  ~DirectSink() override { abandon(); }
  void write(std::string_view bytes) override;
  void close() override;
  void abandon() override {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 protected:
  int fd_;
  int failed_ = 0;  // the errno of a failed write: a later close fails too
};

void DirectSink::write(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) {
      // A pipe or device that takes nothing: an ending signal ends the wait.
      if (int s = ending_signal()) throw SignalExit{s};
      continue;
    }
    if (n <= 0) {
      failed_ = n < 0 ? errno : EIO;
      fail(failed_);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void DirectSink::close() {
  if (failed_) fail(failed_);
  int fd = fd_;
  fd_ = -1;
  if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) fail(errno);
}

// A regular file, saved through a temporary file renamed over it.
class SavedFile : public DirectSink {
 public:
  SavedFile(int fd, std::string temp, std::string target)
      : DirectSink(fd), temp_(std::move(temp)), target_(std::move(target)) {}
  ~SavedFile() override { abandon(); }
  void write(std::string_view bytes) override;
  void close() override;
  void abandon() override;

 private:
  [[noreturn]] void give_up(int err, const std::source_location& where = std::source_location::current());

  std::string temp_;
  std::string target_;
  bool placed_ = false;
};

void SavedFile::give_up(int err, const std::source_location& where) {
  abandon();
  fail(err, where);
}

void SavedFile::write(std::string_view bytes) {
  try {
    DirectSink::write(bytes);
  } catch (...) {
    abandon();
    throw;
  }
}

void SavedFile::close() {
  if (failed_) fail(failed_);
  if (fd_ < 0) return;
  // A file system that cannot sync (EINVAL) has nothing more to flush.
  if (fsync(fd_) != 0 && errno != EINVAL) give_up(errno);
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) give_up(errno);
  if (rename(temp_.c_str(), target_.c_str()) != 0) give_up(errno);
  placed_ = true;
  // The rename itself reaches the disk with the folder.
  int dir = open(folder_of(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    ::close(dir);
  }
}

void SavedFile::abandon() {
  DirectSink::abandon();
  if (!placed_ && !temp_.empty()) unlink(temp_.c_str());
  temp_.clear();
}

mode_t new_file_mode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Whether a new file can take an existing one's place and be the same
// file to its users: the folder is writable, the owner can be kept, and no
// other name links to it.
bool replaceable(const std::string& target, const struct stat& existing) {
  if (access(folder_of(target).c_str(), W_OK | X_OK) != 0) return false;
  if (geteuid() != 0 && existing.st_uid != geteuid()) return false;
  return existing.st_nlink <= 1;
}

std::unique_ptr<ByteSink> save_to(const std::string& target, const struct stat* existing) {
  if (existing) {
    // Refused exactly as writing the file itself would be (read-only, busy).
    int probe = open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (probe < 0) fail(errno);
    ::close(probe);
  }
  if (existing && !replaceable(target, *existing)) {
    // A file we may write but not replace keeps its place: it is
    // truncated and written, as a plain open would.
    int fd = open(target.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) fail(errno);
    return std::make_unique<DirectSink>(fd);
  }
  std::string temp = folder_of(target) + "/.verse-XXXXXX";
  int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) fail(errno);
  auto sink = std::make_unique<SavedFile>(fd, temp, target);
  if (existing) {
    fchmod(fd, existing->st_mode & 07777);
    [[maybe_unused]] int kept_owner = fchown(fd, existing->st_uid, existing->st_gid);
  } else {
    fchmod(fd, new_file_mode());
  }
  return sink;
}

}  // namespace

std::unique_ptr<ByteSink> PosixDevices::open_file(const std::string& name) {
  if (!usable_name(name)) raise_error(ErrorCode::kBadFileName);
  struct stat st {};
  if (stat(name.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) raise_error(ErrorCode::kPathFileAccessError);
    if (S_ISREG(st.st_mode)) {
      // Read-only is what the permission bits say, for root as for anyone:
      // root's right to write anyway does not make the file writable.
      if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) raise_error(ErrorCode::kPathFileAccessError);
      char* real = realpath(name.c_str(), nullptr);
      std::string target = real ? real : name;
      std::free(real);
      return save_to(target, &st);
    }
    // Not blocking at the open: a named pipe nobody reads fails at once
    // (ENXIO) instead of leaving the program waiting for ever.
    int fd = open(name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) fail(errno == ENXIO ? EIO : errno);
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return std::make_unique<DirectSink>(fd);
  }
  if (errno != ENOENT) fail(errno);
  if (name.back() == '/') raise_error(ErrorCode::kBadFileName);
  return save_to(creation_path(name), nullptr);
}

}  // namespace verse
