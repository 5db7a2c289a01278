#include "patch/PatchFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include "patch/PatchFormat.h"
#include "text/Translated.h"

namespace gsod {

namespace {

constexpr std::uintmax_t kBytesPerKiB = 1024;

PatchError fileError(const std::filesystem::path& path, const std::string& problem) {
  return PatchError{withArgs(translated("PatchFile", "Cannot open \"%1\": %2"), {path.string(), problem}), ""};
}

}  // namespace

std::variant<std::vector<std::uint8_t>, PatchError> readPatchFileBytes(const std::filesystem::path& path,
                                                                         std::uintmax_t maxBytes) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (status.type() == fs::file_type::not_found) return fileError(path, translated("PatchFile", "there is no such file"));
  if (ec) return fileError(path, ec.message());
  if (status.type() == fs::file_type::directory) return fileError(path, translated("PatchFile", "it is a folder, not a file"));
  if (status.type() != fs::file_type::regular) return fileError(path, translated("PatchFile", "it is not a regular file"));

  std::ifstream in(path, std::ios::binary);
  if (!in) return fileError(path, withArgs(translated("PatchFile", "it cannot be read: %1"), {std::strerror(errno)}));
  std::vector<std::uint8_t> bytes;
  char buffer[4096];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    if (bytes.size() > maxBytes)
      return fileError(path, withArgs(translated("PatchFile", "it is larger than %1 KiB, too large for a patch file"),
                                          {std::to_string(maxBytes / kBytesPerKiB)}));
  }
  if (in.bad()) return fileError(path, translated("PatchFile", "reading it failed"));
  return bytes;
}

PatchReadResult openPatchFile(const std::filesystem::path& path) {
  auto read = readPatchFileBytes(path);
  if (auto* error = std::get_if<PatchError>(&read)) return std::move(*error);
  PatchReadResult result = readPatch(std::get<std::vector<std::uint8_t>>(read));
  if (!result.ok()) result.error().file = path.string();
  return result;
}

}  // namespace gsod
