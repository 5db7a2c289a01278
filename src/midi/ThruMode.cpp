#include "midi/ThruMode.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace gsod {

namespace {
constexpr std::array<std::pair<ThruMode, const char*>, 3> kModeNames{{
    {ThruMode::Part, "part"},
    {ThruMode::AsIs, "as_is"},
    {ThruMode::Off, "off"},
}};
}  // namespace

const char* thruModeName(ThruMode mode) {
  for (const auto& [m, name] : kModeNames)
    if (m == mode) return name;
  return kModeNames.front().second;
}

std::optional<ThruMode> parseThruMode(std::string_view name) {
  for (const auto& [mode, text] : kModeNames)
    if (std::ranges::equal(name, std::string_view(text), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == b;
        }))
      return mode;
  return std::nullopt;
}

}  // namespace gsod
