#include "settings/PlatformFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "text/Translated.h"

namespace gsod {

namespace fs = std::filesystem;

namespace {

constexpr int kTempNameAttempts = 100;
constexpr std::size_t kReadChunk = 65536;
constexpr mode_t kNewFileMode = 0666;     // narrowed by the umask
constexpr mode_t kPermissionBits = 07777;

std::string errnoText(int err) { return std::strerror(err); }

// Closes on every path out of a call.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() { reset(); }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // Returns the result of close() so that a late write error is seen.
  int reset() {
    int rc = 0;
    if (fd_ >= 0) rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

bool writeAll(int fd, const std::string& data) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= std::size_t(n);
  }
  return true;
}

// A name that no other writer (another copy of the program included)
// picks at the same moment; O_EXCL makes sure of it.
int createTemp(const fs::path& dir, const fs::path& baseName, fs::path& tempPath) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
    fs::path name(".");
    name += baseName;
    name += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    tempPath = dir / name;
    int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

void syncDirectory(const fs::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);  // best effort: the data itself is already on disk
  ::close(fd);
}

}  // namespace

PlatformFiles::ReadResult PlatformFiles::readText(const fs::path& path) {
  ReadResult result;
  // Non-blocking so that a FIFO put in the file's place cannot hang start-up.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return result;
    result.found = true;
    result.error = errnoText(errno);
    return result;
  }
  result.found = true;

  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    result.error = errnoText(errno);
    return result;
  }
  if (S_ISDIR(st.st_mode)) {
    result.error = errnoText(EISDIR);
    return result;
  }
  if (!S_ISREG(st.st_mode)) {
    result.error = translated("PlatformFiles", "it is not a regular file");
    return result;
  }

  char buffer[kReadChunk];
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      result.error = errnoText(errno);
      return result;
    }
    if (n == 0) break;
    result.text.append(buffer, std::size_t(n));
  }
  return result;
}

std::string PlatformFiles::replaceFile(const fs::path& target, const std::string& bytes) {
  fs::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  fs::path tempPath;
  FileDescriptor fd(createTemp(dir, target.filename(), tempPath));
  if (fd.get() < 0) return errnoText(errno);

  auto fail = [&](int err) {
    fd.reset();
    ::unlink(tempPath.c_str());
    return errnoText(err);
  };

  // Keep the permissions the user gave the old file.
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
    (void)::fchmod(fd.get(), old.st_mode & kPermissionBits);

  if (!writeAll(fd.get(), bytes)) return fail(errno);
  if (::fsync(fd.get()) != 0) return fail(errno);
  if (fd.reset() != 0) return fail(errno);
  if (::rename(tempPath.c_str(), target.c_str()) != 0) return fail(errno);
  syncDirectory(dir);
  return "";
}

bool PlatformFiles::canCreateIn(const fs::path& dir) { return ::access(dir.c_str(), W_OK) == 0; }

}  // namespace gsod
