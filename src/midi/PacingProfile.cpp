#include "midi/PacingProfile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "text/Translated.h"

namespace gsod {

namespace {
constexpr std::array<std::pair<PacingKind, const char*>, 3> kKindNames{{
    {PacingKind::Classic, QT_TRANSLATE_NOOP("PacingProfile", "classic")},
    {PacingKind::Module, QT_TRANSLATE_NOOP("PacingProfile", "module")},
    {PacingKind::Custom, QT_TRANSLATE_NOOP("PacingProfile", "custom")},
}};
}  // namespace

const char* pacingKindName(PacingKind kind) {
  for (const auto& [k, name] : kKindNames)
    if (k == kind) return name;
  return kKindNames.front().second;
}

std::optional<PacingKind> parsePacingKind(std::string_view name) {
  for (const auto& [kind, text] : kKindNames)
    if (std::ranges::equal(name, std::string_view(text), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == b;
        }))
      return kind;
  return std::nullopt;
}

}  // namespace gsod
