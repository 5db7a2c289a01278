#include "settings/SettingsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace gsod {

namespace fs = std::filesystem;

namespace {

std::string readError(const fs::path& path, const std::string& reason) {
  return "Cannot read the settings file " + path.string() + ": " + reason;
}

std::string writeError(const fs::path& path, const std::string& reason) {
  return "Cannot write the settings file " + path.string() + ": " + reason;
}

std::string errnoText(int err) { return std::strerror(err); }

// Closes on every path out of save() and load().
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
int createTemp(const fs::path& dir, const std::string& baseName, fs::path& tempPath) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = dir / ("." + baseName + ".tmp-" + std::to_string(::getpid()) + "-" +
                      std::to_string(counter++));
    int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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

fs::path SettingsStore::settingsPathFor(const fs::path& exePath) {
  std::string text = exePath.string();
  std::size_t separator = text.find_last_of("/\\:");
  std::size_t dot = text.rfind('.');
  if (dot != std::string::npos && (separator == std::string::npos || dot > separator))
    text.erase(dot);
  return fs::path(text + ".ini");
}

fs::path SettingsStore::chooseLocation(const fs::path& besideExe, const fs::path& userConfigDir) {
  std::error_code ec;
  if (fs::exists(besideExe, ec)) return besideExe;
  fs::path dir = besideExe.parent_path();
  if (dir.empty()) dir = ".";
  if (fs::is_directory(dir, ec) && ::access(dir.c_str(), W_OK) == 0) return besideExe;
  return userConfigDir / besideExe.filename();
}

SettingsStore::LoadResult SettingsStore::load(const fs::path& path) {
  LoadResult result;
  // Non-blocking so that a FIFO put in the file's place cannot hang start-up.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return result;
    result.existed = true;
    result.error = readError(path, errnoText(errno));
    return result;
  }
  result.existed = true;

  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    result.error = readError(path, errnoText(errno));
    return result;
  }
  if (S_ISDIR(st.st_mode)) {
    result.error = readError(path, errnoText(EISDIR));
    return result;
  }
  if (!S_ISREG(st.st_mode)) {
    result.error = readError(path, "it is not a regular file");
    return result;
  }

  std::string text;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      result.error = readError(path, errnoText(errno));
      return result;
    }
    if (n == 0) break;
    // The text ends at the first zero byte; the rest need not be read.
    const void* nul = std::memchr(buffer, 0, std::size_t(n));
    if (nul) {
      text.append(buffer, std::size_t(static_cast<const char*>(nul) - buffer));
      break;
    }
    text.append(buffer, std::size_t(n));
  }
  result.ini = IniFile::parse(text);
  return result;
}

std::string SettingsStore::save(const fs::path& path, const IniFile& ini) {
  // Write through a symbolic link rather than replacing the link itself.
  fs::path target = path;
  std::error_code ec;
  if (fs::is_symlink(fs::symlink_status(path, ec))) {
    fs::path resolved = fs::weakly_canonical(path, ec);
    if (!ec) target = resolved;
  }

  fs::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  if (!fs::is_directory(dir, ec)) {
    fs::create_directories(dir, ec);
    if (ec) return writeError(path, ec.message());
  }

  fs::path tempPath;
  FileDescriptor fd(createTemp(dir, target.filename().string(), tempPath));
  if (fd.get() < 0) return writeError(path, errnoText(errno));

  auto fail = [&](int err) {
    fd.reset();
    ::unlink(tempPath.c_str());
    return writeError(path, errnoText(err));
  };

  // Keep the permissions the user gave the old file.
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
    (void)::fchmod(fd.get(), old.st_mode & 07777);

  if (!writeAll(fd.get(), ini.serialize())) return fail(errno);
  if (::fsync(fd.get()) != 0) return fail(errno);
  if (fd.reset() != 0) return fail(errno);
  if (::rename(tempPath.c_str(), target.c_str()) != 0) return fail(errno);
  syncDirectory(dir);
  return "";
}

}  // namespace gsod
