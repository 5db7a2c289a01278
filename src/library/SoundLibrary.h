#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace gsod {

// A sound of the library: its name (the file name without ".syx").
struct LibraryEntry {
  std::string name;  // UTF-8
  std::filesystem::file_time_type modified;
};

// The user's library of sounds: plain .syx files in one folder, each
// named by its file name, so they can be copied, mailed and opened like
// any other. Names are UTF-8. Errors come back as user-facing text; ""
// means success. Nothing here shows a message itself.
class SoundLibrary {
 public:
  // The number freeName gives the second sound of a name.
  static constexpr int kFirstCopyNumber = 2;
  explicit SoundLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

  const std::filesystem::path& folder() const { return folder_; }

  // Newest first, names in order among equal times; a folder not made
  // yet is an empty library.
  std::vector<LibraryEntry> entries() const;

  // Why `name` cannot name a sound ("" when it can): it must not be empty
  // and must hold no character that a file name cannot hold on any of
  // the program's systems (path separators among them).
  static std::string nameProblem(std::string_view name);

  std::filesystem::path pathOf(std::string_view name) const;
  bool contains(std::string_view name) const;

  // Writes the sound's file, replacing one of that name whole or not at
  // all; makes the folder on first use.
  std::string add(std::string_view name, const std::vector<std::uint8_t>& bytes) const;
  // Refuses a name another sound has.
  std::string rename(std::string_view from, std::string_view to) const;
  // Why rename would refuse `to` ("" when it would not): a bad name or
  // another sound's.
  std::string renameProblem(std::string_view from, std::string_view to) const;
  // `base` (each character a name cannot hold made a dash, so "OD1/OD2"
  // gives "OD1-OD2"), or the first of "base 2", "base 3", ... no sound
  // has yet.
  std::string freeName(std::string_view base) const;
  std::string remove(std::string_view name) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace gsod
