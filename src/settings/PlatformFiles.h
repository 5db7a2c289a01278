#pragma once
#include <filesystem>
#include <string>

namespace gsod {

// The few file operations of the settings store and the sound library that
// each system does its own way: PlatformFiles_posix.cpp and
// PlatformFiles_win.cpp. Reasons come back as short text in the system's
// words; empty means success.
class PlatformFiles {
 public:
  struct ReadResult {
    bool found = false;  // false for a missing file or folder, without error
    std::string text;    // every byte of the file
    std::string error;
  };

  // Reads a regular file whole without ever blocking on a special file
  // (a FIFO put in its place).
  static ReadResult readText(const std::filesystem::path& path);

  // Writes a temporary file beside `target`, flushes it to the disk and
  // moves it over `target` in one step, keeping the old file's
  // permissions. On failure the old file stays whole and the temporary
  // one is gone.
  static std::string replaceFile(const std::filesystem::path& target, const std::string& bytes);

  // Whether this process may create a file in the existing folder `dir`.
  static bool canCreateIn(const std::filesystem::path& dir);
};

}  // namespace gsod
