#pragma once
#include <cstdint>
#include <filesystem>
#include <variant>
#include <vector>

#include "patch/PatchReadResult.h"

namespace gsod {

// Far above any patch (a .syx is 199 bytes) and small enough to hold.
inline constexpr std::uintmax_t kMaxPatchFileBytes = std::uintmax_t{1} << 20;

// The whole content of a regular file, or why it cannot be had, naming it.
std::variant<std::vector<std::uint8_t>, PatchError> readPatchFileBytes(
    const std::filesystem::path& path, std::uintmax_t maxBytes = kMaxPatchFileBytes);

// Reads and parses a patch file; errors name the file.
PatchReadResult openPatchFile(const std::filesystem::path& path);

}  // namespace gsod
