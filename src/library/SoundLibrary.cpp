#include "library/SoundLibrary.h"

#include <algorithm>
#include <system_error>

#include "settings/PlatformFiles.h"
#include "text/Translated.h"

namespace gsod {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSuffix = ".syx";
// The path separators, and what else Windows refuses in a file name.
constexpr std::string_view kRefusedCharacters = "/\\:*?\"<>|";
constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;
// What a proposed name holds in place of a character a name cannot hold.
constexpr char kStandIn = '-';

bool refused(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < kFirstPrintable || byte == kDelete || kRefusedCharacters.find(c) != std::string_view::npos;
}

// UTF-8 both ways on every system (a narrow path is the ANSI code page on
// Windows).
fs::path pathFromUtf8(std::string_view text) {
  return fs::path(std::u8string(text.begin(), text.end()));
}

std::string utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace

std::vector<LibraryEntry> SoundLibrary::entries() const {
  std::vector<LibraryEntry> found;
  std::error_code listError;
  for (fs::directory_iterator it(folder_, listError), end; !listError && it != end;
       it.increment(listError)) {
    std::error_code entryError;
    const fs::path& path = it->path();
    if (path.extension() != kSuffix || !it->is_regular_file(entryError)) continue;
    const fs::file_time_type modified = it->last_write_time(entryError);
    if (!entryError) found.push_back({utf8(path.stem()), modified});
  }
  std::sort(found.begin(), found.end(), [](const LibraryEntry& a, const LibraryEntry& b) {
    return a.modified != b.modified ? a.modified > b.modified : a.name < b.name;
  });
  return found;
}

std::string SoundLibrary::nameProblem(std::string_view name) {
  if (name.empty()) return translated("SoundLibrary", "A sound needs a name.");
  if (std::any_of(name.begin(), name.end(), refused))
    return translated("SoundLibrary", "A name cannot hold any of / \\ : * ? \" < > | nor a control character.");
  return {};
}

fs::path SoundLibrary::pathOf(std::string_view name) const {
  return folder_ / pathFromUtf8(std::string(name) + std::string(kSuffix));
}

bool SoundLibrary::contains(std::string_view name) const {
  std::error_code ec;
  return nameProblem(name).empty() && fs::is_regular_file(pathOf(name), ec);
}

std::string SoundLibrary::add(std::string_view name, const std::vector<std::uint8_t>& bytes) const {
  if (std::string problem = nameProblem(name); !problem.empty()) return problem;
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec)
    return withArgs(translated("SoundLibrary", "Cannot make the library folder %1: %2"),
                    {utf8(folder_), ec.message()});
  const std::string reason =
      PlatformFiles::replaceFile(pathOf(name), std::string(bytes.begin(), bytes.end()));
  if (reason.empty()) return {};
  return withArgs(translated("SoundLibrary", "Cannot save \"%1\" in the library: %2"),
                  {name, reason});
}

std::string SoundLibrary::renameProblem(std::string_view from, std::string_view to) const {
  if (from == to) return {};
  if (std::string problem = nameProblem(to); !problem.empty()) return problem;
  std::error_code ec;
  // Where names differ only in case a system may take both for one file.
  if (contains(to) && !fs::equivalent(pathOf(from), pathOf(to), ec))
    return withArgs(translated("SoundLibrary", "The library has a sound named \"%1\" already."),
                    {to});
  return {};
}

std::string SoundLibrary::freeName(std::string_view base) const {
  std::string fileable(base);
  for (char& c : fileable)
    if (refused(c)) c = kStandIn;
  std::string name = fileable;
  for (int n = kFirstCopyNumber; contains(name); ++n) name = fileable + ' ' + std::to_string(n);
  return name;
}

std::string SoundLibrary::rename(std::string_view from, std::string_view to) const {
  if (from == to) return {};
  if (std::string problem = renameProblem(from, to); !problem.empty()) return problem;
  std::error_code ec;
  fs::rename(pathOf(from), pathOf(to), ec);
  if (!ec) return {};
  return withArgs(translated("SoundLibrary", "Cannot rename \"%1\": %2"), {from, ec.message()});
}

std::string SoundLibrary::remove(std::string_view name) const {
  std::error_code ec;
  fs::remove(pathOf(name), ec);
  if (!ec) return {};
  return withArgs(translated("SoundLibrary", "Cannot delete \"%1\": %2"), {name, ec.message()});
}

}  // namespace gsod
