#include "settings/PlatformFiles.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <atomic>
#include <cstring>

#include "text/Translated.h"

namespace gsod {

namespace fs = std::filesystem;

namespace {

constexpr int kTempNameAttempts = 100;
constexpr DWORD kIoChunk = 65536;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::string errorText(DWORD err) {
  char* buffer = nullptr;
  const DWORD n = ::FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, err, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
  std::string text = n ? std::string(buffer, n) : "error " + std::to_string(err);
  ::LocalFree(buffer);
  // System texts end in a full stop and a line break; ours go mid-sentence.
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '.' ||
                           text.back() == ' '))
    text.pop_back();
  return text;
}

std::string lastErrorText() { return errorText(::GetLastError()); }

// Closes on every path out of a call.
class FileHandle {
 public:
  explicit FileHandle(HANDLE h) : handle_(h) {}
  ~FileHandle() { reset(); }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  bool reset() {
    bool ok = true;
    if (valid()) ok = ::CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return ok;
  }

 private:
  HANDLE handle_;
};

bool writeAll(HANDLE h, const std::string& data) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    const DWORD chunk = left > kIoChunk ? kIoChunk : static_cast<DWORD>(left);
    DWORD written = 0;
    if (!::WriteFile(h, p, chunk, &written, nullptr)) return false;
    p += written;
    left -= written;
  }
  return true;
}

// CREATE_NEW makes sure no other writer picked the same name.
HANDLE createTemp(const fs::path& dir, const fs::path& baseName, fs::path& tempPath) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
    // Joined as paths: a name the narrow code page cannot spell stays whole.
    fs::path name(".");
    name += baseName;
    name += ".tmp-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(counter++);
    tempPath = dir / name;
    HANDLE h = ::CreateFileW(tempPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) return h;
  }
  ::SetLastError(ERROR_FILE_EXISTS);
  return INVALID_HANDLE_VALUE;
}

}  // namespace

PlatformFiles::ReadResult PlatformFiles::readText(const fs::path& path) {
  ReadResult result;
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD err = ::GetLastError();
    if (err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND) return result;
    result.found = true;
    result.error = errorText(err);
    return result;
  }
  result.found = true;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    result.error = translated("PlatformFiles", "it is a folder");
    return result;
  }
  FileHandle file(::CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) {
    result.error = lastErrorText();
    return result;
  }
  // A pipe or a device would block or never end.
  if (::GetFileType(file.get()) != FILE_TYPE_DISK) {
    result.error = translated("PlatformFiles", "it is not a regular file");
    return result;
  }
  char buffer[kIoChunk];
  for (;;) {
    DWORD n = 0;
    if (!::ReadFile(file.get(), buffer, sizeof buffer, &n, nullptr)) {
      result.error = lastErrorText();
      return result;
    }
    if (n == 0) break;
    result.text.append(buffer, n);
  }
  return result;
}

// The temporary file takes the folder's inherited permissions, as the old
// file did when it was first written.
std::string PlatformFiles::replaceFile(const fs::path& target, const std::string& bytes) {
  fs::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  fs::path tempPath;
  FileHandle file(createTemp(dir, target.filename(), tempPath));
  if (!file.valid()) return lastErrorText();

  auto fail = [&] {
    const DWORD err = ::GetLastError();
    file.reset();
    ::DeleteFileW(tempPath.c_str());
    return errorText(err);
  };

  if (!writeAll(file.get(), bytes)) return fail();
  if (!::FlushFileBuffers(file.get())) return fail();
  if (!file.reset()) return fail();
  if (!::MoveFileExW(tempPath.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return fail();
  return "";
}

// Windows has no cheap "may I write here": try it with a file that
// removes itself on close.
bool PlatformFiles::canCreateIn(const fs::path& dir) {
  const fs::path probe =
      dir / (".gs-od-editor-probe-" + std::to_string(::GetCurrentProcessId()));
  FileHandle file(::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
  return file.valid();
}

}  // namespace gsod
