#include "tone/ToneTable.h"

#include <algorithm>

namespace gsod {

namespace {

// (program, bank, column) as one number in the order the entries are sorted.
constexpr std::uint32_t keyOf(int program, int bank, int column) {
  return static_cast<std::uint32_t>(((program - 1) * ToneTable::kBanks + bank) *
                                        ToneTable::kColumns +
                                    column);
}

constexpr std::uint32_t keyOf(const ToneEntry& e) { return keyOf(e.program, e.bank, e.column); }

}  // namespace

std::string_view ToneTable::name(int program, int bank, int column) {
  if (program < 1 || program > kPrograms || bank < 0 || bank >= kBanks || column < 0 ||
      column >= kColumns) {
    return {};
  }
  const std::uint32_t key = keyOf(program, bank, column);
  const auto all = entries();
  const auto it = std::lower_bound(all.begin(), all.end(), key,
                                   [](const ToneEntry& e, std::uint32_t k) { return keyOf(e) < k; });
  if (it == all.end() || keyOf(*it) != key) return {};
  return it->name;
}

std::size_t ToneTable::size() { return kEntries.size(); }

std::span<const ToneEntry> ToneTable::entries() { return kEntries; }

}  // namespace gsod
